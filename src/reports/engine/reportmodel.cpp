/*
 * Implements the band report model's lookups and name tables: band kinds map to their stored
 * names, and known papers map to portrait sizes in millimetres. Reports own pages, pages own
 * bands, and each owner hands back a raw pointer that stays valid only while it keeps the child.
 * Paper, variable and object names compare without regard to case, but band kind names must match
 * exactly.
 */
#include "reports/engine/reportmodel.h"

namespace reports {

namespace {

struct BandKindName {
    BandKind kind;
    const char *name;
};

// Both band kind lookups walk this table in order and stop at the first entry that matches.
constexpr BandKindName kBandKinds[] = {
    {BandKind::ReportTitle, "ReportTitle"}, {BandKind::PageHeader, "PageHeader"},
    {BandKind::Header, "Header"},           {BandKind::GroupHeader, "GroupHeader"},
    {BandKind::MasterData, "MasterData"},   {BandKind::DetailData, "DetailData"},
    {BandKind::GroupFooter, "GroupFooter"}, {BandKind::Footer, "Footer"},
    {BandKind::PageFooter, "PageFooter"},
};

struct PaperSize {
    const char *name;
    double width;
    double height;
};

constexpr PaperSize kPapers[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
};

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString bandKindName(BandKind kind)
{
    for (const auto &k : kBandKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return QString();
}

// The match is case-sensitive, so "masterdata" fails; *kind is left untouched whenever this
// returns false.
bool bandKindFromName(const QString &name, BandKind *kind)
{
    for (const auto &k : kBandKinds)
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

QStringList paperNames()
{
    QStringList names;
    for (const auto &p : kPapers)
        names << QString::fromLatin1(p.name);
    return names;
}

Band *ReportPage::addBand(const QString &bandName, BandKind kind, double height)
{
    auto b = std::make_unique<Band>();
    b->name = bandName;
    b->kind = kind;
    b->height = height;
    // Only Header bands start with repeat on; a GroupHeader has to set it itself.
    b->repeat = kind == BandKind::Header;
    Band *raw = b.get();
    bands.push_back(std::move(b));
    return raw;
}

QSizeF ReportPage::paperPx() const
{
    // For A4, 210 × 297 mm times 96/25.4 gives about 793.7 × 1122.5 px; landscape swaps these to
    // 1122.5 × 793.7.
    const QSizeF portrait(widthMm * kPxPerMm, heightMm * kPxPerMm);
    return landscape ? portrait.transposed() : portrait;
}

QRectF ReportPage::printablePx() const
{
    const QSizeF paper = paperPx();
    // Margins of 10 mm are about 37.8 px each, so an A4 portrait page prints from (37.8, 37.8) to
    // (755.9, 1084.7).
    return QRectF(QPointF(marginsMm.left() * kPxPerMm, marginsMm.top() * kPxPerMm),
                  QPointF(paper.width() - marginsMm.right() * kPxPerMm,
                          paper.height() - marginsMm.bottom() * kPxPerMm));
}

bool ReportPage::setPaper(const QString &paperName)
{
    for (const auto &p : kPapers)
        if (sameName(paperName, QLatin1String(p.name))) {
            // Stores the table's spelling, so "a4" is saved as "A4"; landscape and the margins are
            // left unchanged.
            paper = QString::fromLatin1(p.name);
            widthMm = p.width;
            heightMm = p.height;
            return true;
        }
    return false;
}

bool Report::hasVariable(const QString &variableName) const
{
    for (const auto &v : variables)
        if (sameName(v.name, variableName))
            return true;
    return false;
}

QString Report::variable(const QString &variableName) const
{
    for (const auto &v : variables)
        if (sameName(v.name, variableName))
            return v.value;
    return QString();
}

void Report::setVariable(const QString &variableName, const QString &value)
{
    // The first case-insensitive match is overwritten but keeps its first spelling; otherwise the
    // pair is appended.
    for (auto &v : variables)
        if (sameName(v.name, variableName)) {
            v.value = value;
            return;
        }
    variables.append({variableName, value});
}

ReportPage *Report::addPage(const QString &pageName)
{
    auto p = std::make_unique<ReportPage>();
    p->name = pageName;
    ReportPage *raw = p.get();
    pages.push_back(std::move(p));
    return raw;
}

// The data page is searched first, then each page's name, its bands and their objects. The first
// match wins, so a later node with the same name is never found.
ReportNode *Report::findObject(const QString &objectName) const
{
    if (objectName.isEmpty())
        return nullptr;
    if (dataPage && sameName(dataPage->name, objectName))
        return dataPage.get();
    for (const auto &page : pages) {
        if (sameName(page->name, objectName))
            return page.get();
        for (const auto &band : page->bands) {
            if (sameName(band->name, objectName))
                return band.get();
            for (const auto &o : band->objects)
                if (sameName(o->name, objectName))
                    return o.get();
        }
    }
    return nullptr;
}

void Report::clear()
{
    // The kind is kept, and pointers earlier returned by addPage, addBand or add now dangle.
    dataPage.reset();
    printerName.clear();
    variables.clear();
    pages.clear();
}

} // namespace reports
