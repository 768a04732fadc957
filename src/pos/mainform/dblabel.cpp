#include "pos/mainform/dblabel.h"

#include "core/dataset/dataset.h"

#include <QMouseEvent>

namespace pos {

core::DataSet *DBLabel::dataSet() const
{
    return m_ds;
}

DBLabel::DBLabel(const QString &field, QWidget *parent)
    : QLabel(parent)
    , m_field(field)
{
}

void DBLabel::setDataSet(core::DataSet *ds)
{
    for (const auto &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_ds = ds;
    if (ds) {
        m_links << connect(ds, &core::DataSet::dataReset, this, &DBLabel::refresh);
        m_links << connect(ds, &core::DataSet::currentChanged, this, &DBLabel::refresh);
        m_links << connect(ds, &core::DataSet::recordChanged, this, &DBLabel::refresh);
        m_links << connect(ds, &core::DataSet::stateChanged, this, &DBLabel::refresh);
    }
    refresh();
}

void DBLabel::refresh()
{
    // A label on a page not shown is brought up to date when it shows: a bill posted while the
    // menu page is up changes its fields many times.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    const core::Field *f = (m_ds && m_ds->Active() && !m_ds->IsEmpty()) ? m_ds->FindField(m_field) : nullptr;
    setText(f ? f->DisplayText() : QString());
}

void DBLabel::showEvent(QShowEvent *e)
{
    QLabel::showEvent(e);
    if (m_stale)
        refresh();
}

void DBLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void TouchLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

} // namespace pos
