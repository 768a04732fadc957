// Report expressions and display formats: the input's first line is a memo's display format,
// the rest its text with [expressions], laid out over two records; the format is also applied
// to values of every kind on its own.
#include "fuzzdriver.h"

#include "core/textreport/template/memoryrecordsource.h"
#include "platform/dialogs.h"
#include "reports/engine/reportformat.h"
#include "reports/engine/reportlayout.h"

#include <limits>

using namespace reports;

namespace {

// Lays out a one-page report over two records. It has a data band on slot frDB and a footer, each
// with a memo that holds the same text and display format. The result is a page count capped at 3,
// or the refusal's reduced message.
QString laidOut(const QString &format, const QString &text)
{
    core::MemoryRecordSource rows;
    rows.addField(QStringLiteral("ADI"));
    rows.addField(QStringLiteral("TUTAR"), core::ValueKind::Float);
    rows.addField(QStringLiteral("ADET"), core::ValueKind::Integer);
    rows.addField(QStringLiteral("TARIH"), core::ValueKind::DateTime);
    rows.addField(QStringLiteral("BOS"));
    // Values follow the order of addField: ADI text, TUTAR float, ADET integer, TARIH date and
    // time, BOS null. The two records hold opposite edges: the largest and smallest 64-bit
    // integers, year 1 and year 9999, 2.25 and -1e300.
    rows.addRecord({QStringLiteral("Su"), 2.25, std::numeric_limits<qint64>::max(), QDateTime(QDate(1, 1, 1), QTime()), QVariant()});
    rows.addRecord({QStringLiteral("Çay"), -1e300, std::numeric_limits<qint64>::min(), QDateTime(QDate(9999, 12, 31), QTime(23, 59)), QVariant()});

    Report r;
    r.setVariable(QStringLiteral("KDV"), QStringLiteral("18"));
    // The largest qint64 as text, so expressions that read BUYUK as a number reach the end of
    // integer range.
    r.setVariable(QStringLiteral("BUYUK"), QStringLiteral("9223372036854775807"));
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    Band *data = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, 20);
    // This name must match the one bound in slots_ below, or the data band finds no records.
    data->slot = QStringLiteral("frDB");
    Band *footer = page->addBand(QStringLiteral("Footer1"), BandKind::Footer, 20);
    for (Band *b : {data, footer}) {
        Memo *m = b->add<Memo>(QStringLiteral("Memo") + b->name, QRectF(0, 0, 700, 20));
        m->text = text;
        m->displayFormat = format;
        m->wordWrap = false;
    }
    // Named with a trailing underscore because slots is a Qt keyword macro.
    DataSlots slots_;
    slots_.bind(QStringLiteral("frDB"), &rows);
    // A refusal while preparing is an outcome, not a fault; anything else escapes to the driver
    // loop.
    try {
        const PreparedReport p = prepareReport(r, slots_);
        return QStringLiteral("pages %1").arg(qMin<qsizetype>(p.pages.size(), 3));
    } catch (const nvx::Refusal &e) {
        return QStringLiteral("refused: ") + fuzz::outcomeOf(e.message());
    }
}

} // namespace

fuzz::Driver fuzz::driver()
{
    return {"reportexpr",
            [](const QByteArray &input) {
                // With no newline the whole input is text and the format is empty. With one,
                // "0.##\n[frDB.\"TUTAR\"]" gives the format "0.##" and the text
                // "[frDB.\"TUTAR\"]".
                const QString all = fuzz::text(input);
                const qsizetype nl = all.indexOf(QLatin1Char('\n'));
                const QString format = nl < 0 ? QString() : all.left(nl);
                const QString text = nl < 0 ? all : all.mid(nl + 1);
                // An empty answer from displayFormatFault means the format is accepted. Only then
                // is the format applied to the ten lone values, one of each kind and edge. A
                // rejected format still reaches the layout below.
                if (displayFormatFault(format).isEmpty())
                    for (const QVariant &v : {QVariant(qint64(-7)), QVariant(std::numeric_limits<qint64>::min()), QVariant(1e300),
                                              QVariant(-0.005), QVariant(QStringLiteral("1.234,5")), QVariant(QStringLiteral("yazı")),
                                              QVariant(QDate(2026, 2, 29)), QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))),
                                              QVariant(QTime(23, 59, 59)), QVariant(true)})
                        formatValue(v, format, true);
                return laidOut(format, text);
            },
            {"[", "]", "(", ")", "frDB.\"TUTAR\"", "frDB.\"ADET\"", "<frDB.\"ADI\">", "frDB.\"TARIH\"", "frDB.\"BOS\"",
             " div ", " mod ", " and ", " or ", "not ", "SUM(", "COUNT()", ",MasterData1)", "[PAGE#]", "[TOTALPAGES]",
             "[LINE#]", "DATE", "TIME", "KDV", "\"BUYUK\"", "'", "''", "%", "%-", ".", "d", "f", "n", "m", "e", "g", "s",
             "#,##0.00", "0.##", ";", "\"", "dd.mm.yyyy", "hh:nn:ss", "mmmm", "dddd", "yy", "am/pm", "*", "/", "-", "+",
             "=", "<>", "<=", ">="}};
}
