/*
 * Both layouts work on a sheet already filled with records from row 6. They read their settings
 * from station parameters of the "Excele Aktarım" section; the quantity switch is read from
 * "Excel". The ledger layout formats dates and amounts and writes running balances into J, M and Q
 * from the debit and credit pairs before them. It then hides column groups the station switches
 * off. The trial balance layout bolds main-account rows and writes a totals row from the totals
 * query.
 */
#include "core/excel/ledgersheets.h"

#include "core/dataset/dataset.h"
#include "core/excel/excelnames.h"
#include "core/excel/sheetfill.h"
#include "core/excel/sheetstyles.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"

namespace core::excel {

namespace {

const QString kExportSection = QStringLiteral("Excele Aktarım");

QString stationParam(const QString &section, const QString &key, const QString &def)
{
    return GetStationParam(section, key, def);
}

bool stationSwitch(const QString &section, const QString &key)
{
    // An unset parameter defaults to "1", so each switch is on unless the station turns it off.
    return stationParam(section, key, QStringLiteral("1")) == QLatin1String("1");
}

QString numberFormat()
{
    // The format is read and converted again on each call, in the station's local codes.
    return fileNumberFormat(stationParam(kExportSection, QStringLiteral("Sayı Formatı"), QStringLiteral("#,##0.00")));
}

QString range(const QString &from, const QString &to, int lastRow)
{
    // Every range starts at row 6, the first data row; for example range("H", "J", 30) gives
    // "H6:J30".
    return from + QStringLiteral("6:") + to + QString::number(lastRow);
}

void setFormat(SheetModel &sheet, const QString &ref, const QString &format)
{
    sheet.restyle(ref, [&format](CellStyle &s) { s.numFormat = format; });
}

void setAlign(SheetModel &sheet, const QString &ref, Align align)
{
    sheet.restyle(ref, [align](CellStyle &s) { s.align = align; });
}

double numberAt(const SheetModel &sheet, int row, int col)
{
    const QVariant v = sheet.value(row, col);
    bool ok = false;
    // Text cells count as 0 even when they hold digits, and so do nulls and values that do not
    // convert. Only real numbers add into a balance.
    const double d = v.typeId() == QMetaType::QString ? 0 : v.toDouble(&ok);
    return ok ? d : 0;
}

// Debit and credit columns give the running balance text of the column after them.
void writeRunningBalances(SheetModel &sheet, int records, int debitCol)
{
    double debit = 0;
    double credit = 0;
    // The sums run on from row to row. For example, debit 100 in the first row and credit 150 in
    // the second give balances of 100 (B) and then 50 (A).
    for (int row = kFirstDataRow; row < kFirstDataRow + records; ++row) {
        debit += numberAt(sheet, row, debitCol);
        credit += numberAt(sheet, row, debitCol + 1);
        QString text;
        FormatBalance(2, text, debit - credit);
        const Cell *old = sheet.find(row, debitCol + 2);
        // A cell that already exists keeps its style and gets only the new text.
        sheet.set(row, debitCol + 2, text, old ? old->style : dataStyle());
    }
}

} // namespace

void layoutLedgerSheet(SheetModel &sheet, int records)
{
    // This bound lies past the last record row, so formats also cover a few empty rows below the
    // data.
    const int last = records + 10;
    const QString dateFormat =
        fileNumberFormat(stationParam(kExportSection, QStringLiteral("Tarih Formatı"), QStringLiteral("gg.aa.yyyy")));
    setFormat(sheet, range("E", "E", last), dateFormat);
    for (const char *r : {"H:J", "K:M", "O:Q"}) {
        const QString cols = QString::fromLatin1(r);
        // Each pair of letters gives a span; for example "H:J" formats H6 to J<last>.
        setFormat(sheet, range(cols.left(1), cols.right(1), last), numberFormat());
    }
    // The debit columns H, K and O have their credit in I, L and P, and the balance overwrites J,
    // M and Q.
    for (int col : {columnNumber("H"), columnNumber("K"), columnNumber("O")})
        writeRunningBalances(sheet, records, col);
    for (const char *c : {"J", "M", "Q"})
        setAlign(sheet, range(c, c, last), Align::Right);

    // With columns A to D hidden, the title lines are repeated from column E so they stay visible.
    if (stationSwitch(kExportSection, QStringLiteral("Muavin Defterde ilk 4 kolonu gizle"))) {
        sheet.hideColumns(1, 4);
        sheet.set(QStringLiteral("E1"), QStringLiteral("Moravin"), titleStyle());
        sheet.set(QStringLiteral("E2"), HotelName, titleStyle());
        if (!ReportConditions.trimmed().isEmpty())
            sheet.set(QStringLiteral("E4"), ReportConditions, titleStyle());
    }
    for (const char *c : {"H", "I", "K", "L", "O", "P"})
        sheet.setColumnWidth(columnNumber(c), 14);
    for (const char *c : {"J", "M", "Q"})
        sheet.setColumnWidth(columnNumber(c), 15);

    // Hiding comes after the balances are written, so hidden columns still hold them. The groups
    // are H–J, K–N and O–R.
    if (stationSwitch(kExportSection, QStringLiteral("Muavin Defterde YTL Kolonları gizle")))
        sheet.hideColumns(columnNumber("H"), columnNumber("J"));
    if (stationSwitch(kExportSection, QStringLiteral("Muavin Defterde Dövizli Kolonları gizle")))
        sheet.hideColumns(columnNumber("K"), columnNumber("N"));
    if (stationSwitch(QStringLiteral("Excel"), QStringLiteral("Muavin Defterde Miktarlı Kolonları gizle")))
        sheet.hideColumns(columnNumber("O"), columnNumber("R"));

    // Column F is shown padded with zeros to seven digits.
    setFormat(sheet, range("F", "F", last), QStringLiteral("0000000"));
    setAlign(sheet, range("A", "G", last), Align::Left);
}

namespace {

// The four total fields of the query: the plain set, else the cumulative one.
QStringList totalFields(const DataSet &q)
{
    const QStringList plain{"TBORC", "TALACAK", "TBORCB", "TALACAKB"};
    const QStringList cumulative{"KTBORC", "KTALACAK", "KTBORCB", "KTALACAKB"};
    // The first set that is complete wins. If neither set is complete, the list is empty and no
    // totals are written.
    for (const QStringList &set : {plain, cumulative}) {
        bool all = true;
        for (const QString &f : set)
            all = all && q.FindField(f);
        if (all)
            return set;
    }
    return {};
}

double columnTotal(const DataSet &q, const QString &field)
{
    const int index = q.FieldNames().indexOf(field);
    double sum = 0;
    // A missing field has index -1 and stops the loop at once, giving a total of 0.
    for (int row = 0; index >= 0 && row < q.rowCount(); ++row)
        sum += q.valueAt(row, index).toDouble();
    return sum;
}

} // namespace

void layoutTrialBalanceSheet(SheetModel &sheet, int records, DataSet *totals)
{
    // With no records this is row 5, so no row is bolded and the totals go to row 6.
    const int lastData = kFirstDataRow + records - 1;
    for (int row = kFirstDataRow; row <= lastData; ++row) {
        const QString code = sheet.value(row, 1).toString().trimmed();
        // Codes of one to three characters mark main accounts; their whole row, A to ZZ, turns
        // bold.
        if (!code.isEmpty() && code.size() <= 3)
            sheet.restyle(CellRange{row, 1, row, 702}, [](CellStyle &s) { s.bold = true; });
    }
    const int totalRow = lastData + 1;
    const QStringList fields = totals && totals->Active() ? totalFields(*totals) : QStringList();
    for (int i = 0; i < fields.size(); ++i)
        sheet.set(totalRow, columnNumber("D") + i, columnTotal(*totals, fields[i]), summaryStyle());
    // These ranges run from row 6 through the totals row, so the data and the totals align alike.
    setAlign(sheet, range("C", "C", totalRow), Align::Left);
    setAlign(sheet, range("D", "G", totalRow), Align::Right);
    setFormat(sheet, range("D", "G", totalRow), numberFormat());
}

} // namespace core::excel
