#pragma once
// What every data-aware editor does with its field: follow a data source to its dataset and the
// field of the current record, say when the value must be shown again, start editing the record
// as typing does (only while the source's AutoEdit is on), write a changed value back, and hand a
// value the editor still holds to the record when the dataset posts or moves.
#include "core/dataset/dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace core {
class DataSource;
} // namespace core

namespace core::dbcontrols {

class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldDataLink(QObject *parent = nullptr);
    ~FieldDataLink() override;

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    QString dataField() const { return m_fieldName; }
    void setDataField(const QString &name);

    DataSet *dataSet() const;
    // The field of that name of the open dataset; null without one.
    Field *field() const;
    // Nothing typed can reach the field: no field, a calculated or lookup field, a read-only field,
    // or a dataset that cannot be changed.
    bool readOnly() const;
    // Typing may change the record now: not read-only, and the record is being edited or the
    // source's AutoEdit is on.
    bool canChange() const;
    // Starts editing as typing does; false when the record stays as it is (read-only, AutoEdit
    // off while browsing, or the dataset refused).
    bool edit();
    // Puts the record into edit state whatever AutoEdit says (Delete clearing a lookup value).
    void forceEdit();
    // Writes the value when it differs from the field's, starting editing first; errors (a value
    // the field refuses) reach the caller. Nothing happens when editing cannot start.
    void write(const QVariant &value);

    // Set by the editor: show the field's value; hand over what was typed (errors reach the
    // dataset's Post); the field became read-only or writable (AutoEdit is asked when typing).
    std::function<void()> onShow;
    std::function<void()> onHandOver;
    std::function<void(bool readOnly)> onReadOnly;
    // Runs onReadOnly and onShow.
    void refresh();

private:
    void follow(DataSet *ds);
    void show();
    void readOnlyChanged();

    QPointer<DataSource> m_source;
    QPointer<DataSet> m_ds;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_sourceLinks;
    QList<QMetaObject::Connection> m_dataLinks;
    QVariant m_shown; // the field's value when it was last shown
    bool m_starting = false;
};

// Two field values are the same (nulls alike).
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace core::dbcontrols
