#pragma once
// A label showing one field of a dataset's current record, kept in step with the dataset; a touch
// emits clicked (the bill page's room number and total are touched to act).
#include <QLabel>
#include <QPointer>

namespace core {
class DataSet;
}

namespace pos {

class DBLabel : public QLabel
{
    Q_OBJECT
public:
    explicit DBLabel(const QString &field, QWidget *parent = nullptr);
    void setDataSet(core::DataSet *ds);
    core::DataSet *dataSet() const;
    QString field() const { return m_field; }
    // Shows the current value again.
    void refresh();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_stale = true;
    QString m_field;
    QPointer<core::DataSet> m_ds;
    QList<QMetaObject::Connection> m_links;
};

// A label that is touched to act ("Masa" on the bill page).
class TouchLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

} // namespace pos
