#include "formtools/inspector/inspectordata.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/moravindb.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designdata.h"
#include "platform/dialogs.h"

#include <QRegularExpression>
#include <QWidget>

#include <iterator>
#include <memory>

namespace formtools {

namespace {

struct NewFieldType {
    const char *name;
    const char *fieldClass;
    const char *serverType;
    const char *fileType;
    int size;
};

// The dialog's order is the order of the column types.
constexpr NewFieldType kTypes[] = {
    {"String", "TStringField", "NVARCHAR (100)", "TEXT COLLATE NOCASE", 100},
    {"Integer", "TIntegerField", "INTEGER", "INTEGER", 0},
    {"Float", "TFloatField", "FLOAT", "FLOAT", 0},
    {"DateTime", "TDateTimeField", "DATETIME", "DATETIME", 0},
    {"Blob", "TBlobField", "NTEXT", "TEXT COLLATE NOCASE", 100},
};
constexpr int kTypeCount = int(std::size(kTypes));

const NewFieldType &typeAt(int index)
{
    if (index < 0 || index >= kTypeCount)
        nvx::refuse(QStringLiteral("Geçersiz alan tipi: ") + QString::number(index));
    return kTypes[index];
}

// A table name part: a name of letters, digits and underscores, or anything but brackets and
// blanks between brackets.
const QRegularExpression &tableNamePattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^(?:\[[^\[\]\s]+\]|[\p{L}_][\p{L}\p{N}_]*)(?:\.(?:\[[^\[\]\s]+\]|[\p{L}_][\p{L}\p{N}_]*)){0,2}$)"));
    return re;
}

// The dataset is read again after its table changed; a failure here is the database's to say,
// but must not hide the error that came first.
void reopen(core::DataSet &ds)
{
    nvx::guarded([&] { ds.Open(); });
}

} // namespace

QList<core::DataSource *> FormDataSources(const QWidget *form)
{
    QList<core::DataSource *> sources;
    if (!form)
        return sources;
    for (core::DataSource *s : form->findChildren<core::DataSource *>(Qt::FindDirectChildrenOnly))
        if (!s->objectName().isEmpty())
            sources << s;
    return sources;
}

QStringList DataSourceFields(const core::DataSource *source)
{
    const core::DataSet *ds = source ? source->dataSet() : nullptr;
    return ds ? ds->FieldNames() : QStringList();
}

QString TableNameOfQuery(const QString &commandText)
{
    static const QRegularExpression from(QStringLiteral(R"(\bFROM\s+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(commandText);
    if (!m.hasMatch())
        return QString();
    QString word = commandText.mid(m.capturedEnd(), 1000);
    static const QRegularExpression blank(QStringLiteral(R"(\s)"));
    const qsizetype end = word.indexOf(blank);
    if (end >= 0)
        word.truncate(end);
    if (!tableNamePattern().match(word).hasMatch())
        nvx::refuse(QStringLiteral("Geçersiz tablo adı: ") + word);
    return word;
}

bool MakeUniqueDesignName(const QWidget *form, QObject *component)
{
    if (!component)
        return false;
    return core::GiveUniqueName(component, form);
}

QStringList NewFieldTypeNames()
{
    QStringList names;
    for (const NewFieldType &t : kTypes)
        names << QString::fromLatin1(t.name);
    return names;
}

QString NewFieldClass(int typeIndex)
{
    return typeIndex >= 0 && typeIndex < kTypeCount ? QString::fromLatin1(kTypes[typeIndex].fieldClass) : QString();
}

QString NewFieldSqlType(int typeIndex, bool sqlServer)
{
    const NewFieldType &t = typeAt(typeIndex);
    return QString::fromLatin1(sqlServer ? t.serverType : t.fileType);
}

QString NewFieldSql(const QString &table, const QString &fieldName, int typeIndex, bool sqlServer)
{
    return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD [") + fieldName + QStringLiteral("] ")
        + NewFieldSqlType(typeIndex, sqlServer);
}

void CheckNewFieldName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral(R"(^[\p{L}_][\p{L}\p{N}_]*$)"));
    if (!re.match(name).hasMatch())
        nvx::refuse(QStringLiteral("Geçersiz alan adı: ") + name);
}

void AddNewField(core::DataSet &ds, TMoravinDB *db, const QString &fieldName, int typeIndex)
{
    if (!db)
        nvx::refuse(QStringLiteral("Connection not defined"));
    CheckNewFieldName(fieldName);
    const NewFieldType &type = typeAt(typeIndex);
    const QString table = TableNameOfQuery(ds.CommandText);
    if (table.isEmpty())
        nvx::refuse(QStringLiteral("Geçersiz tablo adı: "));
    if (ds.FindField(fieldName))
        nvx::refuse(QStringLiteral("Alan zaten var: ") + fieldName);
    const QString sql = NewFieldSql(table, fieldName, typeIndex, db->isSqlServer());
    // Fields are added to a closed dataset only; what was typed into its record is posted first,
    // as reading it again would.
    // (A framework dataset forgets its statement when closed; it is put back.)
    const bool wasOpen = ds.Active();
    if (wasOpen) {
        const QString command = ds.CommandText;
        ds.CheckBrowseMode();
        ds.Close();
        ds.CommandText = command;
    }
    // The column first: a failing ALTER leaves the dataset as it was, so it and the table agree.
    try {
        db->ExecSQL(sql);
    } catch (...) {
        if (wasOpen)
            reopen(ds);
        throw;
    }
    core::RegisterDesignClasses();
    // A dataset of persistent fields shows only them; one without reads the new column by itself.
    if (ds.hasPersistentFields())
        core::CreateDesignField(QString::fromLatin1(type.fieldClass), &ds, fieldName, type.size, fieldName);
    if (wasOpen)
        ds.Open();
}

TDataSource *AddNewDataSource(QWidget *form, TMoravinDB *db, const QString &sql)
{
    if (!form)
        return nullptr;
    if (!db)
        nvx::refuse(QStringLiteral("Connection not defined"));
    auto ds = std::make_unique<TADODataSet>(form);
    ds->setConnection(db);
    ds->CommandText = sql;
    MakeUniqueDesignName(form, ds.get());
    ds->Open();
    auto *source = new TDataSource(form, ds.get());
    MakeUniqueDesignName(form, source);
    ds.release();
    return source;
}

} // namespace formtools
