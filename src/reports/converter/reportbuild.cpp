/*
 * Turns a scanned text template into edits on a loaded base report. BuildReport first sets or
 * removes the group bands, switches Page1 to landscape when the named widths reach 140 characters,
 * and fills the title, user, conditions and hotel memos. It then scales each named column's
 * character width to pixels with ColumnScale. Working left to right with a 3 pixel gap, it adds a
 * caption memo on Header1, a field memo on MasterData1 and, for total columns, SUM memos on
 * Footer1 and GroupFooter1. Every added memo takes a fresh MemoN name from MemoNames, which is
 * seeded with all the names already in the report.
 */
#include "reports/converter/reportbuild.h"

#include "platform/text/formats.h"

#include <QSet>

namespace reports {

namespace {

// A named width of 140 characters or more means landscape and the 1060 base; below 140, the 718
// base applies.
constexpr int kLandscapeFrom = 140;
constexpr double kPortraitBase = 718;
constexpr double kLandscapeBase = 1060;
constexpr double kGap = 3;
const QColor kHeaderFill(128, 0, 0); // maroon, the colour value 128

// New objects get the first free "MemoN", as the designer names them.
class MemoNames
{
public:
    // Names are stored lower-cased, so "memo3" already in the report also blocks "Memo3".
    explicit MemoNames(const Report &report)
    {
        if (report.dataPage)
            m_used.insert(report.dataPage->name.toLower());
        for (const auto &page : report.pages) {
            m_used.insert(page->name.toLower());
            for (const auto &band : page->bands) {
                m_used.insert(band->name.toLower());
                for (const auto &o : band->objects)
                    m_used.insert(o->name.toLower());
            }
        }
    }
    QString next()
    {
        QString name;
        // Numbers continue from the last one handed out. For example, with Memo1 and Memo2 taken,
        // the first call returns Memo3 and the next returns Memo4.
        do
            name = QStringLiteral("Memo") + QString::number(++m_last);
        while (m_used.contains(name.toLower()));
        m_used.insert(name.toLower());
        return name;
    }

private:
    QSet<QString> m_used;
    int m_last = 0;
};

template <typename T>
T *objectOf(const Report &report, const QString &name, NodeType type)
{
    ReportNode *node = report.findObject(name);
    return node && node->type() == type ? static_cast<T *>(node) : nullptr;
}

Memo *memoOf(const Report &report, const QString &name)
{
    return objectOf<Memo>(report, name, NodeType::Memo);
}

Band *bandOf(const Report &report, const QString &name)
{
    return objectOf<Band>(report, name, NodeType::Band);
}

void removeBand(Report &report, const QString &name)
{
    for (auto &page : report.pages)
        std::erase_if(page->bands, [&](const std::unique_ptr<Band> &b) {
            return b->name.compare(name, Qt::CaseInsensitive) == 0;
        });
}

QString fieldRef(const QString &field)
{
    return QStringLiteral("frDB.\"") + field + u'"';
}

const TemplateField *fieldOf(const QList<TemplateField> &fields, const QString &name)
{
    for (const TemplateField &f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool isFloat(const TemplateField *f)
{
    return f && (f->kind == core::ValueKind::Float || f->kind == core::ValueKind::Currency);
}

// A column with a number format over a float field shows "%2.0f" or "%2.2f".
QString numberFormat(const AlanR &col, const TemplateField *f)
{
    if (col.format.isEmpty() || !isFloat(f))
        return QString();
    // Only whether the format contains a dot matters: "#,##0.00" gives two decimals, "#,##0" none.
    return col.format.contains(u'.') ? QStringLiteral("%2.2f") : QStringLiteral("%2.0f");
}

// A time is shown as hours and minutes when the name says so and does not say it is a date.
bool isTimeName(const QString &name)
{
    // The checks are case-sensitive, so "SAAT" counts and "Saat" does not. A name with both a time
    // word and a date word counts as a date.
    const bool time = name.contains(QLatin1String("TIME")) || name.contains(QLatin1String("Time"))
                      || name.contains(QLatin1String("SAAT"));
    const bool date = name.contains(QLatin1String("Date")) || name.contains(QLatin1String("Tarih"))
                      || name.contains(QStringLiteral("Tarıh"));
    return time && !date;
}

Memo *addMemo(Band *band, MemoNames &names, const QRectF &rect, const QString &text, HAlign align)
{
    Memo *m = band->add<Memo>(names.next(), rect);
    m->text = text;
    m->font.size = 8;
    m->wordWrap = false;
    m->hAlign = align;
    return m;
}

void setGroup(Report &report, const QString &groupField)
{
    if (groupField.isEmpty()) {
        removeBand(report, QStringLiteral("GroupHeader1"));
        removeBand(report, QStringLiteral("GroupFooter1"));
        return;
    }
    if (Band *header = bandOf(report, QStringLiteral("GroupHeader1")))
        header->condition = fieldRef(groupField);
    if (Memo *g = memoOf(report, QStringLiteral("GMemo")))
        g->text = u'[' + fieldRef(groupField) + u']';
}

void setNamedMemos(Report &report, const QString &title, const ReportBuildTexts &texts)
{
    if (Memo *m = memoOf(report, QStringLiteral("Memo1")))
        m->text = title;
    if (Memo *m = memoOf(report, QStringLiteral("Yetkili")))
        m->text = QStringLiteral("Yetkili:") + texts.userCode;
    if (!texts.conditions.isEmpty())
        if (Memo *m = memoOf(report, QStringLiteral("Kosullar")))
            m->text = texts.conditions;
    Memo *unvan = memoOf(report, QStringLiteral("Unvan1"));
    Band *title1 = bandOf(report, QStringLiteral("ReportTitle1"));
    // Unvan1 is created on ReportTitle1 only when no object of that name exists at all. An
    // existing non-memo named Unvan1 therefore blocks it and is left unchanged.
    if (!unvan && title1 && !report.findObject(QStringLiteral("Unvan1"))) {
        unvan = title1->add<Memo>(QStringLiteral("Unvan1"), QRectF(0, 0, 400, 32));
        unvan->font.size = 8;
        unvan->wordWrap = false;
    }
    if (unvan)
        unvan->text = QStringLiteral("Moravin \n") + texts.hotelName;
}

struct ColumnBands {
    Band *header;
    Band *data;
    Band *footer;
    Band *groupFooter; // null without a group
};

void addColumn(const ColumnBands &bands, MemoNames &names, const AlanR &col, const QList<TemplateField> &fields,
               double x, double w)
{
    if (bands.header) {
        Memo *h = addMemo(bands.header, names, QRectF(x, 1, w, 16), col.caption, HAlign::Left);
        h->fill = kHeaderFill;
        h->font.color = Qt::white;
    }
    // The row number column shows the line number.
    const bool rowNumber = col.field == QLatin1String("#");
    const TemplateField *f = rowNumber ? nullptr : fieldOf(fields, col.field);
    const QString format = numberFormat(col, f);
    if (bands.data) {
        const QString text = rowNumber ? QStringLiteral("[LINE#]") : u'[' + fieldRef(col.field) + u']';
        Memo *d = addMemo(bands.data, names, QRectF(x, 2, w, 15), text, col.align);
        // A date-time field whose name reads as a time shows only hours and minutes.
        if (f && f->kind == core::ValueKind::DateTime && isTimeName(col.field))
            d->displayFormat = QStringLiteral("HH:MM");
        if (!format.isEmpty())
            d->displayFormat = format;
    }
    if (!col.total || rowNumber)
        return;
    // The sum runs over MasterData1. For example, a column NET gives
    // [SUM(<frDB."NET">,MasterData1)].
    const QString sum = QStringLiteral("[SUM(<") + fieldRef(col.field) + QStringLiteral(">,MasterData1)]");
    if (bands.footer)
        addMemo(bands.footer, names, QRectF(x, 2, w, 16), sum, col.align)->displayFormat = format;
    if (bands.groupFooter)
        addMemo(bands.groupFooter, names, QRectF(x, 2, w, 16), sum, col.align)->displayFormat = QStringLiteral("%2.2f");
}

} // namespace

int NamedWidth(const TemplateScan &scan)
{
    int sum = 0;
    for (const AlanR &c : scan.columns)
        if (!c.field.isEmpty())
            sum += c.width;
    return sum;
}

double ColumnScale(const TemplateScan &scan)
{
    const int sum = NamedWidth(scan);
    // A detail line without a named slot has nothing to scale.
    if (sum <= 0)
        return 0;
    const double base = sum < kLandscapeFrom ? kPortraitBase : kLandscapeBase;
    // Named widths summing to 100 with lastColumn 4 give (718 - 12) / 100 = 7.06 pixels per
    // character. A sum of 150 with 4 gives (1060 - 12) / 150 ≈ 6.99.
    return (base - kGap * scan.lastColumn()) / sum;
}

void BuildReport(Report &report, const TemplateScan &scan, const QList<TemplateField> &fields,
                 const ReportBuildTexts &texts)
{
    setGroup(report, scan.groupField);
    if (NamedWidth(scan) >= kLandscapeFrom)
        if (auto *page = objectOf<ReportPage>(report, QStringLiteral("Page1"), NodeType::Page))
            page->landscape = true;
    setNamedMemos(report, scan.title, texts);
    const double scale = ColumnScale(scan);
    // With no named width, the group, the orientation and the named memos are still set, but no
    // column memos are added.
    if (scale <= 0)
        return;
    MemoNames names(report);
    // A missing band is null, and addColumn skips its memos. The group footer is used only when
    // the template has a group field.
    const ColumnBands bands{bandOf(report, QStringLiteral("Header1")), bandOf(report, QStringLiteral("MasterData1")),
                            bandOf(report, QStringLiteral("Footer1")),
                            scan.groupField.isEmpty() ? nullptr : bandOf(report, QStringLiteral("GroupFooter1"))};
    double x = 0;
    for (const AlanR &col : scan.columns) {
        if (col.field.isEmpty())
            continue;
        // Each width is rounded to whole pixels before the next x is taken. For example, 10
        // characters at 7.06 give 71 pixels, so the next column starts at 74.
        const double w = nvx::roundHalfAway(col.width * scale, 0);
        addColumn(bands, names, col, fields, x, w);
        x += w + kGap;
    }
}

} // namespace reports
