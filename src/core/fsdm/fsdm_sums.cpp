// Totals over datasets and tables.
#include "core/fsdm/fsdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

namespace {

// Walks every record with the controls disabled; a dataset that was closed is opened for the
// walk and closed again, an open one is left on the record it was on, also after an error.
template <typename Fn>
void walk(TDDSet *ds, Fn &&perRecord)
{
    const bool wasOpen = ds->Active();
    if (!wasOpen)
        ds->Open();
    const core::Bookmark mark = ds->GetBookmark();
    ds->DisableControls();
    struct Restore {
        TDDSet *ds;
        bool wasOpen;
        core::Bookmark mark;
        ~Restore()
        {
            try {
                if (wasOpen && ds->BookmarkValid(mark))
                    ds->GotoBookmark(mark);
                ds->EnableControls();
                if (!wasOpen)
                    ds->Close();
            } catch (...) {
            }
        }
    } restore{ds, wasOpen, mark};
    for (ds->First(); !ds->Eof(); ds->Next())
        perRecord();
}

} // namespace

double TFSDM::SumField(TDDSet *ds, const QString &field, const QString &secondField)
{
    double sum = 0;
    // Found by name at the first record, as before: an empty dataset asks for no field.
    core::Field *first = nullptr;
    core::Field *second = nullptr;
    walk(ds, [&] {
        if (!first)
            first = ds->FieldByName(field);
        sum += first->AsFloat();
        if (!secondField.isEmpty()) {
            if (!second)
                second = ds->FieldByName(secondField);
            sum -= second->AsFloat();
        }
    });
    return sum;
}

void TFSDM::BalanceText(TDDSet *ds, const QString &debitField, QString &text, const QString &creditField)
{
    double debit = 0, credit = 0;
    walk(ds, [&] {
        debit += ds->FieldByName(debitField)->AsFloat();
        // Without a credit field the credit side is 0 rather than an error.
        if (!creditField.isEmpty())
            credit += ds->FieldByName(creditField)->AsFloat();
    });
    const double balance = debit - credit;
    text = QStringLiteral("Borç :") + nvx::formatNumber(debit, 2) + QStringLiteral("  Alacak :")
        + nvx::formatNumber(credit, 2) + QStringLiteral("  Bakiye :") + nvx::formatNumber(balance, 2);
}

double TFSDM::SumDifference(const QString &table, const QString &fieldA, const QString &where,
                            const QString &fieldB)
{
    auto sumOf = [&](const QString &field) -> double {
        if (field.isEmpty())
            return 0.0;
        RunSQL5(QStringLiteral("SELECT SUM(") + field + QStringLiteral(") AS TUTAR FROM ") + table
                + QLatin1Char(' ') + where);
        // A failed sum has been reported; it must not pass for 0.
        if (!q5->Active())
            nvx::abortSilently();
        const double v = q5->FieldByName(QStringLiteral("TUTAR"))->AsFloat();
        q5->Close();
        return v;
    };
    return sumOf(fieldA) - sumOf(fieldB);
}
