/*
 * Maintains halls (departments), their tables and the waiters in three grids side by side. tDetail
 * is linked to tMaster so the tables grid lists only the rows whose DEPART equals the chosen
 * department's KODU. The three datasets open once, on the first show, master before detail, and
 * close in reverse order when the dialog finishes.
 */
#include "pos/dialogs/tfsalonmasa.h"

#include "core/dataset/dataset.h"
#include "platform/dialogs.h"
#include "pos/dialogs/datagrid.h"
#include "pos/dialogs/setupdata.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wraps a grid bound to ds in a titled group box; the caller reaches the box through the grid's
// parentWidget when laying it out.
pos::DataGrid *groupGrid(QWidget *owner, const QString &title, const char *name, core::DataSet *ds,
                         const QStringList &columns)
{
    auto *group = new QGroupBox(title, owner);
    auto *grid = new pos::DataGrid(group);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setDataSet(ds);
    grid->setColumns(columns);
    (new QVBoxLayout(group))->addWidget(grid);
    return grid;
}

} // namespace

TFSalonMasa::TFSalonMasa(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FSalonMasa"));
    setWindowTitle(QStringLiteral("Salon Masa ve Garson Tanımları"));
    tMaster = pos::SetupDataSet(this, "tMaster", QStringLiteral("SELECT KODU,ADI,YI FROM DEPART"), QStringLiteral("DEPART"));
    tDetail = pos::SetupDataSet(this, "tDetail", QStringLiteral("SELECT * FROM MASALAR WHERE DEPART=:KODU"),
                                QStringLiteral("MASALAR"));
    // The tables follow the chosen department: the detail's DEPART is matched to the master's
    // KODU.
    pos::LinkDetail(tDetail, tMaster, QStringLiteral("DEPART"), QStringLiteral("KODU"));
    tGarson = pos::SetupDataSet(this, "tGarson", QStringLiteral("SELECT * FROM GARSON"), QStringLiteral("GARSON"));

    DBGMaster = groupGrid(this, QStringLiteral("Salonlar"), "DBGMaster", tMaster,
                          {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("YI")});
    DBGDetail = groupGrid(this, QStringLiteral("Masalar"), "DBGDetail", tDetail,
                          {QStringLiteral("MASANO"), QStringLiteral("KISIS")});
    DBGGarson = groupGrid(this, QStringLiteral("Garsonlar"), "DBGGarson", tGarson,
                          {QStringLiteral("GKODU"), QStringLiteral("GADI")});

    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *grids = new QHBoxLayout;
    // Each grid's parent is the group box groupGrid made, so the titled boxes go into the row.
    grids->addWidget(DBGMaster->parentWidget());
    grids->addWidget(DBGDetail->parentWidget());
    grids->addWidget(DBGGarson->parentWidget());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(900, 500);
}

void TFSalonMasa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown keeps a later show from opening the datasets again.
    if (!m_shown)
        nvx::guarded([this] { FormShow(); });
}

void TFSalonMasa::FormShow()
{
    m_shown = true;
    // Master first, so the tables have a current department to filter on when they open.
    tMaster->Open();
    tDetail->Open();
    tGarson->Open();
}

void TFSalonMasa::done(int result)
{
    // Reverse of the opening order, before the base class ends the dialog.
    tGarson->Close();
    tDetail->Close();
    tMaster->Close();
    QDialog::done(result);
}
