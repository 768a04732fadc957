/*
 * Builds the object inspector's rows from a component's fixed table properties, its Qt
 * meta-properties and its event table, merges the rows of several components, and turns typed text
 * back into values. PropertyRows adds the table rows first. It then walks the declared properties
 * of each non-Qt class, descending into owned parts to form dotted paths. Rows are deduplicated by
 * path without case and then sorted. InspectorModel keeps guarded pointers and rebuilds the rows
 * on every rows() call, so nothing is cached between edits.
 */
#include "formtools/inspector/inspectormodel.h"

#include "core/formdesign/designbinding.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/forms/captions.h"
#include "core/script/engine.h"
#include "core/script/eventbroker.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"

#include <QMetaProperty>
#include <QWidget>

#include <algorithm>

namespace formtools {

namespace {

const QString kInvalidValue = QStringLiteral("Invalid property value");

bool samePath(const QString &a, const QString &b)
{
    // Paths compare without case, so "caption" and "Caption" are the same row in deduplication,
    // merging and lookups.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Qt's own classes lend the widgets their workings; what a designer edits is what the system's
// classes declare.
bool isQtClass(const QMetaObject *mo)
{
    // Any class whose name starts with Q counts as Qt's: the walk in addOwnRows stops at the first
    // such base class, so its properties and those of its bases are never listed.
    return QByteArray(mo->className()).startsWith('Q');
}

std::optional<InspectorKind> kindOf(const QMetaProperty &p)
{
    if (p.isFlagType())
        return std::nullopt;
    if (p.isEnumType())
        return InspectorKind::Enumeration;
    const QMetaType t = p.metaType();
    // Any pointer to a QObject subclass becomes a component reference, whatever its class; types
    // not listed below get no row.
    if (t.flags() & QMetaType::PointerToQObject)
        return InspectorKind::Component;
    switch (t.id()) {
    case QMetaType::QString: return InspectorKind::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return InspectorKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return InspectorKind::Float;
    case QMetaType::Bool: return InspectorKind::Check;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return InspectorKind::Items;
    default: return std::nullopt;
    }
}

QString shownValue(const InspectorRow &row, const QVariant &v)
{
    switch (row.kind) {
    case InspectorKind::Check: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits make 0.1 show as 0.1 rather than as its 17-digit form; 1e15 and
    // larger switch to exponent notation.
    case InspectorKind::Float: return QString::number(v.toDouble(), 'g', 15);
    case InspectorKind::Component: {
        const QObject *o = v.value<QObject *>();
        return o ? o->objectName() : QString();
    }
    case InspectorKind::Items: {
        QStringList lines;
        for (const QVariant &item : v.toList())
            lines << item.toString();
        return core::linesText(lines);
    }
    default: return v.toString();
    }
}

// The row with the component's value, unless a row of that path is there already or the
// component cannot read it. An enumeration shows by its name.
void addRow(QList<InspectorRow> &rows, const QObject *component, InspectorRow row, const QMetaEnum *e = nullptr)
{
    // A duplicate path is dropped before its value is read, so the first row added for a path
    // keeps its kind.
    for (const InspectorRow &r : std::as_const(rows))
        if (samePath(r.path, row.path))
            return;
    QVariant v;
    if (!core::designProperty(component, row.path, v))
        return;
    row.value = e ? QString::fromLatin1(e->valueToKey(v.toInt())) : shownValue(row, v);
    rows << row;
}

void addTableRows(QList<InspectorRow> &rows, QObject *c)
{
    // The table rows go in before the declared properties, so on a shared path they take
    // precedence; addRow still drops any row the component cannot read.
    addRow(rows, c, {QStringLiteral("Name"), InspectorKind::Text});
    if (core::hasCaption(c))
        addRow(rows, c, {QStringLiteral("Caption"), InspectorKind::Text});
    if (auto *w = qobject_cast<QWidget *>(c)) {
        for (const char *geometry : {"Left", "Top", "Width", "Height"})
            addRow(rows, c, {QLatin1String(geometry), InspectorKind::Integer});
        addRow(rows, c, {QStringLiteral("Visible"), InspectorKind::Check});
        addRow(rows, c, {QStringLiteral("Enabled"), InspectorKind::Check});
        addRow(rows, c, {QStringLiteral("Hint"), InspectorKind::Text});
        if (core::isTabStop(w))
            addRow(rows, c, {QStringLiteral("TabOrder"), InspectorKind::Integer});
    }
    addRow(rows, c, {QStringLiteral("Tag"), InspectorKind::Integer});
}

// A part the object owns (its DataBinding, its Properties) is walked into; a reference it holds
// (a data source) is a value.
bool isPart(const QObject *owner, const QMetaProperty &p)
{
    // A writable reference can be pointed elsewhere, so it stays a value; only a read-only pointer
    // to a child of the owner is walked into.
    if (p.isWritable())
        return false;
    const QObject *part = p.read(owner).value<QObject *>();
    return part && part->parent() == owner;
}

void addOwnRows(QList<InspectorRow> &rows, QObject *root, QObject *o, const QString &prefix, int depth)
{
    // The recursion stops past depth 3, so the deepest path has three dots, for example A.B.C.X
    // read at depth 3.
    if (!o || depth > 3)
        return;
    for (const QMetaObject *mo = o->metaObject(); mo && !isQtClass(mo); mo = mo->superClass()) {
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            const std::optional<InspectorKind> kind = kindOf(p);
            if (!kind || !p.isReadable())
                continue;
            const QString path = prefix + QLatin1String(p.name());
            if (*kind == InspectorKind::Component && isPart(o, p)) {
                addOwnRows(rows, root, p.read(o).value<QObject *>(), path + QLatin1Char('.'), depth + 1);
                continue;
            }
            InspectorRow row{path, *kind};
            row.readOnly = !p.isWritable();
            const QMetaEnum e = p.enumerator();
            if (*kind == InspectorKind::Enumeration)
                for (int k = 0; k < e.keyCount(); ++k)
                    row.choices << QLatin1String(e.key(k));
            if (*kind == InspectorKind::Component)
                row.refClass = p.metaType().metaObject();
            // The rows of parts are read through root with the dotted path, not through the part
            // object itself.
            addRow(rows, root, row, *kind == InspectorKind::Enumeration ? &e : nullptr);
        }
    }
}

void sortRows(QList<InspectorRow> &rows)
{
    std::sort(rows.begin(), rows.end(), [](const InspectorRow &a, const InspectorRow &b) {
        return a.path.compare(b.path, Qt::CaseInsensitive) < 0;
    });
}

QString boundRoutine(QObject *component, const QString &event, script::Engine *scripter)
{
    if (!scripter)
        return QString();
    // The first binding that matches this component, this engine and the event (case ignored)
    // names the routine; no match gives an empty value.
    for (const script::EventBroker::Binding &b : scripter->broker().bindings())
        if (b.instance == component && b.engine == scripter && samePath(b.event, event))
            return b.routine;
    return QString();
}

QString enumerationValue(const InspectorRow &row, const QString &text)
{
    // Text is trimmed and matched without case, and the key comes back in its own spelling; for
    // example, " alclient " gives "alClient". Text that matches no key is refused.
    for (const QString &key : row.choices)
        if (key.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return key;
    nvx::refuse(kInvalidValue);
}

} // namespace

QList<InspectorRow> PropertyRows(QObject *component)
{
    QList<InspectorRow> rows;
    if (!component)
        return rows;
    addTableRows(rows, component);
    addOwnRows(rows, component, component, QString(), 0);
    sortRows(rows);
    return rows;
}

QList<InspectorRow> EventRows(QObject *component, script::Engine *scripter)
{
    QList<InspectorRow> rows;
    // Every event from script::eventNames gets a row, bound or not; an unbound event shows an
    // empty routine.
    for (const QString &event : script::eventNames(component)) {
        InspectorRow row{event, InspectorKind::Event};
        row.value = boundRoutine(component, event, scripter);
        rows << row;
    }
    sortRows(rows);
    return rows;
}

QList<InspectorRow> CommonRows(const QList<QList<InspectorRow>> &perComponent)
{
    // No components give no rows; a single component keeps all of its rows, Name included.
    if (perComponent.isEmpty())
        return {};
    QList<InspectorRow> common = perComponent.first();
    if (perComponent.size() == 1)
        return common;
    QList<InspectorRow> kept;
    for (InspectorRow row : std::as_const(common)) {
        // A name belongs to one component.
        if (samePath(row.path, QStringLiteral("Name")))
            continue;
        // A row is kept only if every other component has a row with the same path and kind. The
        // first value that disagrees blanks the row for good: Left 10, 20, 10 ends empty, because
        // the later values are compared with the blank. A read-only flag is taken over only from a
        // component whose value still matches.
        bool everywhere = true;
        for (int i = 1; i < perComponent.size() && everywhere; ++i) {
            const auto &other = perComponent[i];
            const auto it = std::find_if(other.begin(), other.end(), [&](const InspectorRow &r) {
                return samePath(r.path, row.path) && r.kind == row.kind;
            });
            if (it == other.end())
                everywhere = false;
            else if (it->value != row.value)
                row.value.clear();
            else if (it->readOnly)
                row.readOnly = true;
        }
        if (everywhere)
            kept << row;
    }
    return kept;
}

void InspectorModel::setComponents(const QList<QObject *> &components)
{
    m_components.clear();
    // Null entries are dropped here, and QPointer lets components() skip any component deleted
    // later.
    for (QObject *c : components)
        if (c)
            m_components << c;
}

QList<QObject *> InspectorModel::components() const
{
    QList<QObject *> out;
    for (const QPointer<QObject> &c : m_components)
        if (c)
            out << c;
    return out;
}

QList<InspectorRow> InspectorModel::rows() const
{
    QList<QList<InspectorRow>> per;
    for (QObject *c : components())
        per << (m_mode == Events ? EventRows(c, m_scripter) : PropertyRows(c));
    return CommonRows(per);
}

std::optional<InspectorRow> InspectorModel::row(const QString &path) const
{
    // The whole merged set is rebuilt for each lookup; the path is trimmed and compared without
    // case.
    for (const InspectorRow &r : rows())
        if (samePath(r.path, path.trimmed()))
            return r;
    return std::nullopt;
}

InspectorButton InspectorModel::defaultButton(const InspectorRow &row)
{
    switch (row.kind) {
    case InspectorKind::Enumeration:
    case InspectorKind::Component:
    case InspectorKind::Event: return InspectorButton::List;
    case InspectorKind::Items: return InspectorButton::Ellipsis;
    default: return InspectorButton::None;
    }
}

QStringList InspectorModel::defaultValues(const InspectorRow &row) const
{
    QStringList values;
    if (row.kind == InspectorKind::Enumeration)
        return row.choices;
    if (row.kind == InspectorKind::Check)
        return {QStringLiteral("False"), QStringLiteral("True")};
    if (row.kind != InspectorKind::Component || !m_form || !row.refClass)
        return values;
    // Offers each named descendant of the form whose class inherits refClass, in findChildren
    // order; the form itself is not offered.
    for (const QObject *o : m_form->findChildren<QObject *>())
        if (!o->objectName().isEmpty() && o->metaObject()->inherits(row.refClass))
            values << o->objectName();
    return values;
}

QVariant InspectorModel::convert(const InspectorRow &row, const QString &text) const
{
    bool ok = true;
    switch (row.kind) {
    case InspectorKind::Integer: {
        // Trimmed, then parsed as a 64-bit base-10 integer, so " 42 " gives 42 and "4.2" is
        // refused; the property's own range is not checked here.
        const qlonglong n = text.trimmed().toLongLong(&ok);
        if (!ok)
            nvx::refuse(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return QVariant(n);
    }
    case InspectorKind::Float: {
        // A comma is read as the decimal point only when there is no dot, so "3,5" gives 3.5,
        // while "1,234.5" keeps its comma and fails.
        QString t = text.trimmed();
        if (!t.contains(QLatin1Char('.')))
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = t.toDouble(&ok);
        if (!ok)
            nvx::refuse(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return QVariant(d);
    }
    case InspectorKind::Check: {
        const QString t = text.trimmed();
        // Only True and False, in any case, are accepted; 1, 0 and yes are refused.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        nvx::refuse(kInvalidValue);
    }
    case InspectorKind::Enumeration: return enumerationValue(row, text);
    case InspectorKind::Component: {
        const QString name = text.trimmed();
        if (name.isEmpty())
            return QVariant::fromValue<QObject *>(nullptr);
        if (m_form)
            for (QObject *o : m_form->findChildren<QObject *>())
                if (o->objectName().compare(name, Qt::CaseInsensitive) == 0 && row.refClass
                    && o->metaObject()->inherits(row.refClass))
                    return QVariant::fromValue(o);
        nvx::refuse(kInvalidValue);
    }
    case InspectorKind::Items: return core::textLines(text);
    default: return text;
    }
}

void InspectorModel::checkName(const QObject *component, const QString &name) const
{
    if (!core::IsIdentifier(name))
        nvx::refuse(QStringLiteral("'%1' is not a valid component name").arg(name));
    if (!m_form)
        return;
    // Case is ignored, so "button1" clashes with "Button1"; the component itself is excluded, so
    // keeping its current name passes.
    const auto taken = [&](const QObject *o) {
        return o != component && o->objectName().compare(name, Qt::CaseInsensitive) == 0;
    };
    // The form's own name counts as taken as well, since findChildren lists only the form's
    // descendants.
    if (taken(m_form))
        nvx::refuse(QStringLiteral("A component named %1 already exists").arg(name));
    for (const QObject *o : m_form->findChildren<QObject *>())
        if (taken(o))
            nvx::refuse(QStringLiteral("A component named %1 already exists").arg(name));
}

} // namespace formtools
