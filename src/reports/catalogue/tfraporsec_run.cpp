// TFRaporSec: loading the chosen report and presenting it for the selected rows of the list.
#include "reports/catalogue/tfraporsec.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/hotelname.h"
#include "core/reportrunners/reporthost.h"
#include "platform/paths.h"
#include "reports/catalogue/filelistbox.h"
#include "reports/hosts/tffastreport3.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>

#include <algorithm>

namespace {

void setMemo(reports::Report &report, const QString &name, const QString &text)
{
    reports::ReportNode *node = report.findObject(name);
    if (node && node->type() == reports::NodeType::Memo)
        static_cast<reports::Memo *>(node)->text = text;
}

// The rows to present: the selected ones, or the focused one when at most one is selected.
// Row numbers, not indexes: preparing may reset the list's model.
QList<int> rowsToPresent(QAbstractItemView *view)
{
    QItemSelectionModel *selection = view->selectionModel();
    if (!selection)
        return {};
    const QModelIndexList selected = selection->selectedRows();
    if (selected.size() <= 1) {
        const QModelIndex focused = view->currentIndex();
        if (!focused.isValid())
            return {};
        selection->select(focused, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return {focused.row()};
    }
    QList<int> rows;
    for (const QModelIndex &i : selected)
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The list moves to the row: the view's focus and the record of the dataset behind it.
void moveTo(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    if (!index.isValid())
        return;
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    QModelIndex source = index;
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(source.model()))
        source = proxy->mapToSource(source);
    if (auto *model = qobject_cast<const core::DDSetModel *>(source.model()))
        if (core::DataSet *ds = model->dataSet())
            ds->setRecNo(source.row() + 1);
}

// A report of the catalogue on its own reads its rows itself: each detail SQL of its design into
// its slot, without a master (there is no list).
void bindDesignQueries(TFFastReport3 &h)
{
    static const struct {
        const char *query, *variable, *slot;
    } kQueries[] = {{"qFRD", "SQLD", "frDB2"}, {"QFRD2", "SQLD2", "frDB3"}};
    for (const auto &q : kQueries) {
        core::DetailQuery *d = h.DetailQueryByName(QString::fromLatin1(q.query));
        if (!d || !d->query)
            continue;
        d->query->Close();
        d->MasterSource = nullptr;
        d->MasterFields.clear();
        d->IndexFieldNames.clear();
        const QString variable = QString::fromLatin1(q.variable);
        if (!h.HasVariable(variable)) {
            h.BindSlot(QString::fromLatin1(q.slot), nullptr);
            continue;
        }
        d->query->CommandText = h.Variable(variable);
        h.BindSlot(QString::fromLatin1(q.slot), d->query);
    }
}

} // namespace

bool TFRaporSec::loadChosen()
{
    const QString file = RFLB->FileName();
    if (file.isEmpty())
        return false;
    TFFastReport3 &h = host();
    h.LoadFromFile(file);
    if (m_ownHost)
        bindDesignQueries(h);
    reports::Report &report = h.fr->report;
    const QString logo = nvx::programPath(QStringLiteral("LOGO\\LOGO.JPG"));
    const reports::ReportNode *picture = report.findObject(QStringLiteral("LOGO"));
    if (picture && picture->type() == reports::NodeType::Picture && QFileInfo::exists(logo))
        h.LoadPicture(QStringLiteral("LOGO"), logo);
    QString hotel;
    GetHotelName(hotel);
    setMemo(report, QStringLiteral("Unvan1"), hotel);
    setMemo(report, QStringLiteral("Unvan2"), ReportSubtitle);
    if (!ReportConditions.isEmpty())
        setMemo(report, QStringLiteral("Kosullar"), ReportConditions);
    if (!ReportTitle.isEmpty())
        setMemo(report, QStringLiteral("Baslik"), ReportTitle);
    return true;
}

void TFRaporSec::runRows(const std::function<bool()> &present)
{
    if (!loadChosen())
        return;
    TFFastReport3 &h = host();
    const QList<int> rows = RowsView ? rowsToPresent(RowsView) : QList<int>();
    // Without a focused row the list's current record is the one.
    if (rows.isEmpty()) {
        if (h.Prepare())
            present();
        return;
    }
    for (int row : rows) {
        moveTo(RowsView, row);
        if (h.Prepare() && !present())
            return; // a failed print says so; the rows after it are not printed
    }
}

void TFRaporSec::BitBtn1Click()
{
    runRows([this] {
        host().Preview();
        return true;
    });
}

void TFRaporSec::SBYazdirClick()
{
    runRows([this] {
        TFFastReport3 &h = host();
        const QString printer = CBPrinter->currentText();
        h.fr->report.printerName = printer;
        return h.Print(printer.isEmpty());
    });
}
