/*
 * Declares the fields of the USER and USERD data sets that the user, group and rights forms share,
 * and builds their SQL text. RightNames fixes the order of the nine rights. CaptionRowRights and
 * AddAllModules pair values with it index by index, and the INSERT in addRowsSql lists the same
 * columns in the same order. Captions are quoted with SqlQuote, while the filter in
 * RightsListSelect is inserted exactly as given.
 */
#include "stdforms/admin/userfields.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/sqlroutines.h"
#include "stdforms/widgets/recordfields.h"

namespace stdforms::admin {

using core::FieldKind;

namespace {

// Adds, for every USER row matching whichRows, a USERD row for the caption with all nine rights
// set to 1. Codes that already have a row for that caption are left out.
QString addRowsSql(const QString &caption, const QString &whichRows)
{
    return QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR)  SELECT KODU,")
        + SqlQuote(caption) + QStringLiteral(",1,1,1,1,1,1,1,1,1 FROM [USER] WHERE ") + whichRows
        + QStringLiteral(" AND  KODU NOT IN (SELECT KODU FROM USERD WHERE FORM=") + SqlQuote(caption)
        + QLatin1Char(')');
}

} // namespace

const QStringList &ModuleSwitches()
{
    // These 13 columns each become a boolean field of USER in DeclareUserFields.
    static const QStringList names{
        QStringLiteral("ONBURO"),   QStringLiteral("STOK"),     QStringLiteral("SANTRAL"),
        QStringLiteral("POS"),      QStringLiteral("PELVAN"),   QStringLiteral("MUHASEBE"),
        QStringLiteral("PERSONEL"), QStringLiteral("KVT"),      QStringLiteral("KVTGIRISIZNI"),
        QStringLiteral("RAPORLAR"), QStringLiteral("SATINALMA"), QStringLiteral("DUNKAR"),
        QStringLiteral("SORVANTE")};
    return names;
}

const QStringList &RightNames()
{
    static const QStringList names{QStringLiteral("LISTE"),  QStringLiteral("EKLE"),   QStringLiteral("YENILE"),
                                   QStringLiteral("SIL"),    QStringLiteral("SEC"),    QStringLiteral("COGALT"),
                                   QStringLiteral("YAZDIR"), QStringLiteral("DETAY"), QStringLiteral("RAPOR")};
    return names;
}

void DeclareUserFields(TDDSet *ds, bool withPassword)
{
    DeclareFields(ds, {{"KODU", FieldKind::String, 15},
                       {"ADI", FieldKind::String, 30},
                       {"GOREVI", FieldKind::String, 15},
                       {"DEPT", FieldKind::String, 15}});
    // SIFRESI is declared only with withPassword, so the groups' list never has it.
    if (withPassword)
        DeclareFields(ds, {{"SIFRESI", FieldKind::String, 128}}); // wide enough for a salted hash
    DeclareFields(ds, {{"YETKISI", FieldKind::SmallInt},
                       {"DIL", FieldKind::String, 15},
                       {"GRUBU", FieldKind::String, 15},
                       {"SKODU", FieldKind::String, 10},
                       {"SUBEID", FieldKind::Integer}});
    for (const QString &name : ModuleSwitches())
        ds->AddField(name, FieldKind::Boolean);
    DeclareFields(ds, {{"YGRUBU", FieldKind::Boolean}, {"DEPOID", FieldKind::Integer}, {"USERID", FieldKind::AutoInc}});
}

void DeclareRightsFields(TDDSet *ds, TDDSet *nameLookup)
{
    DeclareFields(ds, {{"USERDID", FieldKind::AutoInc},
                       {"USERID", FieldKind::Integer},
                       {"FGRUBU", FieldKind::String, 15},
                       {"KODU", FieldKind::String, 15}});
    // Only when nameLookup is given is ADI added. It reads ADI from the nameLookup row whose KODU
    // matches this row's KODU.
    if (nameLookup) {
        core::Field *name = ds->AddLookupField(QStringLiteral("ADI"), FieldKind::String, 30, QStringLiteral("KODU"),
                                               nameLookup, QStringLiteral("KODU"), QStringLiteral("ADI"));
        name->DisplayLabel = QStringLiteral("User Adı");
    }
    ds->AddField(QStringLiteral("FORM"), FieldKind::String, 50);
    for (const QString &right : RightNames())
        ds->AddField(right, FieldKind::Boolean);
}

QList<bool> CaptionRowRights(int level)
{
    // The first four flags follow the level. For example, level 3 gives true, true, true, false,
    // then five true, and level 0 makes the first four false.
    return {level >= 1, level >= 2, level >= 3, level >= 4, true, true, true, true, true};
}

QString MenuCaption(const QString &caption)
{
    return caption + QStringLiteral(" Menu");
}

QString AddUsersSql(const QString &caption)
{
    // Users are rows with YGRUBU 0 or NULL, and AddGroupsSql takes the rows where it is set.
    return addRowsSql(caption, QStringLiteral("(YGRUBU=0 OR YGRUBU IS NULL )"));
}

QString AddGroupsSql(const QString &caption)
{
    return addRowsSql(caption, QStringLiteral("YGRUBU<>0"));
}

QString RightsListSelect(const QString &filter)
{
    // A blank or space-only filter gives the whole table.
    if (filter.trimmed().isEmpty())
        return QStringLiteral("SELECT  * FROM [USERD] ORDER BY KODU ");
    return QStringLiteral("SELECT  * FROM [USERD] WHERE (") + filter + QStringLiteral(") ORDER BY KODU ");
}

} // namespace stdforms::admin
