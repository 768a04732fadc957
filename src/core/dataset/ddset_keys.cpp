// TDDSet keys and columns: NextKey from SAYACLAR and adding the fields a table lacks.
#include "core/dataset/ddset.h"

#include "core/dataset/frameworkconnection.h"
#include "core/db/counterdraw.h"
#include "core/db/moravindb.h"
#include "platform/dialogs.h"

namespace {

QString withoutBrackets(QString t)
{
    t = t.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        t = t.mid(1, t.size() - 2);
    return t;
}


} // namespace

qint64 TDDSet::NextKey()
{
    // The dataset's connection is used, else the fallback; a missing one becomes a refusal below.
    TMoravinDB *db = Connection() ? Connection() : FallbackConnection();
    // One series per table, whether the name came with brackets or without.
    const QString series = withoutBrackets(TableNameFind());
    // The MAX in the counter callback is taken over the first field's column.
    const QString first = FieldCount() > 0 ? Fields(0)->ColumnName() : QString();
    try {
        if (!db)
            throw core::DbError(QStringLiteral("bağlantı yok"));
        // drawCounter is given a callback returning MAX of the first column plus one, or 1 on an
        // empty table: a MAX of 41 gives 42.
        return core::drawCounter(*db, series, [&]() -> qint64 {
            const core::ResultSet rs = db->OpenQuery(QStringLiteral("SELECT MAX(") + first + QStringLiteral(") FROM [")
                                                     + series + QLatin1Char(']'));
            const QVariant max = rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
            return (max.isNull() || !max.isValid()) ? 1 : max.toLongLong() + 1;
        });
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        // No invented key: the new record is refused.
        nvx::refuse(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") + core::errorText(e)
                    + QLatin1Char(')'));
    }
}

QString AddFieldType(const core::Field *f, bool sqlServer)
{
    using core::FieldKind;
    // Size is used only by the two string kinds: a String of size 40 gives NVarChar (40) on SQL
    // Server and Text (40) otherwise.
    const QString size = QString::number(f->Size);
    switch (f->DataType) {
    case FieldKind::String:
    case FieldKind::WideString:
        return sqlServer ? QStringLiteral("NVarChar (") + size + QLatin1Char(')') : QStringLiteral("Text (") + size + QLatin1Char(')');
    case FieldKind::Memo:
        return sqlServer ? QStringLiteral("NText") : QStringLiteral("Text");
    case FieldKind::Blob:
        return sqlServer ? QStringLiteral("IMAGE") : QStringLiteral("Text");
    case FieldKind::SmallInt:
        return QStringLiteral("SMALLINT");
    case FieldKind::AutoInc:
        // An identity column has no type to add on SQL Server, so AddMissingFields reports the
        // field and skips it, as it does for kinds not listed here.
        return sqlServer ? QString() : QStringLiteral("COUNTER");
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::LargeInt:
        return QStringLiteral("INTEGER");
    case FieldKind::Float:
    case FieldKind::Currency:
        return QStringLiteral("FLOAT");
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return QStringLiteral("DATETIME");
    case FieldKind::Boolean:
        return QStringLiteral("BIT");
    default:
        return QString();
    }
}

void AddMissingFields(TDDSet *ds)
{
    TMoravinDB *db = ds->Connection() ? ds->Connection() : core::FrameworkConnection();
    if (!db)
        throw core::DbError(QStringLiteral("Veri kümesinin bağlantısı yok: ") + ds->objectName());
    const bool sqlServer = db->isSqlServer();
    // A probe dataset reads one row of the table to learn which columns exist. It keeps the
    // command text set for it, because DoBeforeOpen builds one only when the text is empty.
    TDDSet probe(ds);
    probe.setConnection(db);
    probe.CommandText = QStringLiteral("SELECT TOP 1 * FROM [") + ds->eTableName + QLatin1Char(']');
    probe.Open();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const core::Field *f = ds->Fields(i);
        // Only data fields missing from the probe, matched by FieldName, are added, each with its
        // own ALTER TABLE.
        if (!f->isDataField() || probe.FindField(f->FieldName))
            continue;
        const QString type = AddFieldType(f, sqlServer);
        if (type.isEmpty()) {
            nvx::dialogs().message(nvx::MsgKind::Error,
                                   QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :") + f->FieldName);
            continue;
        }
        db->ExecSQL(QStringLiteral("ALTER TABLE [") + ds->eTableName + QStringLiteral("] ADD ") + f->FieldName
                    + QLatin1Char(' ') + type);
    }
    probe.Close();
    // The dataset opens afterwards, now with the new columns.
    ds->Open();
}
