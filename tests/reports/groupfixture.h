#pragma once
// The two-page report of the layout and export tests: 25 rows in groups A (12) and B (13) of
// TUTAR 1,50, a page header with the page count, group headers and footers with the group sums.
#include "reporttest.h"

namespace reporttest {

constexpr double kGroupRow = 45;

// 25 rows: GRUP A x 12, B x 13, TUTAR 1,50 each.
inline void fillGroups(core::MemoryRecordSource &rows)
{
    rows.addField(QStringLiteral("GRUP"));
    rows.addField(QStringLiteral("TUTAR"), core::ValueKind::Float);
    for (int i = 0; i < 25; ++i)
        rows.addRecord({i < 12 ? QStringLiteral("A") : QStringLiteral("B"), 1.5});
}

// Page header 40, group header 30, rows 45, group footer 30: twenty rows fit on the first page.
inline void groupReport(reports::Report &r)
{
    using namespace reports;
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    Band *ph = page->addBand(QStringLiteral("PageHeader1"), BandKind::PageHeader, 40);
    memo(ph, QStringLiteral("MemoSayfa"), QRectF(0, 5, 300, 20), QStringLiteral("Sayfa [PAGE#] / [TOTALPAGES]"));
    Band *gh = page->addBand(QStringLiteral("GroupHeader1"), BandKind::GroupHeader, 30);
    gh->condition = QStringLiteral("[frDB.\"GRUP\"]");
    memo(gh, QStringLiteral("GMemo"), QRectF(0, 5, 300, 20), QStringLiteral("[frDB.\"GRUP\"]"));
    Band *md = page->addBand(QStringLiteral("MasterData1"), BandKind::MasterData, kGroupRow);
    md->slot = QStringLiteral("frDB");
    memo(md, QStringLiteral("Satir"), QRectF(0, 0, 300, 20), QStringLiteral("[LINE#] [frDB.\"GRUP\"]"));
    Band *gf = page->addBand(QStringLiteral("GroupFooter1"), BandKind::GroupFooter, 30);
    memo(gf, QStringLiteral("GFGrup"), QRectF(0, 5, 300, 20), QStringLiteral("[frDB.\"GRUP\"] toplamı"));
    Memo *sum = memo(gf, QStringLiteral("GFToplam"), QRectF(500, 5, 218, 20), QStringLiteral("[SUM(<frDB.\"TUTAR\">,MasterData1)]"));
    sum->displayFormat = QStringLiteral("%2.2f");
    sum->hAlign = HAlign::Right;
}

// The report above laid out over its rows.
inline reports::PreparedReport twoPages()
{
    core::MemoryRecordSource rows;
    fillGroups(rows);
    reports::Report r;
    groupReport(r);
    reports::DataSlots s;
    s.bind(QStringLiteral("frDB"), &rows);
    return reports::prepareReport(r, s, fixedNow());
}

} // namespace reporttest
