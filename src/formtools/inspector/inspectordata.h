#pragma once
// What the object inspector's two creating entries and the field list do with a designed form's
// data: the form's data sources, a new data source from a typed statement, a new field added to a
// dataset and to its table, and the names these need. Everything a user types is checked before
// anything runs: only a plain or bracketed name reaches an ALTER TABLE.
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class TDataSource;
class TMoravinDB;

namespace core {
class DataSet;
class DataSource;
} // namespace core

namespace formtools {

// The form's own named data sources, in component order (those the designer made for lookups
// belong to it, not to the form).
QList<core::DataSource *> FormDataSources(const QWidget *form);
// The field names of the data source's dataset; empty without a source or a dataset.
QStringList DataSourceFields(const core::DataSource *source);

// The table a statement reads: the word after its first FROM, cut at the first blank; "" when
// there is no FROM. Refuses ("Geçersiz tablo adı: ") a word that is no table name (a name, bracketed
// or not, optionally with its schema).
QString TableNameOfQuery(const QString &commandText);

// Gives the component the first name of its class (without the leading T) and a number that no
// component of the form has; false for nil, for a named component the form does not hold, and
// when every number up to 32768 is taken.
bool MakeUniqueDesignName(const QWidget *form, QObject *component);

// The new field dialog's types, in its order: String, Integer, Float, DateTime, Blob.
QStringList NewFieldTypeNames();
// The field class of a type ("TStringField"); "" out of range.
QString NewFieldClass(int typeIndex);
// The column type on the engine: SQL Server "NVARCHAR (100)", "INTEGER", "FLOAT", "DATETIME",
// "NTEXT" (it refuses a size on NTEXT); the file engine keeps text as "TEXT COLLATE NOCASE".
QString NewFieldSqlType(int typeIndex, bool sqlServer);
QString NewFieldSql(const QString &table, const QString &fieldName, int typeIndex, bool sqlServer);
// Refuses ("Geçersiz alan adı: ") a name that is not letters, digits and underscores beginning with
// a letter or underscore.
void CheckNewFieldName(const QString &name);

// Adds the column to the table of the dataset's statement on the connection, then the field to
// the dataset (as a persistent field when it has them; an open dataset is read again so the
// column shows). A name, table or type that does not fit refuses before anything runs; a failing
// ALTER refuses with the database error and leaves the dataset without the field.
void AddNewField(core::DataSet &ds, TMoravinDB *db, const QString &fieldName, int typeIndex);

// A TADODataSet of the form on the connection with the statement, opened, and a TDataSource of the
// form on it, each named by MakeUniqueDesignName. A statement that does not open refuses with the
// database error and nothing is made.
TDataSource *AddNewDataSource(QWidget *form, TMoravinDB *db, const QString &sql);

} // namespace formtools
