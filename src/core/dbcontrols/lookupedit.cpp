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
    m_list->ListSource = source ? source->dataSet() : nullptr;
    m_list->KeyFieldNames = p->KeyFieldNames();
    m_list->ListColumns.clear();
    for (const QString &name : p->ListFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_list->ListColumns.append({name.trimmed(), kListColumnWidth});
    disconnect(m_listLink);
    if (m_list->ListSource)
        m_listLink = connect(m_list->ListSource, &core::DataSet::dataReset, this, [this] {
            m_listStale = true;
            showField();
        });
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
