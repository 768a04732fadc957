// Totals over datasets and tables.
#include "core/fsdm.h"

#include "core/ddset.h"
#include "core/sqlroutines.h"
#include "platform/formats.h"

// Walks every record with controls disabled. Each record adds field and, when secondField is
// given, subtracts it; for example, rows (10,3) and (5,1) give 11. A dataset opened here is closed
// again, and one already open returns to its bookmark if that is still valid.
double TFSDM::SumField(TDDSet *ds, const QString &field, const QString &secondField)
{
    const bool wasOpen = ds->Active();
    if (!wasOpen)
        ds->Open();
    const core::Bookmark mark = ds->GetBookmark();
    ds->DisableControls();
    double sum = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        sum += ds->FieldByName(field)->AsFloat();
        if (!secondField.isEmpty())
            sum -= ds->FieldByName(secondField)->AsFloat();
    }
    if (wasOpen && ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->EnableControls();
    if (!wasOpen)
        ds->Close();
    return sum;
}

void TFSDM::BalanceText(TDDSet *ds, const QString &debitField, QString &text, const QString &creditField)
{
    const bool wasOpen = ds->Active();
    if (!wasOpen)
        ds->Open();
    const core::Bookmark mark = ds->GetBookmark();
    ds->DisableControls();
    double debit = 0, credit = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        debit += ds->FieldByName(debitField)->AsFloat();
        credit += ds->FieldByName(creditField)->AsFloat();
    }
    // Without a credit field the balance equals the debit total; for example, debit 150 and credit
    // 40 give Bakiye 110.
    const double balance = creditField.isEmpty() ? debit : debit - credit;
    if (wasOpen && ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->EnableControls();
    if (!wasOpen)
        ds->Close();
    text = QStringLiteral("Borç :") + nvx::formatNumber(debit, 2) + QStringLiteral("  Alacak :")
        + nvx::formatNumber(credit, 2) + QStringLiteral("  Bakiye :") + nvx::formatNumber(balance, 2);
}

double TFSDM::SumDifference(const QString &table, const QString &fieldA, const QString &where,
                            const QString &fieldB)
{
    // Each field is summed by its own query on q5 and read back through the alias TUTAR. An empty
    // name counts as 0, so an empty fieldB returns the plain total of fieldA. where is appended as
    // it is and must carry its own WHERE keyword.
    auto sumOf = [&](const QString &field) -> double {
        if (field.isEmpty())
            return 0.0;
        RunSQL5(QStringLiteral("SELECT SUM(") + field + QStringLiteral(") AS TUTAR FROM ") + table
                + QLatin1Char(' ') + where);
        const double v = q5->FieldByName(QStringLiteral("TUTAR"))->AsFloat();
        q5->Close();
        return v;
    };
    return sumOf(fieldA) - sumOf(fieldB);
}
