// The currency and rate datasets of the framework data module.
#include "core/fsdm/fsdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/counters.h"
#include "platform/text/dayserial.h"

#include <QDateTime>

// Each of KUR1 to KUR4 that exists in the opened rate dataset shows up to five decimals; an absent
// column is skipped.
void TFSDM::wireRateDatasets()
{
    tDoviz->AfterOpen = [this](core::DataSet &) { tDovizAfterOpen(); };
    tDovizD->AfterOpen = [](core::DataSet &ds) {
        for (const char *rate : {"KUR1", "KUR2", "KUR3", "KUR4"})
            if (core::Field *f = ds.FindField(QString::fromLatin1(rate)))
                f->DisplayFormat = QStringLiteral("#,###.#####");
    };
    tDovizD->OnNewRecord = [this](core::DataSet &) { tDovizDNewRecord(); };
    tKurGir->OnNewRecord = [this](core::DataSet &) { tKurGirNewRecord(); };
}

// Seeds one row for each of TL, USD, EURO and GBP. A command containing WHERE counts as filtered,
// so an empty filtered result is never seeded.
void TFSDM::tDovizAfterOpen()
{
    // Only the whole, unfiltered table counts as empty.
    if (tDoviz->CommandText.contains(QLatin1String("WHERE")) || !tDoviz->IsEmpty())
        return;
    for (const char *code : {"TL", "USD", "EURO", "GBP"}) {
        tDoviz->Append();
        tDoviz->FieldByName(QStringLiteral("KODU"))->setAsString(QString::fromLatin1(code));
        tDoviz->Post();
    }
}

namespace {

// ProgramDate may show messages and write PTARIH here, since every new rate row asks it for the
// date.
void dateWithBusinessDate(TDDSet *ds)
{
    ds->FieldByName(QStringLiteral("TARIH"))->setAsDateTime(nvx::wallClock(ProgramDate()));
}

} // namespace

void TFSDM::tDovizDNewRecord()
{
    dateWithBusinessDate(tDovizD);
}

void TFSDM::tKurGirNewRecord()
{
    dateWithBusinessDate(tKurGir);
}
