/*
 * Lists the fields of each data source on the designed form and turns a field dropped on the
 * designer's root into a data editor bound to that field. Showing the window hooks the root: it
 * turns on drops and installs this window as the root's event filter, after saving the root's old
 * drop setting. restoreRoot undoes this on close, on destruction, or when the root changes. The
 * filter accepts a drag only while the form is being designed and only if it carries a field. On a
 * drop, dropField looks up the source and field by name, picks an editor class and inserts an
 * optional caption, then the bound editor. FFieldList tracks the open window.
 */
#include "formtools/inspector/tffieldlist.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/formdesign/designbinding.h"
#include "core/formdesign/moravindesigner.h"
#include "core/forms/captions.h"
#include "core/forms/formopen.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/inspector/fieldnavbar.h"
#include "formtools/inspector/inspectordata.h"
#include "formtools/inspector/tffieldproperty.h"
#include "platform/dialogs.h"
#include "platform/windowkeeper.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer reads null once the window is deleted, so callers can test it without tracking
// deleteLater.
QPointer<TFFieldList> FFieldList;

TFFieldList::TFFieldList(TMoravinDesigner *designer, QWidget *form)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_designer(designer)
    , m_form(form)
{
    setObjectName(QStringLiteral("FFieldList"));
    setWindowTitle(QStringLiteral("Alan Listesi"));
    resize(220, 420);
    nvx::closeOnEscape(this); // no close command of its own: Escape or the platform's target
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setClearButtonEnabled(true);
    NBar = new formtools::FieldNavBar(this);
    chkBaslik = new QCheckBox(QStringLiteral("Başlıkları Oluştur"), this);
    chkBaslik->setObjectName(QStringLiteral("chkBaslik"));
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(txtSearch);
    main->addWidget(NBar, 1);
    main->addWidget(chkBaslik);
    main->addWidget(nvx::closeButton(this), 0, Qt::AlignRight);
    // The filter is applied on every keystroke, not only when editing ends.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearchPropertiesEditValueChanged(); });
    connect(NBar, &formtools::FieldNavBar::mouseDown, this, &TFFieldList::NBarMouseDown);
}

TFFieldList::~TFFieldList()
{
    // Without this, the root would keep accepting drops after the window is gone.
    restoreRoot();
    // The global is cleared only if it still points here, so a newer list opened since then stays
    // registered.
    if (FFieldList == this)
        FFieldList = nullptr;
}

TMoravinDesigner *TFFieldList::designer() const
{
    return m_designer;
}

QWidget *TFFieldList::designedForm() const
{
    return m_form;
}

TEDesigner *TFFieldList::formDesigner() const
{
    // Null when there is no designer or when its FormDesigner is not a TEDesigner; dropField and
    // AddFieldCaption then insert nothing.
    return m_designer ? qobject_cast<TEDesigner *>(m_designer->FormDesigner()) : nullptr;
}

QWidget *TFFieldList::root() const
{
    // The form designer's root is preferred, and the designer's own Root is the fallback.
    if (TEDesigner *d = formDesigner())
        return d->Root();
    return m_designer ? qobject_cast<QWidget *>(m_designer->Root()) : nullptr;
}

QString TFFieldList::editorClassFor(core::FieldKind kind)
{
    using core::FieldKind;
    // For example, Currency maps to TcxDBCurrencyEdit and Boolean to TcxDBCheckBox; any kind not
    // listed, such as a string, gets TcxDBTextEdit.
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::AutoInc:
    case FieldKind::Word:
    case FieldKind::LargeInt: return QStringLiteral("TcxDBSpinEdit");
    case FieldKind::Boolean: return QStringLiteral("TcxDBCheckBox");
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD: return QStringLiteral("TcxDBCurrencyEdit");
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: return QStringLiteral("TcxDBDateEdit");
    case FieldKind::Blob:
    case FieldKind::Memo: return QStringLiteral("TcxDBMemo");
    default: return QStringLiteral("TcxDBTextEdit");
    }
}

// --- showing and closing ---

void TFFieldList::showEvent(QShowEvent *event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TFFieldList::FormShow()
{
    QWidget *r = root();
    // The root is hooked once per root. Showing again with the same root hooks nothing twice, and
    // a different root first has the old one released.
    if (r && r != m_hookedRoot) {
        restoreRoot();
        m_hookedRoot = r;
        // The old drop setting is saved so restoreRoot can put it back exactly, rather than always
        // switching drops off.
        m_rootAcceptedDrops = r->acceptDrops();
        r->setAcceptDrops(true);
        r->installEventFilter(this);
    }
    // The groups are rebuilt on every show, then the current search text is applied again to the
    // new items.
    NBar->clearGroups();
    if (m_form)
        FillFieldGroups();
    txtSearchPropertiesEditValueChanged();
}

void TFFieldList::FillFieldGroups()
{
    // A data source with no dataset gets no group, because it has no fields to list.
    for (const core::DataSource *source : formtools::FormDataSources(m_form)) {
        if (!source->dataSet())
            continue;
        QTreeWidgetItem *group = NBar->addGroup(source->objectName());
        for (const QString &field : formtools::DataSourceFields(source))
            NBar->addItem(group, field);
    }
}

void TFFieldList::closeEvent(QCloseEvent *event)
{
    // The event is accepted here, and FormClose then schedules the deletion.
    event->accept();
    FormClose();
}

void TFFieldList::FormClose()
{
    restoreRoot();
    if (FFieldList == this)
        FFieldList = nullptr;
    // The window is deleted later rather than directly, because it is still inside its own close
    // event.
    deleteLater();
}

void TFFieldList::restoreRoot()
{
    if (!m_hookedRoot)
        return;
    m_hookedRoot->removeEventFilter(this);
    m_hookedRoot->setAcceptDrops(m_rootAcceptedDrops);
    m_hookedRoot = nullptr;
}

// --- searching ---

void TFFieldList::txtSearchPropertiesEditValueChanged()
{
    // Both sides are upper-cased, so the match ignores case; for example "ad" shows "Adi". An
    // empty search shows every field.
    const QString wanted = txtSearch->text().toUpper();
    for (QTreeWidgetItem *item : NBar->fieldItems())
        item->setHidden(!wanted.isEmpty() && !item->text(0).toUpper().contains(wanted));
}

// --- dragging ---

void TFFieldList::NBarMouseDown(Qt::KeyboardModifiers modifiers)
{
    // The modifiers are recorded at the press because the drop comes later; dropField checks them
    // for Ctrl.
    m_shift = modifiers;
}

bool TFFieldList::RootDragOver(const QMimeData *data) const
{
    QString group, item;
    // The check needs the designer still alive and in design mode, and the drag data must decode
    // to a group and an item.
    return m_designer && m_designer->IsDesigning() && formtools::FieldNavBar::dragged(data, group, item);
}

bool TFFieldList::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects pass through untouched.
    if (watched != m_hookedRoot)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        if (RootDragOver(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
        // Returning true keeps these drag events from reaching the root's own handlers, whether
        // they were accepted or not.
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        // The check is repeated at the drop, since the design state may have changed during the
        // drag.
        if (!RootDragOver(e->mimeData())) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        RootDragDrop(e->mimeData(), e->position().toPoint());
        return true;
    }
    default: return false;
    }
}

void TFFieldList::RootDragDrop(const QMimeData *data, const QPoint &at)
{
    QString group, item;
    if (!formtools::FieldNavBar::dragged(data, group, item))
        return;
    nvx::guarded([&] { dropField(group, item, at); });
}

void TFFieldList::dropField(const QString &group, const QString &item, const QPoint &at)
{
    core::DataSource *source = nullptr;
    // The source is matched by object name against the drag's group; if several match, the last
    // one wins.
    for (core::DataSource *s : formtools::FormDataSources(m_form))
        if (s->objectName() == group)
            source = s;
    core::DataSet *ds = source ? source->dataSet() : nullptr;
    const core::Field *field = ds ? ds->FindField(item) : nullptr;
    TEDesigner *d = formDesigner();
    // The hooked root is preferred because the drop position is in its coordinates.
    QWidget *target = m_hookedRoot ? m_hookedRoot.data() : root();
    if (!field || !d || !target)
        return;
    QString editorClass = editorClassFor(field->DataType);
    bool caption = chkBaslik->isChecked();
    // With Ctrl held at the press, the dialog opens with the class at index 1 preselected and the
    // caption box set as in this window.
    if (m_shift & Qt::ControlModifier) {
        TFFieldProperty dialog;
        dialog.txtTipi->setCurrentIndex(1);
        dialog.chkBaslik->setChecked(chkBaslik->isChecked());
        // The dialog ends with 1 for its first button and 2 for its second; only 1 goes on to
        // insert anything.
        if (core::RunModal(&dialog) != 1)
            return;
        editorClass = dialog.txtTipi->currentText();
        caption = dialog.chkBaslik->isChecked();
    }
    // The caption is inserted first at the same point; AddFieldCaption then moves it to the left
    // of that point.
    if (caption)
        AddFieldCaption(*field, target, at);
    QWidget *editor = d->insertControl(editorClass, target, at);
    if (!editor)
        return;
    // The binding is set only when the inserted editor has one; otherwise the editor stays
    // unbound.
    if (QObject *binding = core::dataBindingOf(editor)) {
        core::setBindingSource(binding, source);
        core::setBindingField(binding, field->FieldName);
    }
}

QWidget *TFFieldList::AddFieldCaption(const core::Field &field, QWidget *target, const QPoint &at)
{
    TEDesigner *d = formDesigner();
    QWidget *label = d ? d->insertControl(QStringLiteral("TcxLabel"), target, at) : nullptr;
    if (!label)
        return nullptr;
    core::setCaption(label, field.DisplayName());
    // The label is placed so its right edge meets the drop point. For example, a drop at x=100
    // with a hint width of 40 spans x 60 to 100, and the editor starts at 100.
    const int width = label->sizeHint().width();
    d->setControlBounds(label, QRect(at.x() - width, at.y(), width, label->height()));
    return label;
}

QWidget *OpenFieldListWindow(TMoravinDesigner &designer)
{
    // The designer's owner form is both the form whose sources are listed and the one the window
    // belongs to.
    auto *list = new TFFieldList(&designer, designer.ownerForm());
    nvx::belongTo(list, designer.ownerForm());
    // The global now points at the new list; a list opened earlier is not closed here.
    FFieldList = list;
    // Owned by the application, but of no use once the form is gone.
    QObject::connect(&designer, &QObject::destroyed, list, &QObject::deleteLater);
    list->show();
    return list;
}
