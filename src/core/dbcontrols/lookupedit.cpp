/*
 * Binds a lookup combo box to a field, taking its list settings from the designed Properties.
 * applyProperties copies the list source's dataset, key and columns into the library's lookup
 * properties and marks the list stale. showField reloads a stale list before setting the field's
 * value, and a user's choice writes the key through the link.
 */
#include "core/dbcontrols/lookupedit.h"

#include "core/dataset/dataset.h"
#include "core/dataset/field.h"
#include "platform/dialogs.h"

#include <QKeyEvent>

namespace {

constexpr int kListColumnWidth = 120;

} // namespace

TcxDBLookupComboBox::TcxDBLookupComboBox(QWidget *parent)
    : TLookupComboBox(new TLookupComboProperties, parent)
    , m_list(TLookupComboBox::Properties())
{
    // The lookup properties become a child of the widget and are deleted with it.
    m_list->setParent(this);
    makeParts(this);
    connect(CxParts::Properties(), &TcxEditProperties::changed, this, &TcxDBLookupComboBox::applyProperties);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_showing)
            choose(EditValue());
    });
    core::dbcontrols::FieldDataLink *link = partsLink();
    link->onShow = [this] { showField(); };
    link->onReadOnly = [this](bool readOnly) { m_readOnly = readOnly; };
    link->refresh();
}

void TcxDBLookupComboBox::applyProperties()
{
    TcxEditProperties *p = CxParts::Properties();
    core::DataSource *source = p->ListSource();
    // The dataset is read now; if the source later names another dataset, it emits changed, which
    // brings the code back here.
    m_list->ListSource = source ? source->dataSet() : nullptr;
    m_list->KeyFieldNames = p->KeyFieldNames();
    m_list->ListColumns.clear();
    // Example: "Name; Code;" gives the columns Name and Code, each kListColumnWidth wide.
    for (const QString &name : p->ListFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_list->ListColumns.append({name.trimmed(), kListColumnWidth});
    for (const auto &c : std::as_const(m_listLinks))
        disconnect(c);
    m_listLinks.clear();
    if (core::DataSet *list = m_list->ListSource) {
        m_listLinks << connect(list, &core::DataSet::dataReset, this, [this] {
            m_listStale = true;
            showField();
        });
        // The guarded pointer is empty by now: the rows it offered go with it.
        m_listLinks << connect(list, &QObject::destroyed, this, [this] { reloadList(); });
    }
    m_listStale = true;
    showField();
}

void TcxDBLookupComboBox::showField()
{
    const core::Field *f = partsLink()->field();
    m_showing = true;
    if (m_listStale) {
        m_listStale = false;
        reloadList();
    }
    setEditValue(f ? f->Value() : QVariant());
    m_showing = false;
}

void TcxDBLookupComboBox::choose(const QVariant &key)
{
    // If the field is read-only or editing is refused, the field's value is put back in the box.
    if (m_readOnly || !partsLink()->edit()) {
        showField();
        return;
    }
    if (!nvx::guarded([&] { partsLink()->write(key); }))
        showField();
}

void TcxDBLookupComboBox::showPopup()
{
    if (!m_readOnly)
        TLookupComboBox::showPopup();
}

void TcxDBLookupComboBox::clearValue()
{
    core::Field *f = partsLink()->field();
    if (!f || f->IsNull())
        return;
    // Clearing starts editing even with AutoEdit off; a refused Edit throws before the value is
    // touched.
    partsLink()->forceEdit();
    f->setValue(QVariant());
}

void TcxDBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == m_list->ClearKey && event->modifiers() == Qt::NoModifier) {
        nvx::guarded([this] { clearValue(); });
        event->accept();
        return;
    }
    TLookupComboBox::keyPressEvent(event);
}
