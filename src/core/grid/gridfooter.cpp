/*
 * Computes and paints the footer under a grid view. footerTexts counts the rows the view shows and
 * sums every numeric column after the first, auto-increment keys excepted. GridFooter keeps the
 * last result and recomputes it on a deferred timer whenever the model, the filter or the column
 * order changes. When columns are resized or the view scrolls, it only repaints, because those
 * changes move the texts without changing them. addFooter creates the widget and places it
 * directly under the view in the grid's layout.
 */
#include "core/grid/gridfooter.h"

#include "core/dataset/dataset.h"
#include "core/grid/gridcontent.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "platform/text/formats.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace core::grid {

FooterTexts footerTexts(const GridView &view)
{
    FooterTexts out;
    const QList<ShownColumn> columns = visibleColumns(view);
    const DataSet *ds = view.dataSet();
    // No columns, no dataset or a closed dataset gives an empty count and no sums, so the footer
    // paints nothing.
    if (columns.isEmpty() || !ds || !ds->Active())
        return out;
    const QList<int> rows = shownRows(view);
    out.count = QString::number(rows.size());
    const GridModel *model = view.gridModel();
    // Starting at 1 leaves the first column for the count, so a numeric field shown first gets no
    // sum.
    for (int i = 1; i < columns.size(); ++i) {
        const int fi = model->fieldIndex(columns[i].modelColumn);
        const Field *f = fi >= 0 ? ds->Fields(fi) : nullptr;
        // Either the AutoInc kind or the field's AutoInc flag excludes a column, so a key with the
        // flag set is skipped even when it is stored as another numeric kind.
        if (!f || !isNumericKind(f->DataType) || f->DataType == FieldKind::AutoInc || f->AutoInc)
            continue;
        double sum = 0;
        for (int r : rows) {
            // Read the stored number directly: the general conversion costs more than the sum.
            const QVariant v = ds->valueAt(r, fi);
            if (v.typeId() == QMetaType::Double)
                sum += *static_cast<const double *>(v.constData());
            else if (v.typeId() == QMetaType::LongLong)
                sum += double(*static_cast<const qint64 *>(v.constData()));
            else
                sum += v.toDouble();
        }
        // Integer kinds show no decimals and the others show two. The key is upper-cased so that
        // lookups by field name ignore case.
        out.sums.insert(f->FieldName.toUpper(), nvx::formatNumber(sum, isIntegerKind(f->DataType) ? 0 : 2));
    }
    return out;
}

GridFooter::GridFooter(GridView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setObjectName(view->objectName() + QStringLiteral("Footer"));
    // Counting waits for the event loop, so a burst of changes is counted once.
    const auto later = [this] {
        // m_pending stays set from the first change until the timer runs refresh, which clears it,
        // so five dataChanged signals in one pass cost one count.
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] { refresh(); });
    };
    QAbstractItemModel *model = view->model();
    connect(model, &QAbstractItemModel::modelReset, this, later);
    connect(model, &QAbstractItemModel::layoutChanged, this, later);
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(model, &QAbstractItemModel::dataChanged, this, later);
    connect(view, &GridView::filterChanged, this, later);
    QHeaderView *header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, later);
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // Counts once at construction, so the footer shows texts before any change arrives.
    refresh();
}

void GridFooter::refresh()
{
    m_pending = false;
    m_texts = footerTexts(*m_view);
    update();
}

QString GridFooter::text(const QString &fieldName) const
{
    const QList<ShownColumn> columns = visibleColumns(*m_view);
    // The first visible column, matched without case, answers with the count even when it also has
    // a sum.
    if (!columns.isEmpty() && columns.first().field.compare(fieldName, Qt::CaseInsensitive) == 0)
        return m_texts.count;
    return m_texts.sums.value(fieldName.toUpper());
}

QSize GridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QHeaderView *header = m_view->horizontalHeader();
    // Columns start where the view's cells start: after the frame and the row numbers.
    const int origin = m_view->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const QList<ShownColumn> columns = visibleColumns(*m_view);
    p.setPen(palette().color(QPalette::ButtonText));
    for (int i = 0; i < columns.size(); ++i) {
        const ShownColumn &c = columns[i];
        const QString t = i == 0 ? m_texts.count : m_texts.sums.value(c.field.toUpper());
        if (t.isEmpty())
            continue;
        const int x = origin + header->sectionViewportPosition(c.modelColumn);
        // Keeps 2 pixels of padding on each side of the column.
        const QRect cell(x + 2, 0, header->sectionSize(c.modelColumn) - 4, height());
        p.drawText(cell, Qt::AlignVCenter | (c.numeric ? Qt::AlignRight : Qt::AlignLeft), t);
    }
}

GridFooter *addFooter(StdGrid *grid)
{
    auto *footer = new GridFooter(grid->view(), grid);
    auto *layout = qobject_cast<QVBoxLayout *>(grid->layout());
    const int at = layout ? layout->indexOf(grid->view()) : -1;
    // Without a vertical box layout, or when the view is not in it, the footer is parented to the
    // grid but left out of every layout.
    if (layout && at >= 0)
        layout->insertWidget(at + 1, footer);
    return footer;
}

} // namespace core::grid
