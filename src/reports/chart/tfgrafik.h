#pragma once
// The chart dialog of the query reports: the result in the framework's scratch query (or a
// grouped summary of it) as a bar chart over a date X field or as a pie chart otherwise.
#include "core/dialogs/tfsimple.h"

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QTabBar;
class TDDSet;

#ifdef NUVREX_HAVE_CHARTS
class QBarSeries;
class QChart;
class QChartView;
class QPieSeries;
#endif

namespace core {
class DataSet;
}

class TFGrafik : public TFSimple
{
    Q_OBJECT
public:
    explicit TFGrafik(QWidget *parent = nullptr);
    ~TFGrafik() override;

    QLabel *LXEkseni = nullptr;
    QComboBox *cbXFields = nullptr;
    QTabBar *tcDetayOzet = nullptr;
    QLabel *LYEkseni = nullptr;
    QComboBox *cbYFields = nullptr;
    QPushButton *Report = nullptr;
    TDDSet *qOzet = nullptr;
#ifdef NUVREX_HAVE_CHARTS
    QChartView *GChart = nullptr;
    QBarSeries *Series1 = nullptr;
    QPieSeries *Series2 = nullptr;
#endif

    void FormShow() override;
    void BtnPostClick() override;
    void cbXFieldsChange();
    void cbYFieldsChange();
    void tcDetayOzetChange();
    void ReportClick();
    void BuildChart();

    // The dataset the chart is drawn from (dsGrafik's).
    core::DataSet *ChartDataSet() const;
    // The summary statement of a report statement for the X and Y fields.
    static QString SummarySql(const QString &reportSql, const QString &x, const QString &y);

    // Chooses the printer before printing; false cancels. Default: the print dialog.
    using PrinterChooser = std::function<bool(QPrinter &)>;
    static void setPrinterChooser(PrinterChooser chooser);

private:
    void fillFieldCombos();
    void buildBars(core::DataSet *ds, int xField, int yField);
    void buildPie(core::DataSet *ds, int xField, int yField);
    void printChart(QPrinter &printer);
};

