/*
 * Maintains product groups and their products in two stacked grids, the products grid listing only
 * products whose GRUP matches the chosen group's KODU. Both datasets come from pos::SetupDataSet,
 * open once on the first show, group before products, and close products first when the dialog
 * finishes.
 */
#include "pos/dialogs/tfurungiris.h"

#include "core/dataset/dataset.h"
#include "platform/dialogs.h"
#include "pos/dialogs/datagrid.h"
#include "pos/dialogs/setupdata.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFUrunGiris::TFUrunGiris(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FUrunGiris"));
    setWindowTitle(QStringLiteral("Ürün Giriş"));
    tMaster = pos::SetupDataSet(this, "tMaster", QStringLiteral("SELECT KODU,ADI FROM URUNGRUP"), QStringLiteral("URUNGRUP"));
    tDetail = pos::SetupDataSet(this, "tDetail",
                                QStringLiteral("SELECT KODU,ADI,GRUP,FIYAT,HYERI,TURU,GADET FROM URUN WHERE GRUP=:KODU"),
                                QStringLiteral("URUN"));
    // The products follow the chosen group: the detail's GRUP is matched to the master's KODU.
    pos::LinkDetail(tDetail, tMaster, QStringLiteral("GRUP"), QStringLiteral("KODU"));

    auto *heading = new QLabel(QStringLiteral("Ürün Grup ve Kartları"), this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);

    auto *groups = new QGroupBox(QStringLiteral("Ürün Grupları"), this);
    DBGMaster = new pos::DataGrid(groups);
    DBGMaster->setObjectName(QStringLiteral("DBGMaster"));
    DBGMaster->setDataSet(tMaster);
    DBGMaster->setColumns({QStringLiteral("KODU"), QStringLiteral("ADI")});
    (new QVBoxLayout(groups))->addWidget(DBGMaster);

    auto *products = new QGroupBox(QStringLiteral("Ürünler"), this);
    DBGDetail = new pos::DataGrid(products);
    DBGDetail->setObjectName(QStringLiteral("DBGDetail"));
    DBGDetail->setDataSet(tDetail);
    // The grid shows its columns in this order, not in the order of the query.
    DBGDetail->setColumns({QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("GRUP"), QStringLiteral("HYERI"),
                           QStringLiteral("TURU"), QStringLiteral("FIYAT"), QStringLiteral("GADET")});
    DBGDetail->setTitle(QStringLiteral("GADET"), QStringLiteral("Günlük Adet"));
    (new QVBoxLayout(products))->addWidget(DBGDetail);

    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // As the window grows, the products get twice the extra height the groups get.
    layout->addWidget(groups, 1);
    layout->addWidget(products, 2);
    layout->addLayout(buttons);
    resize(760, 560);
}

void TFUrunGiris::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown keeps a later show from opening the datasets again.
    if (!m_shown)
        nvx::guarded([this] { FormShow(); });
}

void TFUrunGiris::FormShow()
{
    m_shown = true;
    // Groups first, so the products have a current group to filter on when they open.
    tMaster->Open();
    tDetail->Open();
}

void TFUrunGiris::done(int result)
{
    // Products before groups, the reverse of the opening order, before the base class ends the
    // dialog.
    tDetail->Close();
    tMaster->Close();
    QDialog::done(result);
}
