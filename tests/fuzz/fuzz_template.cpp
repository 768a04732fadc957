// Text templates (.Lst, .RPF) as the text reports expand them: every line against a header and
// a detail record source that hold the fields its slots name, with values at the edges of their
// kinds. Questions the expansion asks get their default answers. The same text is also read as
// the CSV of records the command-line tool takes.
#include "fuzzdriver.h"

#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/slotscan.h"
#include "core/textreport/template/templateexpander.h"
#include "platform/dialogs.h"
#include "platform/text/textfile.h"

#include <QDateTime>

#include <limits>

namespace {

constexpr int kMostFields = 48;

// What the slots of the lines name: their letters, digits and "_".
QStringList slotNames(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines)
        for (core::SlotSpan s = core::findSlot(line, 0); s.valid() && names.size() < kMostFields;
             s = core::findSlot(line, s.start + s.width)) {
            QString name;
            for (const QChar c : QStringView(line).mid(s.start + 1, s.width - 2))
                if (c.isLetterOrNumber() || c == QLatin1Char('_'))
                    name += c;
            if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    return names;
}

void fill(core::MemoryRecordSource &rows, const QStringList &names, int records)
{
    const core::ValueKind kinds[] = {core::ValueKind::Text, core::ValueKind::Integer, core::ValueKind::Float,
                                     core::ValueKind::DateTime, core::ValueKind::Currency, core::ValueKind::Boolean};
    const QVariantList edges[] = {
        {QStringLiteral("Şeker"), std::numeric_limits<qint64>::max(), 1e300, QDateTime(QDate(1, 1, 1), QTime()), -0.005, true},
        {QString(), std::numeric_limits<qint64>::min(), -2.5, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), 1e15, false},
        {QStringLiteral("12"), qint64(0), 0.0, QVariant(), QVariant(), QVariant()},
    };
    for (int i = 0; i < names.size(); ++i)
        rows.addField(names.at(i), kinds[i % 6]);
    for (int r = 0; r < records; ++r) {
        QVariantList record;
        for (int i = 0; i < names.size(); ++i)
            record << edges[r % 3].at(i % 6);
        rows.addRecord(record);
    }
}

} // namespace

fuzz::Driver fuzz::driver()
{
    return {"template",
            [](const QByteArray &input) {
                const QString text = nvx::decodeText(input);
                core::MemoryRecordSource csv;
                const bool csvRead = csv.parseCsv(text);
                const QStringList lines = text.split(QLatin1Char('\n'));
                const QStringList names = slotNames(lines);
                core::MemoryRecordSource header, detail;
                fill(header, names, 1);
                fill(detail, names, 5);
                try {
                    const core::ExpandedReport r = core::expandTemplate(lines, QStringLiteral("FUZZ.Lst"), &header, &detail);
                    return QStringLiteral("lines %1 %2").arg(qMin<qsizetype>(r.lines.size(), 5)).arg(csvRead);
                } catch (const nvx::Refusal &e) {
                    return QStringLiteral("refused: ") + fuzz::outcomeOf(e.message());
                }
            },
            {"[", "]", "{", "}", "[>", "[^", "[_", "[$", ":N", ":D", ":M", "*M", "/M", "|2", "~3", "#", "BUGUN", "BUSAAT",
             "UNVAN1", "PYETKILI", "YAZIYLA", "SAYFA", "TOPLAM", "\r\n", "\n", " ", "\x1b", "@", "SQL", "SELECT "}};
}
