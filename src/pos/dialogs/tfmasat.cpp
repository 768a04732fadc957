/*
 * Moves the current bill of FDM->tAdisyon to another department and table. Two read-only grids
 * list the departments and, through the master link, the tables of the chosen department; both
 * lists open the first time the dialog is shown. BtnDegistirClick checks the target table and
 * posts the bill's new DEPKODU and MASANO under one TouchWrites. finish runs once, from done or
 * from the destructor: it closes the lists, reopens the bills and refreshes the tables.
 */
#include "pos/dialogs/tfmasat.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "platform/dialogs.h"
#include "pos/billing/touchwrites.h"
#include "pos/dialogs/datagrid.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

TDDSet *listDataSet(QObject *owner, const char *name, const QString &table)
{
    auto *ds = new TDDSet(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->eTableName = table;
    ds->eAllowedUpdateKinds = {};
    return ds;
}

QString fieldText(TDDSet *ds, const char *name)
{
    // A closed or empty dataset gives an empty text instead of reading a field.
    if (!ds->Active() || ds->IsEmpty())
        return QString();
    return ds->FieldByName(QString::fromLatin1(name))->AsString();
}

} // namespace

TFMasaT::TFMasaT(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FMasaT"));
    setWindowTitle(QStringLiteral("Masa Değiştir"));

    tYDepart = listDataSet(this, "tYDepart", QStringLiteral("DEPART"));
    tYMasa = listDataSet(this, "tYMasa", QStringLiteral("MASALAR"));
    tYMasa->eColumns = QStringLiteral("DEPART,MASANO,KISIS,MASAID,STATU");
    // :KODU is filled from tYDepart's KODU, so choosing another department changes which tables
    // are listed.
    tYMasa->eFilter = QStringLiteral("DEPART=:KODU");
    tYMasa->setMasterSource(tYDepart, QStringLiteral("KODU"));

    auto *now = new QGroupBox(QStringLiteral("Şimdiki"), this);
    auto *nowForm = new QFormLayout(now);
    DEPADI = new QLabel(now);
    DEPADI->setObjectName(QStringLiteral("DEPADI"));
    MASANO = new QLabel(now);
    MASANO->setObjectName(QStringLiteral("MASANO"));
    nowForm->addRow(QStringLiteral("Salon :"), DEPADI);
    nowForm->addRow(QStringLiteral("Masa :"), MASANO);

    auto *next = new QGroupBox(QStringLiteral("Yeni"), this);
    GridDepart = new pos::DataGrid(next, true);
    GridDepart->setObjectName(QStringLiteral("DBGDepart"));
    // The navigators are hidden because these grids are only used to choose a row.
    GridDepart->navigator()->hide();
    GridDepart->setDataSet(tYDepart);
    GridMasa = new pos::DataGrid(next, true);
    GridMasa->setObjectName(QStringLiteral("DBGMasa"));
    GridMasa->navigator()->hide();
    GridMasa->setDataSet(tYMasa);
    auto *grids = new QHBoxLayout(next);
    grids->addWidget(GridDepart);
    grids->addWidget(GridMasa);

    BtnDegistir = new QPushButton(QStringLiteral("Değiştir"), this);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));
    BtnDegistir->setDefault(true);
    BtnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    connect(BtnDegistir, &QPushButton::clicked, this, [this] {
        // The dialog closes only when guarded returns true; otherwise it stays open so another
        // table can be chosen.
        if (nvx::guarded([this] { BtnDegistirClick(); }))
            accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnDegistir);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(now);
    layout->addWidget(next, 1);
    layout->addLayout(buttons);
}

TFMasaT::~TFMasaT()
{
    finish();
}

void TFMasaT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent comes on every show; m_opened keeps the lists from being opened a second time.
    if (!m_opened)
        nvx::guarded([this] { OpenLists(); });
}

void TFMasaT::OpenLists()
{
    // Set before anything is opened, so finish still runs its closing steps when opening fails
    // part-way.
    m_opened = true;
    TDDSet *bill = FDM->tAdisyon;
    DEPADI->setText(fieldText(bill, "DEPADI"));
    MASANO->setText(fieldText(bill, "MASANO"));
    tYDepart->Open();
    tYMasa->Open();
    if (FMain)
        FMain->repaint();
}

void TFMasaT::BtnDegistirClick()
{
    TDDSet *bill = FDM->tAdisyon;
    if (!bill->Active() || bill->IsEmpty())
        nvx::abortSilently();
    const QString department = fieldText(tYDepart, "KODU");
    const QString table = fieldText(tYMasa, "MASANO");
    // The target checked and the bill moved in one write: no other bill comes to the table in
    // between. A bill another station moved or closed meanwhile is refused by its post.
    pos::TouchWrites writes;
    // With no table chosen the check is skipped, and the bill is posted with an empty MASANO.
    if (!table.isEmpty() && FDM->TableHasOpenBill(department, table, bill->FieldByName(QStringLiteral("FISCOUNTER"))->Value()))
        nvx::refuse(tableTakenText());
    bill->Edit();
    try {
        bill->FieldByName(QStringLiteral("DEPKODU"))->setAsString(department);
        bill->FieldByName(QStringLiteral("MASANO"))->setAsString(table);
        bill->Post();
    } catch (...) {
        bill->Cancel();
        throw;
    }
}

void TFMasaT::done(int result)
{
    QDialog::done(result);
    // QDialog::done runs first, so the dialog has ended before the bills are reopened.
    finish();
}

// Runs once, whether the dialog was confirmed, cancelled or simply freed.
void TFMasaT::finish()
{
    // There is nothing to undo when the lists were never opened. m_finished stops a second run
    // when done has already run before the destructor.
    if (m_finished || !m_opened)
        return;
    m_finished = true;
    nvx::guarded([this] {
        tYMasa->Close();
        tYDepart->Close();
        FDM->ReopenBills();
        // The main form recomputes the states and redraws its tables; without it the states
        // are recomputed all the same.
        if (FMain)
            FMain->RefreshTables();
        else
            FDM->RefreshTableStates();
    });
}
