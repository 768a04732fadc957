// The persistent fields of the bill and line datasets, with the widths the point of sale declares.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"

using core::FieldClass;
using core::FieldKind;

namespace {

// One persistent field: its name, kind and width; the width is 0 for kinds that have none.
struct FieldDef {
    const char *name;
    FieldKind kind;
    int size;
};

// Fields are added in list order, so the dataset's field order follows the table below; names are
// read as Latin-1.
void addFields(TDDSet *ds, std::initializer_list<FieldDef> defs)
{
    for (const FieldDef &d : defs)
        ds->AddField(QString::fromLatin1(d.name), d.kind, d.size);
}

} // namespace

void TFDM::defineBillFields()
{
    // These short aliases keep each field to one entry in the tables.
    const FieldKind S = FieldKind::String, F = FieldKind::Float, DT = FieldKind::DateTime;
    addFields(tAdisyon, {
        {"FISCOUNTER", FieldKind::Integer, 0}, {"DEPKODU", S, 15}, {"MASANO", S, 10}, {"TARIH", DT, 0},
        {"ASAATI", DT, 0}, {"KSAATI", DT, 0}, {"GARSONKODU", S, 5}, {"YETKILIKODU", S, 5}, {"TUR", S, 10},
        {"MUSTERIKODU", S, 30}, {"MUSTERIADI", S, 50}, {"MUSTERIBAKIYE", F, 0}, {"MODANO", S, 15},
        {"MKNO", F, 0}, {"KISI", FieldKind::SmallInt, 0}, {"STOPLAM", F, 0}, {"INDORAN", F, 0},
        {"INDTOPLAM", F, 0}, {"SERVISORAN", F, 0}, {"SERVISTUTAR", F, 0}, {"TOPLAM", F, 0},
        {"YTOPLAM", F, 0}, {"ITOPLAM", F, 0}, {"ONAKIT", F, 0}, {"OKK", F, 0}, {"OTICKET", F, 0},
        {"OACIK", F, 0}, {"FKISINO", S, 1}, {"FISLI", FieldKind::Boolean, 0}, {"DIRTY", FieldKind::SmallInt, 0},
        {"KDV", F, 0}, {"MATRAH", F, 0},
        // carried
        {"FISNO", FieldKind::SmallInt, 0}, {"ODERNO", S, 50}, {"ADISYONNO", S, 15}, {"FUNVANI", S, 50},
        {"FADRESI1", S, 50}, {"FADRESI2", S, 50}, {"FVD", S, 25}, {"FVDNO", S, 25}, {"FYAZIYLA", S, 80},
        {"YAZCOUNT", FieldKind::Word, 0}, {"KKTURU", S, 50}, {"TICKETTURU", S, 50}, {"OTICKET2", F, 0},
        {"OTICKET3", F, 0}, {"OTICKET4", F, 0}, {"DTURU", S, 15}, {"DTOPLAM", F, 0}, {"VPARA", F, 0},
        {"MUSTERIID", FieldKind::Integer, 0}, {"MODAADI", S, 50},
    });
    // Only the display of ASAATI changes; the stored value keeps the seconds that NowTimeOfDay
    // gives it.
    tAdisyon->FieldByName(QStringLiteral("ASAATI"))->DisplayFormat = QStringLiteral("hh:nn");
    // Amounts show as the payment dialog shows and compares them: two decimals, halves away from zero.
    for (const char *money : {"STOPLAM", "INDTOPLAM", "SERVISTUTAR", "TOPLAM"}) {
        // Each of these four names must be among the fields added above.
        core::Field *f = tAdisyon->FieldByName(QString::fromLatin1(money));
        f->DisplayFormat = QStringLiteral("0.00");
        // The totals are stored from the stored lines (TFDM::StoreBillTotals), never posted.
        f->InUpdate = false;
    }
    // DEPADI resolves DEPKODU through tDepartL (KODU to ADI), and GADI resolves GARSONKODU through
    // tGarson (GKODU to GADI); DEPADI is the department name that line pricing passes to the
    // happy-hour settings.
    tAdisyon->AddLookupField(QStringLiteral("DEPADI"), S, 15, QStringLiteral("DEPKODU"), tDepartL,
                             QStringLiteral("KODU"), QStringLiteral("ADI"));
    tAdisyon->AddLookupField(QStringLiteral("GADI"), S, 25, QStringLiteral("GARSONKODU"), tGarson,
                             QStringLiteral("GKODU"), QStringLiteral("GADI"));
}

void TFDM::defineLineFields()
{
    const FieldKind S = FieldKind::String, F = FieldKind::Float;
    // On a line, FISCOUNTER is the bill number the detail link matches, and the AutoInc COUNTER
    // numbers the line itself.
    addFields(tAdsSatir, {
        {"FISCOUNTER", F, 0}, {"COUNTER", FieldKind::AutoInc, 0}, {"URUNKODU", S, 30}, {"ACIKLAMA", S, 30},
        {"ADET", F, 0}, {"BIRIMFIYAT", F, 0}, {"H", FieldKind::SmallInt, 0}, {"SIP", FieldKind::Boolean, 0},
        {"YAZ", FieldKind::Boolean, 0}, {"GARSONKODU", S, 5}, {"HHOUR", FieldKind::SmallInt, 0},
        {"INDORAN", F, 0}, {"INDID", S, 200}, {"GGRUP", S, 5}, {"BARKOD", S, 25},
    });
    // The stored TUTAR is left to the merging of lines; the dataset shows its own.
    tAdsSatir->AddField(QStringLiteral("TUTAR"), F, 0, FieldClass::Calculated);
    // Both lookups use URUNKODU against tLUrun: URUNADI takes ADI and GRUBU takes GRUP; BasePrice
    // reads GRUP from the same source directly.
    tAdsSatir->AddLookupField(QStringLiteral("URUNADI"), S, 45, QStringLiteral("URUNKODU"), tLUrun,
                              QStringLiteral("KODU"), QStringLiteral("ADI"));
    tAdsSatir->AddLookupField(QStringLiteral("GRUBU"), S, 100, QStringLiteral("URUNKODU"), tLUrun,
                              QStringLiteral("KODU"), QStringLiteral("GRUP"));
}
