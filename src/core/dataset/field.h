#pragma once
// A field of a dataset: its kind, size and flags, and access to its value in the current record.
#include "core/db/dbtypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace core {

class DataSet;

enum class FieldClass { Data, Calculated, Lookup };

class Field
{
public:
    Field(DataSet *ds, const QString &name, FieldKind kind, int size, FieldClass cls);

    QString FieldName;
    FieldKind DataType;
    int Size;
    FieldClass Kind;
    bool Required = false;
    bool Visible = true;
    bool ReadOnly = false;
    QString DisplayLabel; // empty: the field name
    QString DisplayFormat;
    int DisplayWidth = 0;
    // Free for the forms (the list forms mark fields with it).
    int Tag = 0;
    // Boolean fields: "true text;false text" shown in place of a check box; empty: a check box.
    QString DisplayValues;
    // The edit mask of the grids' cell editor ("!99/99/0000;1;_"); empty: none.
    QString EditMask;

    // Lookup fields: KeyFields of this dataset matched to LookupKeyFields of LookupDataSet.
    DataSet *LookupDataSet = nullptr;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    // OnValidate may throw to refuse the new value; OnChange follows a stored value.
    std::function<void(Field &, const QVariant &newValue)> OnValidate;
    std::function<void(Field &)> OnChange;
    // The text a value is shown with when it must not be shown as stored (a password hash as
    // "******"): grids, editors, prints and exports use it; the value, AsString, statements and
    // audit rows keep the stored text. Unset: the plain text.
    std::function<QString(const Field &, const QVariant &value)> OnGetText;

    // Where the column came from (set when the dataset opens).
    QString Origin;
    QString OriginTable;
    bool Expression = false;
    bool AutoInc = false;
    // Off: an UPDATE neither writes nor checks the column, which the database keeps itself (the
    // value shown is then read back, never posted).
    bool InUpdate = true;

    DataSet *dataSet() const { return m_ds; }
    int Index() const { return m_index; }
    bool isDataField() const { return Kind == FieldClass::Data; }
    bool isBlob() const { return DataType == FieldKind::Blob || DataType == FieldKind::Memo; }
    QString DisplayName() const { return DisplayLabel.isEmpty() ? FieldName : DisplayLabel; }
    // The column name to use in statements.
    QString ColumnName() const { return Origin.isEmpty() ? FieldName : Origin; }

    QVariant Value() const;
    void setValue(const QVariant &v);
    QVariant OldValue() const;
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    void setAsString(const QString &s);
    int AsInteger() const;
    void setAsInteger(int v) { setValue(QVariant(qint64(v))); }
    qint64 AsLargeInt() const;
    double AsFloat() const;
    void setAsFloat(double v) { setValue(QVariant(v)); }
    bool AsBoolean() const;
    void setAsBoolean(bool v) { setValue(QVariant(v)); }
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime &v) { setValue(QVariant(v)); }
    QByteArray AsBytes() const { return Value().toByteArray(); }
    QString Text() const { return AsString(); }
    QString DisplayText() const;
    // The text a value is shown with: OnGetText when set, else textOf.
    QString shownText(const QVariant &v) const { return OnGetText ? OnGetText(*this, v) : textOf(v); }
    // The text of a Boolean value by DisplayValues; empty for NULL.
    QString BooleanText(const QVariant &v) const;

    // A value in this field's storage form (qint64, double, bool, QDateTime, QString, QByteArray).
    QVariant coerce(const QVariant &v) const;
    // The text of a value of this field's kind (NULL reads as empty).
    QString textOf(const QVariant &v) const;

private:
    friend class DataSet;
    DataSet *m_ds;
    int m_index = -1;
    int m_column = -1; // result column of a data field
};

// Text forms shared by fields and the item model.
QString floatText(double v);
QString dateTimeText(const QDateTime &dt, FieldKind kind);
QString qtDateFormat(const QString &format);
// The wall-clock date-time a value of a field of that kind reads as (a date-time, date, time, day
// serial or date text); invalid when it reads as none.
QDateTime dateTimeOf(const QVariant &v, FieldKind kind);
// A date value shown in a field's display format ("dd.mm.yyyy hh:nn").
QString formattedDateTime(const QVariant &v, FieldKind kind, const QString &displayFormat);

} // namespace core
