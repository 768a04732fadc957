/*
 * Builds the chart dialog and switches its data between the report's scratch query and a grouped
 * summary of it. The constructor lays out the X field combo, the detail/summary tab bar and the Y
 * field combo. When charts are built in, it also adds the chart view with one bar series and one
 * pie series. Each change of a combo or tab, and the print button, goes through nvx::guarded to
 * its handler, and the combo and tab handlers redraw. FormShow points dsGrafik at FSDM->q, resets
 * the tab to detail without running its handler, fills the combos from that dataset and draws. The
 * summary tab opens qOzet on SummarySql and points dsGrafik at it, and the destructor points
 * dsGrafik back at FSDM->q if it is still on qOzet.
 */
#include "reports/chart/tfgrafik.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#ifdef NUVREX_HAVE_CHARTS
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#endif


namespace {
const QString kDetay = QStringLiteral("DETAY");
const QString kOzet = QStringLiteral("ÖZET");
} // namespace

TFGrafik::TFGrafik(QWidget *parent)
    : TFSimple(parent)
{
    setObjectName(QStringLiteral("FGrafik"));
    setWindowTitle(QStringLiteral("Grafik"));
    BtnPost->setText(QStringLiteral("&Grafiği Hazırla"));
    BtnPostResult = 0; // the window stays open
    BtnVazgec->setText(QStringLiteral("&Kapat"));
    Report = new QPushButton(QStringLiteral("&Yazdır"), Panel44);
    Report->setObjectName(QStringLiteral("Report"));
    Report->setAutoDefault(false);
    Panel44->layout()->addWidget(Report);

    LXEkseni = new QLabel(QStringLiteral("X Ekseni"), Panel3);
    cbXFields = new QComboBox(Panel3);
    cbXFields->setObjectName(QStringLiteral("cbXFields"));
    LXEkseni->setBuddy(cbXFields);
    tcDetayOzet = new QTabBar(Panel3);
    tcDetayOzet->setObjectName(QStringLiteral("tcDetayOzet"));
    tcDetayOzet->setShape(QTabBar::RoundedNorth);
    tcDetayOzet->setDrawBase(false);
    tcDetayOzet->addTab(kDetay);
    tcDetayOzet->addTab(kOzet);
    LYEkseni = new QLabel(QStringLiteral("Y Ekseni"), Panel3);
    cbYFields = new QComboBox(Panel3);
    cbYFields->setObjectName(QStringLiteral("cbYFields"));
    LYEkseni->setBuddy(cbYFields);

    qOzet = new TDDSet(this);
    qOzet->setObjectName(QStringLiteral("qOzet"));
    if (FSDM)
        qOzet->setConnection(FSDM->DB);

    auto *top = new QHBoxLayout;
    top->addWidget(LXEkseni);
    top->addWidget(cbXFields);
    top->addSpacing(20);
    top->addWidget(tcDetayOzet);
    top->addStretch();
    auto *yAxis = new QVBoxLayout;
    yAxis->addWidget(LYEkseni);
    yAxis->addWidget(cbYFields);
    yAxis->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addLayout(yAxis);
#ifdef NUVREX_HAVE_CHARTS
    auto *chart = new QChart;
    GChart = new QChartView(chart, Panel3);
    GChart->setObjectName(QStringLiteral("GChart"));
    GChart->setRenderHint(QPainter::Antialiasing);
    // Both series are parented to the dialog, not the chart. BuildChart reuses them on every
    // redraw, and the destructor frees them.
    Series1 = new QBarSeries(this);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series2 = new QPieSeries(this);
    Series2->setObjectName(QStringLiteral("Series2"));
    middle->addWidget(GChart, 1);
#endif
    auto *body = new QVBoxLayout(Panel3);
    body->addLayout(top);
    body->addLayout(middle, 1);

    connect(cbXFields, &QComboBox::currentIndexChanged, this, [this] { nvx::guarded([this] { cbXFieldsChange(); }); });
    connect(cbYFields, &QComboBox::currentIndexChanged, this, [this] { nvx::guarded([this] { cbYFieldsChange(); }); });
    connect(tcDetayOzet, &QTabBar::currentChanged, this, [this] { nvx::guarded([this] { tcDetayOzetChange(); }); });
    connect(Report, &QPushButton::clicked, this, [this] { nvx::guarded([this] { ReportClick(); }); });
}

TFGrafik::~TFGrafik()
{
#ifdef NUVREX_HAVE_CHARTS
    // The series belong to the dialog, not to the chart; a chart letting go of a series leaves it
    // without a parent, so the dialog frees them itself.
    if (GChart && GChart->chart()) {
        const auto series = GChart->chart()->series();
        for (QAbstractSeries *s : series)
            GChart->chart()->removeSeries(s);
    }
    delete Series1;
    delete Series2;
#endif
    // dsGrafik outlives this dialog. Left on qOzet, it would point at a query that is freed along
    // with the dialog, since qOzet is its child.
    if (FSDM && FSDM->dsGrafik && FSDM->dsGrafik->dataSet() == qOzet)
        FSDM->dsGrafik->setDataSet(FSDM->q);
}

core::DataSet *TFGrafik::ChartDataSet() const
{
    return FSDM && FSDM->dsGrafik ? FSDM->dsGrafik->dataSet() : nullptr;
}

void TFGrafik::FormShow()
{
    TFSimple::FormShow();
    if (FSDM && FSDM->dsGrafik)
        FSDM->dsGrafik->setDataSet(FSDM->q);
    {
        // Blocked so that resetting the tab does not run tcDetayOzetChange, which would open a
        // summary or redraw before the combos are filled.
        const QSignalBlocker block(tcDetayOzet);
        tcDetayOzet->setCurrentIndex(0);
    }
    fillFieldCombos();
    setWindowState(windowState() | Qt::WindowMaximized);
    BuildChart();
}

void TFGrafik::fillFieldCombos()
{
    // Signals are blocked so that clearing and refilling does not redraw once per change. The
    // caller draws once afterwards.
    const QSignalBlocker blockX(cbXFields);
    const QSignalBlocker blockY(cbYFields);
    cbXFields->clear();
    cbYFields->clear();
    core::DataSet *ds = ChartDataSet();
    if (!ds || !ds->Active())
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const core::Field *f = ds->Fields(i);
        // Numbers go to the Y axis, everything else (texts, dates) can label the X axis.
        if (core::isNumericKind(f->DataType))
            cbYFields->addItem(f->FieldName);
        else
            cbXFields->addItem(f->FieldName);
    }
    // An empty combo gets -1, so its currentText is empty and BuildChart draws nothing.
    cbXFields->setCurrentIndex(cbXFields->count() ? 0 : -1);
    cbYFields->setCurrentIndex(cbYFields->count() ? 0 : -1);
}

void TFGrafik::BtnPostClick()
{
    // The base handler runs first, then the chart is redrawn from whatever the chart dataset holds
    // now.
    TFSimple::BtnPostClick();
    BuildChart();
}

void TFGrafik::cbXFieldsChange()
{
    BuildChart();
}

void TFGrafik::cbYFieldsChange()
{
    BuildChart();
}

QString TFGrafik::SummarySql(const QString &reportSql, const QString &x, const QString &y)
{
    // Only the part before the first ORDER BY, found case-insensitively, is wrapped. For example,
    // "SELECT A,B FROM T ORDER BY A" with x=A and y=B gives "SELECT A,SUM(B) AS B FROM (SELECT A,B
    // FROM T ) AS TBL1 GROUP BY A".
    const int orderBy = reportSql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    const QString inner = orderBy >= 0 ? reportSql.left(orderBy) : reportSql;
    return QStringLiteral("SELECT ") + x + QStringLiteral(",SUM(") + y + QStringLiteral(") AS ") + y
        + QStringLiteral(" FROM (") + inner + QStringLiteral(") AS TBL1 GROUP BY ") + x;
}

void TFGrafik::tcDetayOzetChange()
{
    if (!FSDM || !FSDM->dsGrafik)
        return;
    // The tab is identified by its text, not its index. The summary is built from FSDM->q's
    // statement and the texts of the two combos at this moment.
    if (tcDetayOzet->tabText(tcDetayOzet->currentIndex()) == kOzet) {
        const QString sql = SummarySql(FSDM->q->CommandText, cbXFields->currentText(), cbYFields->currentText());
        qOzet->Close();
        qOzet->CommandText = sql;
        qOzet->Open(); // a refused summary ends here; the chart keeps its data
        FSDM->dsGrafik->setDataSet(qOzet);
    } else {
        FSDM->dsGrafik->setDataSet(FSDM->q);
    }
    BuildChart();
}

