/*
 * Builds and runs the table-action dialog: four action buttons, the persons and table edits, a
 * keypad and a cancel button. The keypad writes into whichever of the two edits last took the
 * focus; the event filter tracks that edit, and it is given the focus again on show. "Yeni
 * Adisyon" checks a changed table number against open bills and the department's tables, then
 * inserts the bill inside one write that checks the table again, and ends the dialog with
 * NewBillOpened. The three state buttons set the state and end with TableStateSet. A refusal
 * throws before done() is reached, so the dialog stays open.
 */
#include "pos/masaislem/tfmasaislem.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/screen.h"
#include "pos/billing/touchwrites.h"
#include "pos/fdm.h"
#include "pos/widgets/keypadbutton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using core::DataSetState;

using nvx::named;

namespace {

QPushButton *actionButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = named(new QPushButton(caption, parent), name);
    // Action buttons take no focus, so tapping one leaves the focus, and with it the keypad's
    // target edit, where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(32);
    return b;
}

} // namespace

TFMasaIslem::TFMasaIslem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FMasaIslem"));
    setWindowTitle(QStringLiteral("Masa İşlem"));
    setModal(true);
    build();
    // The table edit starts with the current table when FDM exists, and the keypad's target starts
    // as the persons edit.
    if (FDM)
        EMasaNo->setText(FDM->CurrentTable);
    m_focused = EKisiS;
}

void TFMasaIslem::build()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    LBaslik = named(new QLabel(QStringLiteral("İstediğiniz İşlemi Seçiniz"), this), "LBaslik");
    LBaslik->setAlignment(Qt::AlignCenter);
    v->addWidget(LBaslik);

    auto *body = new QHBoxLayout;
    auto *actions = new QVBoxLayout;
    BtnYeniAdisyon = actionButton(QStringLiteral("Yeni Adisyon"), "BtnYeniAdisyon", this);
    BtnMasaRezerv = actionButton(QStringLiteral("Masa Rezerv "), "BtnMasaRezerv", this);
    BtnMasaTemizle = actionButton(QStringLiteral("Masa Temizle"), "BtnMasaTemizle", this);
    BtnMasaKapat = actionButton(QStringLiteral("Masa Kapat   "), "BtnMasaKapat", this);
    for (QPushButton *b : {BtnYeniAdisyon, BtnMasaRezerv, BtnMasaTemizle, BtnMasaKapat})
        actions->addWidget(b);
    body->addLayout(actions);

    auto *right = new QVBoxLayout;
    auto *edits = new QGridLayout;
    EKisiS = named(new QLineEdit(this), "EKisiS");
    EMasaNo = named(new QLineEdit(this), "EMasaNo");
    edits->addWidget(named(new QLabel(QStringLiteral("Kişi"), this), "LKisi"), 0, 0);
    edits->addWidget(EKisiS, 0, 1);
    edits->addWidget(named(new QLabel(QStringLiteral("Masa"), this), "LMasa"), 1, 0);
    edits->addWidget(EMasaNo, 1, 1);
    // The filter watches both edits to learn which one the keypad should write into.
    for (QLineEdit *e : {EKisiS, EMasaNo})
        e->installEventFilter(this);
    right->addLayout(edits);

    // Listed column by column: 1 4 7 / 2 5 8 / 3 6 9, then 0 C AC on the last row.
    auto *pad = new QGridLayout;
    pad->setSpacing(2);
    const QStringList captions{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7"),
                               QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("8"),
                               QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("9"),
                               QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("AC")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *k = new pos::KeypadButton(captions.at(i), this);
        k->setObjectName(QStringLiteral("Key") + captions.at(i));
        k->setMinimumSize(32, 32);
        // The first nine keys go to row i % 3, column i / 3: i = 4 ("5") lands on row 1, column 1,
        // and i = 2 ("7") on row 2, column 0. The last three keys fill row 3, columns 0 to 2.
        if (i < 9)
            pad->addWidget(k, i % 3, i / 3);
        else
            pad->addWidget(k, 3, i - 9);
        // What reaches KeyTouched is the key's keyText().
        connect(k, &QPushButton::clicked, this, [this, k] { nvx::guarded([&] { KeyTouched(k->keyText()); }); });
        Keys << k;
    }
    right->addLayout(pad);
    body->addLayout(right);
    v->addLayout(body);

    BtnVazgec = actionButton(QStringLiteral("Vazgeç"), "BtnVazgec", this);
    v->addWidget(BtnVazgec);

    connect(BtnYeniAdisyon, &QPushButton::clicked, this, [this] { nvx::guarded([this] { NewBill(); }); });
    connect(BtnMasaRezerv, &QPushButton::clicked, this,
            [this] { nvx::guarded([this] { SetTableStateAndClose(TFDM::tsReserved); }); });
    connect(BtnMasaTemizle, &QPushButton::clicked, this,
            [this] { nvx::guarded([this] { SetTableStateAndClose(TFDM::tsFree); }); });
    connect(BtnMasaKapat, &QPushButton::clicked, this,
            [this] { nvx::guarded([this] { SetTableStateAndClose(TFDM::tsClosed); }); });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMasaIslem::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The dialog is centred after the base show and then gives the focus back to the last target
    // edit; the QPointer becomes null if that edit is deleted.
    nvx::centreOnScreen(this);
    if (m_focused)
        m_focused->setFocus();
}

bool TFMasaIslem::eventFilter(QObject *watched, QEvent *e)
{
    // Only a focus arriving on one of the two edits changes the target. The event is always passed
    // on to the base class and never swallowed.
    if (e->type() == QEvent::FocusIn && (watched == EKisiS || watched == EMasaNo))
        m_focused = static_cast<QLineEdit *>(watched);
    return QDialog::eventFilter(watched, e);
}

void TFMasaIslem::KeyTouched(const QString &caption)
{
    if (!m_focused)
        return;
    // "C" and "AC" both clear the whole edit. Any other caption is appended, so touching 1 and
    // then 2 gives "12".
    if (caption == QStringLiteral("C") || caption == QStringLiteral("AC"))
        m_focused->clear();
    else
        m_focused->setText(m_focused->text() + caption);
}

int TFMasaIslem::Persons() const
{
    bool ok = false;
    const int n = EKisiS->text().toInt(&ok);
    // Text that is not a whole number counts as one person: "" or "x" gives 1, "3" gives 3, and
    // "0" is kept as 0.
    return ok ? n : 1;
}

// Each failed check throws and ends the action. A table that already carries an open bill is
// refused as taken, and a table with no MASALAR row in the current department is refused with its
// own text.
void TFMasaIslem::checkTypedTable(const QString &table) const
{
    const QString openBill = QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE ") + FDM->OpenBillsFilter()
        + QStringLiteral(" AND MASANO=") + SqlQuote(table);
    const RecordCheck bill = CheckRecord(openBill);
    if (bill == RecordCheck::Failed)
        nvx::abortSilently(); // the query's error has been reported
    if (bill == RecordCheck::Found)
        nvx::refuse(tableTakenText(table));
    const QString defined = QStringLiteral("SELECT MASANO FROM MASALAR WHERE MASALAR.MASANO=") + SqlQuote(table)
        + QStringLiteral(" AND DEPART =") + SqlQuote(FDM->DepartmentCode);
    if (!OpenRapor(defined))
        nvx::refuse(table + QStringLiteral(" Nolu Masa Bu Departmandan Tanımsız! Lütfen Başka Masa Seçiniz"));
}

QString TFMasaIslem::tableTakenText(const QString &table)
{
    return table + QStringLiteral(" Nolu Masa Dolu ! Lütfen Başka Masa Seçiniz");
}

void TFMasaIslem::insertBill(int persons)
{
    // The bills are reopened if they are closed. The new row carries the department, the table,
    // the persons, and the waiter as both waiter and authorised code.
    TDDSet *bills = FDM->tAdisyon;
    if (!bills->Active())
        FDM->ReopenBills();
    bills->Insert();
    try {
        bills->FieldByName(QStringLiteral("DEPKODU"))->setAsString(FDM->DepartmentCode);
        bills->FieldByName(QStringLiteral("MASANO"))->setAsString(FDM->CurrentTable);
        bills->FieldByName(QStringLiteral("KISI"))->setAsInteger(persons);
        bills->FieldByName(QStringLiteral("GARSONKODU"))->setAsString(FDM->WaiterCode);
        bills->FieldByName(QStringLiteral("YETKILIKODU"))->setAsString(FDM->WaiterCode);
        // The table checked and the bill stored in one write: of two stations that touched the
        // same free table, the second finds the first one's bill.
        pos::TouchWrites writes;
        if (FDM->TableHasOpenBill(FDM->DepartmentCode, FDM->CurrentTable))
            nvx::refuse(tableTakenText(FDM->CurrentTable));
        bills->Post();
    } catch (...) {
        if (bills->State() == DataSetState::Insert)
            bills->Cancel();
        throw;
    }
}

void TFMasaIslem::NewBill()
{
    const QString table = EMasaNo->text();
    // The typed table is checked only when it differs from the current one, which came from
    // touching the table list. It becomes the current table only after the check passes, so a
    // refusal leaves CurrentTable unchanged.
    if (table != FDM->CurrentTable) {
        checkTypedTable(table);
        FDM->CurrentTable = table;
    }
    insertBill(Persons());
    done(NewBillOpened);
}

void TFMasaIslem::SetTableStateAndClose(int state)
{
    // Only the state is passed; a table number typed into the edit is not used here.
    FDM->SetTableState(state);
    done(TableStateSet);
}
