/*
 * Supplies the before- and after-connect steps of the branch-linked database. Before connecting,
 * the connection string is read from SUBELER by the user's branch id, and which column is read
 * depends on the open top-level forms. After connecting, three columns are added and each one's
 * error is ignored.
 */
#include "core/fsdm/linkeddb.h"

#include "core/db/moravindb.h"
#include "core/fsdm/accesstrack.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QWidget>

namespace {

bool applicationHasForm(const QString &name)
{
    // Without a widget application there are no top-level forms to check, so the caller falls back
    // to HOTELCONNSTR.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QList<QWidget *> forms = QApplication::topLevelWidgets();
    for (const QWidget *w : forms)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void DBEntBeforeConnect(TMoravinDB &connection)
{
    if (UserBranchId.isEmpty())
        nvx::refuse(QStringLiteral("Kullanıcı Şubesi Belirlenmemiş ! Ent DB Açılamaz."));
    const QString where = QStringLiteral(" FROM SUBELER WHERE SUBEID=0") + NumericIdText(UserBranchId);
    QString column = applicationHasForm(QStringLiteral("FPersonelEnt")) ? QStringLiteral("PERSONELCONNSTR")
                                                                           : QStringLiteral("HOTELCONNSTR");
    // Checked after FPersonelEnt, so when both forms are open KVTCONNSTR is the column used.
    if (applicationHasForm(QStringLiteral("FMuhFisAktarim")))
        column = QStringLiteral("KVTCONNSTR");
    connection.setConnectionString(SqlLookup(QStringLiteral("SELECT ") + column + where));
}

void DBEntAfterConnect(TMoravinDB &connection)
{
    static const char *const statements[] = {
        "ALTER TABLE DEPGGMUH ADD FHESAPID INT",
        "ALTER TABLE FATISL ADD MASMERID INT",
        "ALTER TABLE PANDEPTGG ADD FHESAPID INT",
    };
    for (const char *sql : statements) {
        // Each statement has its own try, so a failing ALTER does not stop the ones after it.
        try {
            connection.ExecSQL(QString::fromLatin1(sql));
        } catch (const std::exception &) {
            // normally: the column exists
        }
    }
}
