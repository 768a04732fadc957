/*
 * Preview dialog for a prepared report. setReport stores the report in m_report, showPage clamps
 * the page index, and refresh hands the page, the zoom and the search mark to ReportPageView,
 * which paints the page scaled. m_page, m_mark and the search position (m_searchPage and
 * m_searchItem) are shared by paging, search and refresh. A new report resets the search but keeps
 * the page, clamped to the new page count. The host's Actions decide which buttons show. The
 * page-setup action returns a newly prepared report that replaces the one shown.
 */
#include "reports/preview/tfraporonizle.h"

#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "platform/flowlayout.h"
#include "reports/engine/reportpaint.h"
#include "reports/preview/tfsayfayapisi.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace reports {

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageView"));
}

void ReportPageView::setPage(const PreparedPage *page, double zoom, const QRectF &mark)
{
    m_page = page;
    m_zoom = zoom;
    m_mark = mark;
    // A null page gives a 1×1 widget. Otherwise the widget is the page size times the zoom plus
    // one pixel: a 595×842 page at 1.5 becomes 892.5×1263, which rounds to 893×1263 and ends as
    // 894×1264.
    const QSizeF size = page ? page->size * zoom : QSizeF(0, 0);
    setFixedSize(size.toSize() + QSize(1, 1));
    update();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_page)
        return;
    // The painter is scaled before paintPage so the page draws in its own units. The mark uses the
    // same units and is drawn afterwards, on top of the page.
    p.scale(m_zoom, m_zoom);
    paintPage(p, *m_page);
    if (!m_mark.isNull()) {
        p.setPen(QPen(QColor(Qt::red), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_mark);
    }
}

} // namespace reports

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent, QLayout *row)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Entries are indexed by CBZoom's current index, so their order must match the combo items. Index
// 2, "%100", is the starting zoom.
const struct {
    const char *caption;
    double factor; // 0: page width, -1: whole page
} kZooms[] = {{"%50", 0.5}, {"%75", 0.75}, {"%100", 1.0}, {"%150", 1.5}, {"%200", 2.0}, {"Sayfa Genişliği", 0}, {"Tam Sayfa", -1}};

} // namespace

TFRaporOnizle::TFRaporOnizle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRaporOnizle"));
    setWindowTitle(QStringLiteral("Önizleme"));
    resize(900, 700);
    // On a narrow screen the commands wrap rather than widen the window past it.
    auto *bar = new nvx::FlowLayout;
    CBZoom = new QComboBox(this);
    CBZoom->setObjectName(QStringLiteral("CBZoom"));
    for (const auto &z : kZooms)
        CBZoom->addItem(QString::fromUtf8(z.caption));
    CBZoom->setCurrentIndex(2);
    bar->addWidget(CBZoom);
    BtnOnceki = button(QStringLiteral("BtnOnceki"), QStringLiteral("<"), this, bar);
    LSayfa = new QLabel(this);
    LSayfa->setObjectName(QStringLiteral("LSayfa"));
    bar->addWidget(LSayfa);
    BtnSonraki = button(QStringLiteral("BtnSonraki"), QStringLiteral(">"), this, bar);
    BtnBul = button(QStringLiteral("BtnBul"), QStringLiteral("Bul"), this, bar);
    BtnYazdir = button(QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"), this, bar);
    BtnPdf = button(QStringLiteral("BtnPdf"), QStringLiteral("PDF"), this, bar);
    BtnSayfaYapisi = button(QStringLiteral("BtnSayfaYapisi"), QStringLiteral("Sayfa Yapısı"), this, bar);
    BtnTasarla = button(QStringLiteral("BtnTasarla"), QStringLiteral("Tasarla"), this, bar);
    BtnAc = button(QStringLiteral("BtnAc"), QStringLiteral("Aç"), this, bar);
    BtnKaydet = button(QStringLiteral("BtnKaydet"), QStringLiteral("Kaydet"), this, bar);
    BtnDisaAktar = button(QStringLiteral("BtnDisaAktar"), QStringLiteral("Dışa Aktar"), this, bar);
    buildExportMenu();
    BtnKapat = button(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), this, bar);

    // Created without a parent; setWidget below reparents it into the scroll area.
    PageView = new reports::ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(PageView);
    auto *main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(m_scroll, 1);

    connect(CBZoom, &QComboBox::currentIndexChanged, this, [this] { CBZoomChange(); });
    connect(BtnOnceki, &QPushButton::clicked, this, [this] { BtnOncekiClick(); });
    connect(BtnSonraki, &QPushButton::clicked, this, [this] { BtnSonrakiClick(); });
    connect(BtnBul, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnBulClick(); }); });
    connect(BtnYazdir, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnYazdirClick(); }); });
    connect(BtnPdf, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnPdfClick(); }); });
    connect(BtnSayfaYapisi, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnSayfaYapisiClick(); }); });
    connect(BtnTasarla, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnTasarlaClick(); }); });
    connect(BtnAc, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnAcClick(); }); });
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnKaydetClick(); }); });
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // A default Actions holds empty functions, so the print, design and page-setup buttons stay
    // hidden until a host supplies them.
    setActions(Actions());
}

void TFRaporOnizle::setActions(const Actions &actions)
{
    m_actions = actions;
    BtnYazdir->setVisible(bool(actions.print));
    BtnTasarla->setVisible(bool(actions.design));
    BtnSayfaYapisi->setVisible(bool(actions.pageSetup));
}

void TFRaporOnizle::setPageSetup(const QString &paper, bool landscape, const QMarginsF &marginsMm)
{
    m_paper = paper;
    m_landscape = landscape;
    m_margins = marginsMm;
}

void TFRaporOnizle::setReport(const reports::PreparedReport &report)
{
    m_report = report;
    m_searchItem = -1;
    m_searchPage = 0;
    // Keeps the current page when it still exists. For example, at index 4 with a new 3-page
    // report the view moves to index 2. With no pages qBound(0, 4, 0) gives 0, and showPage clears
    // the view.
    showPage(qBound(0, m_page, qMax(0, int(m_report.pages.size()) - 1)));
}

void TFRaporOnizle::showPage(int index)
{
    // refresh is skipped here because it reads pages.at(m_page), which would fail on an empty
    // report.
    if (m_report.pages.isEmpty()) {
        m_page = 0;
        PageView->setPage(nullptr, 1);
        LSayfa->setText(QString());
        return;
    }
    // The search mark is dropped only on moving to another page. Redisplaying the same page, as
    // setReport does, keeps it.
    if (index != m_page)
        m_mark = QRectF();
    // Clamping makes "next" on the last page and "previous" on the first stay put.
    m_page = qBound(0, index, int(m_report.pages.size()) - 1);
    refresh();
}

double TFRaporOnizle::zoomFactor() const
{
    const int i = CBZoom->currentIndex();
    // An index outside the table, such as -1 on an empty combo, falls back to 1.0.
    const double f = (i >= 0 && i < int(std::size(kZooms))) ? kZooms[i].factor : 1.0;
    // Fixed factors return at once. The two fit modes return 1.0 when there are no pages.
    if (f > 0 || m_report.pages.isEmpty())
        return f > 0 ? f : 1.0;
    const QSizeF page = m_report.pages.at(m_page).size;
    // Fitting leaves an 8-pixel border. For example, with an 808×608 viewport and an 800×1200
    // page, page width gives 1.0 and whole page gives min(1.0, 600/1200) = 0.5.
    const QSize room = m_scroll->viewport()->size() - QSize(8, 8);
    const double width = room.width() / page.width();
    return f == 0 ? width : qMin(width, room.height() / page.height());
}

void TFRaporOnizle::refresh()
{
    PageView->setPage(&m_report.pages.at(m_page), zoomFactor(), m_mark);
    // Shown one-based, for example "3 / 10".
    LSayfa->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(m_report.pages.size()));
    BtnOnceki->setEnabled(m_page > 0);
    BtnSonraki->setEnabled(m_page + 1 < m_report.pages.size());
}

void TFRaporOnizle::BtnOncekiClick()
{
    showPage(m_page - 1);
}

void TFRaporOnizle::BtnSonrakiClick()
{
    showPage(m_page + 1);
}

void TFRaporOnizle::CBZoomChange()
{
    // Guarded because refresh needs a page.
    if (!m_report.pages.isEmpty())
        refresh();
}

// Finds the next text that holds the words (without regard to case), from the current page on,
// and marks it.
void TFRaporOnizle::BtnBulClick()
{
    QString text = m_lastSearch;
    if (!nvx::dialogs().inputText(QStringLiteral("Bul"), QStringLiteral("Aranacak metin"), text) || text.isEmpty())
        return;
    // A new text, or a page change since the last hit, restarts the search at the top of the
    // current page. Otherwise it continues after the item last found.
    if (text != m_lastSearch || m_searchPage != m_page) {
        m_searchPage = m_page;
        m_searchItem = -1;
    }
    m_lastSearch = text;
    for (int p = m_searchPage; p < m_report.pages.size(); ++p) {
        const reports::PreparedPage &page = m_report.pages.at(p);
        const auto &items = page.items();
        // On the start page the search begins after the last hit, and on later pages at item 0.
        // Only text items are matched, and pages before the start are never searched.
        for (int i = (p == m_searchPage ? m_searchItem + 1 : 0); i < items.size(); ++i)
            if (items.at(i).kind == reports::DrawItem::Kind::Text
                && page.textView(items.at(i)).contains(text, Qt::CaseInsensitive)) {
                m_searchPage = p;
                m_searchItem = i;
                // m_page is set directly rather than through showPage, which would clear the mark
                // just set when the page changes.
                m_page = p;
                m_mark = items.at(i).rect();
                refresh();
                return;
            }
    }
    // After a miss, searching the same text on the same page starts again at the page's top.
    m_searchItem = -1;
    ShowInfo(QStringLiteral("\"%1\" bulunamadı.").arg(text));
}

void TFRaporOnizle::BtnYazdirClick()
{
    // Guards against an empty action, although the button is hidden in that case.
    if (m_actions.print)
        m_actions.print(m_report);
}

void TFRaporOnizle::BtnSayfaYapisiClick()
{
    if (!m_actions.pageSetup)
        return;
    TFSayfaYapisi dialog(this);
    dialog.setValues(m_paper, m_landscape, m_margins);
    // Cancelling leaves the stored paper, orientation and margins unchanged.
    if (core::RunModal(&dialog) != QDialog::Accepted)
        return;
    setPageSetup(dialog.paper(), dialog.landscape(), dialog.margins());
    // The host prepares the report again with the new setup. setReport then shows the result,
    // keeping the page index clamped to its pages.
    setReport(m_actions.pageSetup(m_paper, m_landscape, m_margins));
}

void TFRaporOnizle::BtnTasarlaClick()
{
    if (m_actions.design)
        m_actions.design();
}
