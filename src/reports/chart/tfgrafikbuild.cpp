// Drawing the chart: a bar series over a date X field, a pie series over any other.
#include "reports/chart/tfgrafik.h"

#include "core/dataset/dataset.h"
#include "platform/text/formats.h"

#include <QComboBox>
#include <QHash>

#include <algorithm>

#ifdef NUVREX_HAVE_CHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#endif


namespace {

// One row of the chart: the raw X value used for date sorting, its display text from the field,
// and Y as a double.
struct Point {
    QVariant x;
    QString label;
    double y = 0;
};

QList<Point> chartPoints(core::DataSet *ds, int xField, int yField)
{
    QList<Point> points;
    const core::Field *fx = ds->Fields(xField);
    for (int row = 0; row < ds->rowCount(); ++row) {
        const QVariant x = ds->valueAt(row, xField);
        points.append({x, fx->textOf(x), ds->valueAt(row, yField).toDouble()});
    }
    return points;
}

} // namespace

void TFGrafik::BuildChart()
{
#ifdef NUVREX_HAVE_CHARTS
    // Every redraw starts from an empty chart. The series are detached but kept, since the dialog
    // owns them. The axes are deleted, because each build creates new ones.
    QChart *chart = GChart->chart();
    const auto series = chart->series();
    for (QAbstractSeries *s : series)
        chart->removeSeries(s);
    const auto axes = chart->axes();
    for (QAbstractAxis *a : axes) {
        chart->removeAxis(a);
        delete a;
    }
    // The series are emptied so that a redraw does not add to the previous bar sets and slices.
    Series1->clear();
    Series2->clear();

    core::DataSet *ds = ChartDataSet();
    // Without an open dataset and both an X and a Y field chosen, the chart stays empty.
    if (ds && ds->Active() && !cbXFields->currentText().isEmpty() && !cbYFields->currentText().isEmpty()) {
        // A field the dataset lacks ends the redraw with the dataset's error.
        const int x = ds->FieldByName(cbXFields->currentText())->Index();
        const int y = ds->FieldByName(cbYFields->currentText())->Index();
        if (core::isDateKind(ds->Fields(x)->DataType))
            buildBars(ds, x, y);
        else
            buildPie(ds, x, y);
    }
    GChart->update();
#endif
}

#ifdef NUVREX_HAVE_CHARTS

void TFGrafik::buildBars(core::DataSet *ds, int xField, int yField)
{
    QList<Point> points = chartPoints(ds, xField, yField);
    // stable_sort keeps rows that share a date in dataset order.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point &a, const Point &b) { return a.x.toDateTime() < b.x.toDateTime(); });
    auto *set = new QBarSet(QStringLiteral("Bar"));
    set->setColor(QColor(0x00, 0x80, 0xFF));
    QStringList categories;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QHash<QString, int> seen;
    for (const Point &p : points) {
        *set << p.y;
        // "dd mmm" on the bottom axis, the day above the month. Categories must differ, so a
        // repeated date gets invisible zero-width spaces: each row keeps its own bar.
        QString label = turkish.toString(p.x.toDateTime().date(), QStringLiteral("dd MMM")).replace(QLatin1Char(' '), QLatin1Char('\n'));
        // seen counts each label. A label that occurs three times gets 0, 1 and 2 zero-width
        // spaces, so all three categories differ.
        label += QString(seen[label]++, QChar(0x200B));
        categories << label;
    }
    Series1->append(set);
    Series1->setLabelsVisible(true);
    Series1->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    Series1->setLabelsFormat(QStringLiteral("@value"));

    QChart *chart = GChart->chart();
    chart->addSeries(Series1);
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    Series1->attachAxis(axisX);
    auto *axisY = new QValueAxis;
    chart->addAxis(axisY, Qt::AlignLeft);
    Series1->attachAxis(axisY);
    axisY->applyNiceNumbers();
    chart->legend()->setVisible(false);
}

void TFGrafik::buildPie(core::DataSet *ds, int xField, int yField)
{
    QList<Point> points = chartPoints(ds, xField, yField);
    // Slices go in ascending Y order, and the loop below pairs slice i with points[i] of the same
    // sorted list.
    std::stable_sort(points.begin(), points.end(), [](const Point &a, const Point &b) { return a.y < b.y; });
    for (const Point &p : points)
        Series2->append(p.label, p.y);
    QChart *chart = GChart->chart();
    chart->addSeries(Series2);
    const auto slices = Series2->slices();
    const auto markers = chart->legend()->markers(Series2);
    for (int i = 0; i < slices.size(); ++i) {
        QPieSlice *slice = slices.at(i);
        const QString label = points.at(i).label;
        const QString value = nvx::formatNumber(points.at(i).y, 2);
        // Marks: label and percent; legend: label with its value on the right.
        slice->setLabel(label + QLatin1Char(' ') + nvx::formatNumber(slice->percentage() * 100, 0) + QLatin1Char('%'));
        slice->setLabelVisible(true);
        // The legend may hold fewer markers than there are slices. Slices beyond them keep their
        // default legend text.
        if (i < markers.size())
            markers.at(i)->setLabel(label + QStringLiteral("   ") + value);
    }
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(true);
}

#endif

