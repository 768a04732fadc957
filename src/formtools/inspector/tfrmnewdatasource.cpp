/*
 * Builds the dialog for a new data source: a statement editor above a grid bound to its own
 * DataSource1, with Çalıştır, Tamam and İptal buttons. The caller reads the statement through
 * sql() after the dialog ends. Çalıştır only previews it: it opens a fresh TDDSet on FSDM's
 * connection and gives it to DataSource1 when the open succeeds. Tamam and İptal end the dialog
 * with 1 and 2.
 */
#include "formtools/inspector/tfrmnewdatasource.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/fsdm.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default is off, so none of the three buttons becomes the dialog's default and Enter
    // never presses one on its own.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmNewDataSource::TfrmNewDataSource(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNewDataSource"));
    setWindowTitle(QStringLiteral("<Yeni Veri Kaynağı>"));
    resize(560, 420);
    cxMemo1 = new QPlainTextEdit(this);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    DataSource1 = new core::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    cxGrid1 = new QWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    Grid = new core::grid::GridView(cxGrid1);
    Grid->setObjectName(QStringLiteral("Grid"));
    // The grid is bound once; later dataset swaps on DataSource1 reach it through this binding.
    Grid->setDataSource(DataSource1);
    auto *gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(Grid);
    cxButton1 = button(this, "cxButton1", QStringLiteral("Çalıştır"));
    cxButton2 = button(this, "cxButton2", QStringLiteral("Tamam"));
    cxButton3 = button(this, "cxButton3", QStringLiteral("İptal"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cxButton1);
    buttons->addStretch();
    buttons->addWidget(cxButton2);
    buttons->addWidget(cxButton3);
    auto *main = new QVBoxLayout(this);
    main->addWidget(cxMemo1, 1);
    // The statement and the preview share the height 1:2.
    main->addWidget(cxGrid1, 2);
    main->addLayout(buttons);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(1); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { done(2); });
}

QString TfrmNewDataSource::sql() const
{
    return cxMemo1->toPlainText();
}

void TfrmNewDataSource::cxButton1Click()
{
    // Parented to the dialog but held by unique_ptr, so a failed Open deletes it here and a
    // successful one hands it to DataSource1 by release.
    auto ds = std::make_unique<TDDSet>(this);
    // Without FSDM the dataset gets a null connection.
    ds->setConnection(FSDM ? FSDM->DB : nullptr);
    ds->CommandText = sql();
    // Swapped in only once open, so a wrong statement leaves the preview as it was.
    if (!nvx::guarded([&] { ds->Open(); }))
        return;
    core::DataSet *old = DataSource1->dataSet();
    DataSource1->setDataSet(ds.release());
    // Columns are emptied so the grid builds them again from the new fields.
    Grid->setColumns({});
    // The old dataset is deleted only after the swap, so DataSource1 never points at a freed
    // dataset.
    delete old;
}
