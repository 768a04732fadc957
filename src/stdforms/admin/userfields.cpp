#include "stdforms/admin/userfields.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/sqlroutines.h"

namespace stdforms::admin {

using core::FieldKind;

namespace {

struct Column {
    const char *name;
    FieldKind kind;
    int size;
};

void add(TDDSet *ds, const Column &c)
{
    ds->AddField(QString::fromLatin1(c.name), c.kind, c.size);
}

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
    static const Column head[] = {
        {"KODU", FieldKind::String, 15},  {"ADI", FieldKind::String, 30}, {"GOREVI", FieldKind::String, 15},
        {"DEPT", FieldKind::String, 15},
    };
    static const Column middle[] = {
        {"YETKISI", FieldKind::SmallInt, 0}, {"DIL", FieldKind::String, 15}, {"GRUBU", FieldKind::String, 15},
        {"SKODU", FieldKind::String, 10},    {"SUBEID", FieldKind::Integer, 0},
    };
    static const Column tail[] = {
        {"YGRUBU", FieldKind::Boolean, 0},
        {"DEPOID", FieldKind::Integer, 0},
        {"USERID", FieldKind::AutoInc, 0},
    };
    for (const Column &c : head)
        add(ds, c);
    if (withPassword)
        add(ds, {"SIFRESI", FieldKind::String, 128}); // wide enough for a salted hash
    for (const Column &c : middle)
        add(ds, c);
    for (const QString &name : ModuleSwitches())
        ds->AddField(name, FieldKind::Boolean);
    for (const Column &c : tail)
        add(ds, c);
}

void DeclareRightsFields(TDDSet *ds, TDDSet *nameLookup)
{
    ds->AddField(QStringLiteral("USERDID"), FieldKind::AutoInc);
    ds->AddField(QStringLiteral("USERID"), FieldKind::Integer);
    ds->AddField(QStringLiteral("FGRUBU"), FieldKind::String, 15);
    ds->AddField(QStringLiteral("KODU"), FieldKind::String, 15);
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
    return {level >= 1, level >= 2, level >= 3, level >= 4, true, true, true, true, true};
}

QString MenuCaption(const QString &caption)
{
    return caption + QStringLiteral(" Menu");
}

QString AddUsersSql(const QString &caption)
{
    return addRowsSql(caption, QStringLiteral("(YGRUBU=0 OR YGRUBU IS NULL )"));
}

QString AddGroupsSql(const QString &caption)
{
    return addRowsSql(caption, QStringLiteral("YGRUBU<>0"));
}

QString RightsListSelect(const QString &filter)
{
    if (filter.trimmed().isEmpty())
        return QStringLiteral("SELECT  * FROM [USERD] ORDER BY KODU ");
    return QStringLiteral("SELECT  * FROM [USERD] WHERE (") + filter + QStringLiteral(") ORDER BY KODU ");
}

} // namespace stdforms::admin
