/*
 * Reads one USERD rights row for a group and form, and turns it into enabled states for commands
 * and menu items. ReadRightsRow fills a RightsRow whose lookup says Found, Missing or Failed.
 * CommandRightsFor and MenuItemRight then decide from the flags, or from the user's level when no
 * row exists. The remaining functions only build status and filter texts.
 */
#include "stdforms/common/rightsrow.h"

#include "core/dataset/ddset.h"
#include "core/db/dbtypes.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

namespace stdforms {

const QString kRightsRowSql = QStringLiteral(
    "SELECT KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY FROM USERD WHERE KODU = :KODU AND FORM = :FORM");

bool RightFlag(const QVariant &value)
{
    if (value.isNull())
        return false;
    // A real Boolean wins. Otherwise numbers are tried before text, so 0 and 2 give false and only
    // 1 and -1 give true.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool number = false;
    const qlonglong n = value.toLongLong(&number);
    if (number)
        return n == 1 || n == -1;
    // Text that is not a number counts only as the word true, in any case and with blanks trimmed.
    return value.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

RightsRow ReadRightsRow(const QString &group, const QString &form)
{
    RightsRow row;
    // With no framework object the row stays Failed, so every command is denied.
    if (!FSDM)
        return row;
    try {
        TDDSet q;
        q.setConnection(FSDM->DB);
        q.ParamCheck = true;
        q.CommandText = kRightsRowSql;
        q.setParamValue(QStringLiteral("KODU"), group);
        q.setParamValue(QStringLiteral("FORM"), form);
        q.Open();
        // No row at all is Missing, not Failed, so the level rules apply.
        if (q.Eof()) {
            row.lookup = RightsLookup::Missing;
            return row;
        }
        for (int c = 0; c < RightColumnCount; ++c)
            row.flags[c] = RightFlag(q.Fields(c + 2)->Value());
        row.lookup = RightsLookup::Found;
    } catch (const nvx::Abort &) {
        throw;
    } catch (const core::DbError &e) {
        HandleError(e.message());
    } catch (const std::exception &e) {
        HandleError(QString::fromUtf8(e.what()));
    }
    return row;
}

CommandRights CommandRightsFor(const RightsRow &row, int userLevel)
{
    CommandRights r;
    switch (row.lookup) {
    case RightsLookup::Found:
        r.ekle = row.flag(Ekle);
        r.yenile = row.flag(Yenile);
        r.sil = row.flag(Sil);
        r.sec = row.flag(Sec);
        r.cogalt = row.flag(Cogalt);
        r.yazdir = row.flag(Yazdir);
        // The list command follows the RAPOR flag, not LISTE.
        r.listele = row.flag(Rapor);
        r.detay = row.flag(Detay);
        break;
    case RightsLookup::Missing:
        // E.g. level 3 gets everything but deleting, level 4 everything, and level 1 nothing.
        r.ekle = r.sec = r.cogalt = r.yazdir = r.listele = r.detay = userLevel >= 2;
        r.yenile = userLevel >= 3;
        r.sil = userLevel >= 4;
        break;
    case RightsLookup::Failed:
        break;
    }
    return r;
}

bool MenuItemRight(const RightsRow &row, int position, int userLevel)
{
    switch (row.lookup) {
    case RightsLookup::Found:
        // Position 0 reads LISTE and 8 reads DETAY; a negative position, or one past 8, reads
        // RAPOR.
        return row.flag(position >= 0 && position < RightColumnCount ? RightColumn(position) : Rapor);
    case RightsLookup::Missing:
        return userLevel >= 2;
    case RightsLookup::Failed:
        break;
    }
    return false;
}

QString RightsStatusText(const QString &group, const QString &caption)
{
    return QStringLiteral("User : ") + group + QStringLiteral("    Form : ") + caption + QStringLiteral("  ve  ") + caption
        + QStringLiteral(" Menu ");
}

QString RightsEditorFilter(const QString &caption)
{
    // Covers both the form's rows and its menu rows, each caption passed through SqlQuote.
    return QStringLiteral("(FORM=") + SqlQuote(caption) + QStringLiteral(" OR FORM=") + SqlQuote(caption + QStringLiteral(" Menu"))
        + QLatin1Char(')');
}

QString RecordHistoryFilter(const QString &key, const QString &table)
{
    // TABLOADI is bracketed, and the key and table are passed through SqlQuote.
    return QStringLiteral("KAYITNO=") + SqlQuote(key) + QStringLiteral(" AND [TABLOADI]=") + SqlQuote(table);
}

} // namespace stdforms
