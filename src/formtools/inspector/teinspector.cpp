// The inspector's wiring, its rows and how a value set reaches the components.
#include "formtools/inspector/teinspector.h"

#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/script/engine.h"
#include "core/script/eventbroker.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/dialogs.h"

#include <QTimer>

using formtools::InspectorButton;
using formtools::InspectorKind;
using formtools::InspectorModel;
using formtools::InspectorRow;

namespace {

// The match ignores case, so a row written "name" or "NAME" still goes through the name check in
// applyProperty before any component is written.
bool isName(const QString &path)
{
    return path.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Drops the three designer connections made in setDesigner, which is all m_designerLinks ever
// holds.
TEInspector::~TEInspector()
{
    for (const QMetaObject::Connection &c : std::as_const(m_designerLinks))
        disconnect(c);
}

// --- wiring ---

void TEInspector::setDesigner(TEDesigner *designer)
{
    // Setting the same designer again neither rebuilds the connections nor re-reads the selection.
    if (designer == m_designer)
        return;
    // The old designer's links are cut before the new pointer is stored, so a later selection on
    // the old designer no longer reaches this inspector.
    for (const QMetaObject::Connection &c : std::as_const(m_designerLinks))
        disconnect(c);
    m_designerLinks.clear();
    m_designer = designer;
    // form() prefers the designer's form, so the model's form has to be set again whenever the
    // designer changes; setRoot does the same.
    m_model.setForm(form());
    if (designer) {
        // A selection change rebuilds at once through setComponents. Moves, resizes and property
        // changes only schedule a deferred refresh, so a burst of them gives one rebuild.
        m_designerLinks << connect(designer, &TEDesigner::selectControl, this, [this] { followSelection(); })
                        << connect(designer, &TEDesigner::moveSizeControl, this, [this] { scheduleRefresh(); })
                        << connect(designer, &TEDesigner::propertyChanged, this, [this] { scheduleRefresh(); });
    }
    // Reads the current selection immediately. With a null designer it returns early and the
    // components inspected so far stay.
    followSelection();
}

TEDesigner *TEInspector::Designer() const
{
    return m_designer;
}

void TEInspector::setScripter(script::Engine *scripter)
{
    m_model.setScripter(scripter);
    // The refresh is deferred because event rows list the scripter's routines, which change with
    // the engine.
    scheduleRefresh();
}

script::Engine *TEInspector::Scripter() const
{
    return m_model.scripter();
}

void TEInspector::setEditor(TFDebugForm *editor)
{
    m_editor = editor;
}

TFDebugForm *TEInspector::Editor() const
{
    return m_editor;
}

void TEInspector::setRoot(QWidget *root)
{
    m_root = root;
    m_model.setForm(form());
}

QWidget *TEInspector::Root() const
{
    return m_root;
}

QWidget *TEInspector::form() const
{
    // Falls back to the root's top-level window when there is no designer or the designer has no
    // form, and to null when there is neither.
    if (m_designer && m_designer->form())
        return m_designer->form();
    return m_root ? m_root->window() : nullptr;
}

void TEInspector::followSelection()
{
    if (!m_designer)
        return;
    QList<QWidget *> selected = m_designer->selection();
    // With MultiSelect off and several controls selected, only the last of the selection is kept;
    // for example, three selected gives one component, the third.
    if (!MultiSelect && selected.size() > 1)
        selected = {selected.constLast()};
    setComponents(QList<QObject *>(selected.begin(), selected.end()));
}

// --- what is inspected ---

void TEInspector::setComponents(const QList<QObject *> &components)
{
    // The refresh runs at once, unless an update bracket or a setValue is in progress; refresh
    // then only marks the grid dirty.
    m_model.setComponents(components);
    refresh();
}

QList<QObject *> TEInspector::components() const
{
    return m_model.components();
}

int TEInspector::Mode() const
{
    return m_model.mode();
}

void TEInspector::setMode(int mode)
{
    m_model.setMode(mode);
    refresh();
}

void TEInspector::beginUpdate()
{
    ++m_updating;
}

void TEInspector::endUpdate()
{
    // Only the outermost endUpdate rebuilds, and only if a refresh was asked for in between. An
    // extra endUpdate at zero does nothing.
    if (m_updating > 0 && --m_updating == 0 && m_dirty)
        refresh();
}

// --- rows ---

QList<InspectorRow> TEInspector::rows() const
{
    return m_model.rows();
}

InspectorButton TEInspector::buttonFor(const InspectorRow &row)
{
    // The model's default comes first, and the window's handler may then replace it.
    InspectorButton type = InspectorModel::defaultButton(row);
    if (OnGetButtonType)
        OnGetButtonType(*this, row.path, type);
    return type;
}

QStringList TEInspector::valuesFor(const InspectorRow &row)
{
    // Event rows offer the script's routines and other rows the model's defaults; either list may
    // then be edited by the handler.
    QStringList values = row.kind == InspectorKind::Event ? scriptRoutines() : m_model.defaultValues(row);
    if (OnGetValuesList)
        OnGetValuesList(*this, row.path, values);
    return values;
}

InspectorButton TEInspector::getButtonType(const QString &path)
{
    // An unknown path gives None or an empty list without calling the window's handlers.
    const std::optional<InspectorRow> row = m_model.row(path);
    return row ? buttonFor(*row) : InspectorButton::None;
}

QStringList TEInspector::getValuesList(const QString &path)
{
    const std::optional<InspectorRow> row = m_model.row(path);
    return row ? valuesFor(*row) : QStringList();
}

// --- setting a value ---

bool TEInspector::setValue(const QString &path, const QString &text)
{
    // While m_applying is above zero, refresh only marks the grid dirty. This keeps it from
    // deleting the editor that called setValue while the value is applied, including while a
    // message or dialog is up.
    ++m_applying;
    // ok is false when applyValue refuses, which the header describes as refused and already
    // reported.
    const bool ok = nvx::guarded([&] { applyValue(path, text); });
    --m_applying;
    // A refused value goes back to what the components hold.
    scheduleRefresh();
    return ok;
}

void TEInspector::applyValue(const QString &path, const QString &text)
{
    // With nothing selected, nothing is written and nothing is refused.
    if (components().isEmpty())
        return;
    const std::optional<InspectorRow> row = m_model.row(path);
    if (!row)
        nvx::refuse(QStringLiteral("Property %1 does not exist").arg(path));
    // The inspector's mode, not the row's kind, decides between binding a routine and writing a
    // property.
    if (m_model.mode() == InspectorModel::Events)
        applyEvent(*row, text);
    else
        applyProperty(*row, text);
}

void TEInspector::applyProperty(const InspectorRow &row, const QString &text)
{
    QString value = text;
    bool handled = false;
    // OnSetValue runs before the read-only check, so a handler can take over even a read-only row
    // by setting handled; any change it makes to value is what gets converted.
    if (OnSetValue)
        OnSetValue(*this, row.path, value, handled);
    if (!handled) {
        if (row.readOnly)
            nvx::refuse(QStringLiteral("Cannot assign to a read-only property"));
        const QList<QObject *> targets = components();
        // The name is checked against every target before any component is written, so a taken
        // name changes none of them.
        if (isName(row.path))
            for (QObject *c : targets)
                m_model.checkName(c, value);
        // The value is converted once and the same QVariant is written to each target.
        const QVariant v = m_model.convert(row, value);
        for (QObject *c : targets)
            write(c, row.path, v);
    }
    // OnUpdate also runs when OnSetValue handled the value itself.
    if (OnUpdate)
        OnUpdate(*this);
}

void TEInspector::write(QObject *component, const QString &path, const QVariant &value)
{
    auto *w = qobject_cast<QWidget *>(component);
    // A design control of the current designer is changed through the designer, so the designer
    // records the change. Non-widgets, widgets it does not design, or any object when no designer
    // is set go through core::setDesignProperty.
    const bool ok = m_designer && w && m_designer->isDesignControl(w) ? m_designer->changeProperty(w, path, value)
                                                                      : core::setDesignProperty(component, path, value);
    if (!ok)
        nvx::refuse(QStringLiteral("Invalid property value"));
}

void TEInspector::applyEvent(const InspectorRow &row, const QString &text)
{
    script::Engine *scripter = Scripter();
    if (!scripter)
        return;
    // The routine name is trimmed, so a value of only spaces unbinds like an empty one.
    const QString routine = text.trimmed();
    const QList<QObject *> targets = components();
    // An empty value unbinds the event from every target and needs no identifier check or compile.
    if (routine.isEmpty()) {
        for (QObject *c : targets)
            scripter->broker().unbind(c, row.path);
        return;
    }
    if (!core::IsIdentifier(routine))
        nvx::refuse(QStringLiteral("'%1' is not a valid identifier").arg(routine));
    // The script as the memo holds it; one that does not compile binds nothing.
    syncScript();
    // Compiling after syncScript makes routines typed into the memo but not yet compiled count as
    // known.
    scripter->compile();
    QString name;
    // The name is matched ignoring case, and the script's own spelling is bound; for example,
    // typing "button1click" binds "Button1Click". If several names match, the last one wins.
    for (const QString &known : scripter->routineNames())
        if (known.compare(routine, Qt::CaseInsensitive) == 0)
            name = known;
    if (name.isEmpty()) {
        name = routine;
        // When the script window edits this engine, the new routine is declared in its memo so it
        // appears there; otherwise it is declared in the engine directly.
        if (m_editor && m_editor->scripter() == scripter)
            m_editor->declareRoutine(name);
        else
            scripter->declareRoutine(name);
    }
    // Every target gets the same routine, appended after any handlers already bound to that event.
    for (QObject *c : targets)
        scripter->broker().bind(c, row.path, name, scripter, script::BindMode::AddOnBottom);
}

void TEInspector::syncScript()
{
    // The memo is copied only when the script window works on this same engine; another engine's
    // memo would hold a different script.
    if (m_editor && m_editor->scripter() == Scripter())
        m_editor->syncScripter();
}

QStringList TEInspector::scriptRoutines()
{
    script::Engine *scripter = Scripter();
    if (!scripter)
        return {};
    syncScript();
    // A compile error here gives an empty list rather than an error, so a broken script just
    // offers no routines in the drop-down.
    if (!scripter->isCompiled()) {
        try {
            scripter->compile();
        } catch (const std::exception &) {
            return {};
        }
    }
    return scripter->routineNames();
}

void TEInspector::scheduleRefresh()
{
    // At most one refresh is queued; refresh clears m_pending when it runs.
    if (m_pending)
        return;
    m_pending = true;
    // A zero timeout runs the refresh after control returns to the event loop, once the current
    // event has finished.
    QTimer::singleShot(0, this, [this] { refresh(); });
}
