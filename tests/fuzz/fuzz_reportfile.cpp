// Report files as the catalogue opens them: the XML read, then the report laid out over
// records that hold every field its expressions name, with values at the edges of their kinds,
// and its first page painted as the preview paints it (on a small image).
#include "fuzzdriver.h"

#include "core/textreport/template/memoryrecordsource.h"
#include "platform/dialogs.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/reportpaint.h"
#include "reports/engine/reportxml.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <limits>
#include <memory>
#include <vector>

using namespace reports;

namespace {

// Caps the names collected from a report's texts, so a file that names thousands of fields does
// not make every record that wide.
constexpr int kMostFields = 64;
// Caps the slots given record sources, however many distinct slot names the bands carry.
constexpr int kMostSlots = 8;

// The field names the report's texts and conditions name: slot."NAME" and slot.NAME.
QStringList namedFields(const Report &r)
{
    // A dot, optional spaces, then a quoted name or an identifier. In frDB."TUTAR" group 1 is
    // TUTAR; in frDB.ADET group 2 is ADET. Static, so it is compiled once for all inputs.
    static const QRegularExpression field(QStringLiteral("\\.\\s*(?:\"([^\"]*)\"|([A-Za-z_][A-Za-z0-9_]*))"));
    QStringList texts;
    for (const auto &page : r.pages)
        for (const auto &band : page->bands) {
            // Band conditions, memo texts and highlights, and checkbox expressions are the only
            // texts searched.
            texts << band->condition;
            for (const auto &o : band->objects) {
                if (o->type() == NodeType::Memo) {
                    const auto &m = static_cast<const Memo &>(*o);
                    texts << m.text << m.highlight;
                } else if (o->type() == NodeType::CheckBox) {
                    texts << static_cast<const CheckBox &>(*o).expression;
                }
            }
        }
    QStringList names;
    for (const QString &t : std::as_const(texts))
        for (auto it = field.globalMatch(t); it.hasNext() && names.size() < kMostFields;) {
            const auto m = it.next();
            const QString name = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
            // Names are compared without case, so TUTAR and tutar give one field.
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    return names;
}

// Gives field i the kind kinds[i % 6] and, in each of the three records, the value in column i % 6
// of that edge row. The seventh name is Text again and gets "1.234,5", a null string and "-12".
std::unique_ptr<core::MemoryRecordSource> recordsFor(const QStringList &names)
{
    auto rows = std::make_unique<core::MemoryRecordSource>();
    // The order here must match the columns of edges below: text, integer, float, date and time,
    // currency, boolean.
    const core::ValueKind kinds[] = {core::ValueKind::Text, core::ValueKind::Integer, core::ValueKind::Float,
                                     core::ValueKind::DateTime, core::ValueKind::Currency, core::ValueKind::Boolean};
    for (int i = 0; i < names.size(); ++i)
        rows->addField(names.at(i), kinds[i % 6]);
    const QVariantList edges[] = {
        // texts that read as numbers, so arithmetic and sums over them go on
        {QStringLiteral("1.234,5"), std::numeric_limits<qint64>::max(), 1e300, QDateTime(QDate(1, 1, 1), QTime()), -0.005, true},
        {QString(), std::numeric_limits<qint64>::min(), -2.5, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), 1e15, false},
        {QStringLiteral("-12"), qint64(0), 0.0, QVariant(), QVariant(), QVariant()},
    };
    for (const QVariantList &edge : edges) {
        QVariantList record;
        for (int i = 0; i < names.size(); ++i)
            record << edge.at(i % 6);
        rows->addRecord(record);
    }
    return rows;
}

} // namespace

fuzz::Driver fuzz::driver()
{
    return {"reportfile",
            [](const QByteArray &input) {
                // An XML refusal ends the run as its own outcome, marked "unread", before any
                // layout.
                Report r;
                try {
                    reportFromXml(input, r, QStringLiteral("fuzz.FR3"));
                } catch (const nvx::Refusal &e) {
                    return QStringLiteral("unread: ") + fuzz::outcomeOf(e.message());
                }
                const QStringList names = namedFields(r);
                DataSlots slots_;
                // The vector owns the sources while slots_ holds plain pointers to them, so the
                // sources must live until prepareReport and painting are done.
                std::vector<std::unique_ptr<core::MemoryRecordSource>> sources;
                // Each distinct slot a band names gets its own source, all with the same fields
                // and records. A slot that is already bound is skipped, and binding stops at
                // kMostSlots.
                for (const auto &page : r.pages)
                    for (const auto &band : page->bands)
                        if (!band->slot.isEmpty() && !slots_.source(band->slot) && sources.size() < kMostSlots) {
                            sources.push_back(recordsFor(names));
                            slots_.bind(band->slot, sources.back().get());
                        }
                try {
                    const PreparedReport p = prepareReport(r, slots_);
                    if (!p.pages.isEmpty()) {
                        // Only the first page is painted. The image is 200 by 280 and the painter
                        // is scaled by a quarter, so a page of 800 by 1120 units fills it.
                        QImage image(200, 280, QImage::Format_RGB32);
                        QPainter painter(&image);
                        painter.scale(0.25, 0.25);
                        paintPage(painter, p.pages.first());
                    }
                    return QStringLiteral("pages %1").arg(qMin<qsizetype>(p.pages.size(), 3));
                } catch (const nvx::Refusal &e) {
                    return QStringLiteral("refused: ") + fuzz::outcomeOf(e.message());
                }
            },
            {"<Band name=\"B\" kind=\"MasterData\" height=\"20\" slot=\"frDB\">", "</Band>",
             "<Memo name=\"M\" left=\"0\" top=\"0\" width=\"100\" height=\"20\">", "</Memo>", "<Page name=\"P\">", "</Page>",
             "kind=\"GroupHeader\" condition=\"", "kind=\"Footer\"", "kind=\"PageHeader\"", "kind=\"DetailData\"",
             "kind=\"ReportTitle\"", "kind=\"GroupFooter\"", "kind=\"Header\"", "kind=\"PageFooter\"", "height=\"",
             "width=\"", "left=\"", "top=\"", "size=\"", "format=\"", "highlight=\"", "<Picture name=\"P\">", "</Picture>",
             "<CheckBox name=\"C\" expression=\"", "<Line name=\"L\"/>", "<Shape name=\"S\" shape=\"ellipse\"/>",
             "<Variable name=\"V\" value=\"", "[frDB.\"X\"]", "[SUM(frDB.\"X\")]", "[COUNT()]", "[TOTALPAGES]", "[PAGE#]",
             "[LINE#]", "repeat=\"1\"", "wrap=\"1\"", "-", "e308", "1e9", "0", "\"", "&amp;", "&#0;", "<![CDATA[", "]]>"}};
}
