// Table states: the single-table statement, the refresh of the department's tables, the open-bill
// condition and the colour of a table button. Values are quoted, so a code or table number that
// holds an apostrophe cannot change a statement.
#include "pos/fdm.h"

#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "pos/billing/touchwrites.h"

QString TFDM::TableStateSql(int state) const
{
    return QStringLiteral("UPDATE MASALAR SET STATU = ") + QString::number(state) + QStringLiteral(" WHERE MASANO=")
        + SqlQuote(CurrentTable) + QStringLiteral(" AND DEPART = ") + SqlQuote(DepartmentCode);
}

void TFDM::SetTableState(int state)
{
    RunSQL(TableStateSql(state));
}

QStringList TFDM::TableRefreshSql() const
{
    const QString code = SqlQuote(DepartmentCode);
    // A bill without a table number would make NOT IN unknown for every table, so no table of
    // the hall would ever drop back to free.
    const QString bills = QStringLiteral(" (SELECT DISTINCT MASANO FROM ADISYON WHERE DEPKODU=") + code
        + QStringLiteral(" AND MASANO IS NOT NULL) AND DEPART=") + code;
    return {QStringLiteral("UPDATE MASALAR SET STATU=0 WHERE STATU<2 AND MASANO NOT IN") + bills,
            QStringLiteral("UPDATE MASALAR SET STATU=1 WHERE STATU<2 AND MASANO IN") + bills};
}

void TFDM::RefreshTableStates()
{
    pos::TouchWrites writes; // both statements, one commit
    for (const QString &sql : TableRefreshSql())
        RunSQL(sql);
}

namespace {
// A closed bill's table number starts with "Z".
const QLatin1String kOpenBill("MASANO NOT LIKE 'Z%'");
} // namespace

bool TFDM::TableHasOpenBill(const QString &department, const QString &table, const QVariant &exceptBill) const
{
    TMoravinDB *db = FSDM->DB;
    const bool hold = db->isSqlServer() && db->InTransaction();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ADISYON") + (hold ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString())
        + QStringLiteral(" WHERE DEPKODU=? AND MASANO=? AND ") + kOpenBill;
    QVariantList binds{department, table};
    if (!exceptBill.isNull() && exceptBill.isValid()) {
        sql += QStringLiteral(" AND FISCOUNTER<>?");
        binds << exceptBill;
    }
    const core::ResultSet rs = db->OpenQuery(sql, binds);
    return !rs.rows.isEmpty() && rs.rows.first().value(0).toInt() > 0;
}

QString TFDM::OpenBillsFilter() const
{
    return QStringLiteral("DEPKODU=") + SqlQuote(DepartmentCode) + QStringLiteral(" AND ") + kOpenBill;
}

bool TFDM::IsClosedTableNo(const QString &masaNo)
{
    // LIKE 'Z%' ignores case on both engines.
    return masaNo.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive);
}

QColor TFDM::TableColour(const QVariant &billPersons, int state)
{
    const bool noBill = billPersons.isNull() || !billPersons.isValid() || billPersons.toString().isEmpty();
    if (noBill)
        return QColor(213, 253, 193);
    if (state == tsBillPrinted)
        return QColor(255, 255, 196);
    return QColor(252, 197, 205);
}
