/*
 * Login dialog of the touch POS: the department and waiter are each chosen with a code edit paired
 * with a LookupCombo, and the password is typed on an on-screen keypad. The first show sizes the
 * dialog, opens the waiter and department datasets and clears the current department. On OK, both
 * choices are required and the waiter's password is checked. The department and waiter are then
 * stored on FDM and the bills are reopened. Cancel or Esc asks before ending the program, and
 * every close shuts the waiter dataset.
 */
#include "pos/tslogin/tftslogin.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/login/passwordhash.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "pos/fdm.h"
#include "pos/mainform/mainformkeys.h"
#include "pos/mainform/settingvalues.h"
#include "pos/mainform/tfmain.h"
#include "pos/tslogin/lookupcombo.h"
#include "pos/widgets/keypadbutton.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pos::mainkeys;

namespace {

QPixmap loginPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A light green disc with a darker green outline, and a pink disc of half the size in its
    // centre, on a transparent square.
    p.setBrush(QColor(213, 253, 193));
    p.setPen(QPen(QColor(60, 120, 60), 2));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setBrush(QColor(252, 197, 205));
    p.drawEllipse(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
    return pm;
}

template <typename Fn>
void onClick(QPushButton *b, Fn fn)
{
    // The button is the connection's context, so the handler goes away with the button; fn runs
    // under nvx::guarded.
    QObject::connect(b, &QPushButton::clicked, b, [fn] { nvx::guarded(fn); });
}

} // namespace

TFTSLogin::TFTSLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FTSLogin"));
    setWindowTitle(QStringLiteral("Sisteme Giris"));
    setModal(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    auto *head = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(loginPicture(20));
    LBaslik = new QLabel(QStringLiteral("Moravin Kablosuz POS Sistemi"), this);
    LBaslik->setObjectName(QStringLiteral("LBaslik"));
    LBaslik->setMinimumWidth(20);
    head->setSpacing(3);
    head->addWidget(Image1);
    head->addWidget(LBaslik, 1);
    v->addLayout(head);

    // Each row holds a code edit at most 60 px wide and a combo that takes the rest of the row.
    const auto codeRow = [this, v](QLineEdit *&edit, pos::LookupCombo *&list, const char *editName,
                                   const char *listName, const QString &hint) {
        auto *row = new QHBoxLayout;
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setPlaceholderText(hint);
        edit->setMaximumWidth(60);
        list = new pos::LookupCombo(this);
        list->setObjectName(QLatin1String(listName));
        row->addWidget(edit);
        row->addWidget(list, 1);
        v->addLayout(row);
    };
    codeRow(EDepKodu, DBDepKodu, "EDepKodu", "DBDepKodu", QStringLiteral("Dep."));
    codeRow(EGarsonKodu, DBGarsonKodu, "EGarsonKodu", "DBGarsonKodu", QStringLiteral("Garson"));
    ESifre = new QLineEdit(this);
    ESifre->setObjectName(QStringLiteral("ESifre"));
    ESifre->setEchoMode(QLineEdit::Password);
    ESifre->setPlaceholderText(QStringLiteral("Şifre"));
    v->addWidget(ESifre);
    v->addWidget(createKeypad(), 1);

    auto *buttons = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("&Tamam"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {BtnOk, BitBtn2}) {
        b->setMinimumHeight(30);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    // The lookups are wired only when FDM exists.
    if (FDM) {
        DBDepKodu->setLookup(FDM->tDepart, QStringLiteral("KODU"), QStringLiteral("ADI"));
        DBGarsonKodu->setLookup(FDM->tGarson, QStringLiteral("GKODU"), QStringLiteral("GADI"));
    }
    // Typing a code shows the matching row; picking a row writes its key into the edit. That
    // edit's textChanged then calls setKeyValue with the same key, which blocks the combo's
    // signals, so the pair does not loop.
    connect(EDepKodu, &QLineEdit::textChanged, DBDepKodu, &pos::LookupCombo::setKeyValue);
    connect(DBDepKodu, &pos::LookupCombo::keyChosen, EDepKodu, &QLineEdit::setText);
    connect(EGarsonKodu, &QLineEdit::textChanged, DBGarsonKodu, &pos::LookupCombo::setKeyValue);
    connect(DBGarsonKodu, &pos::LookupCombo::keyChosen, EGarsonKodu, &QLineEdit::setText);
    // With no size constraint, applySize can set any size without the layout overriding it.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    TFMain::CompactButtons(this);
    EDepKodu->setMinimumWidth(24);
    EGarsonKodu->setMinimumWidth(24);
    onClick(BtnOk, [this] { BtnOkClick(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
}

QWidget *TFTSLogin::createKeypad()
{
    auto *pad = new QWidget(this);
    auto *g = new QGridLayout(pad);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    // Columns 1-4-7, 2-5-8, 3-6-9; then 0 and "Sil".
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Grid row r, column c holds digit 1 + 3r + c: row 1, column 2 gives 1 + 3 + 2 = 6.
            auto *k = new pos::KeypadButton(QString::number(1 + row * 3 + column), pad, pos::KeypadButton::Action::Append);
            k->setObjectName(QStringLiteral("Btn%1").arg(k->text()));
            g->addWidget(k, row, column);
            Digits << k;
        }
    }
    auto *zero = new pos::KeypadButton(QStringLiteral("0"), pad, pos::KeypadButton::Action::Append);
    zero->setObjectName(QStringLiteral("Btn0"));
    // The 0 key spans columns 0 and 1 of the fourth row, beside Sil in column 2.
    g->addWidget(zero, 3, 0, 1, 2);
    Digits << zero;
    BtnSil = new pos::KeypadButton(QStringLiteral("Sil"), pad, pos::KeypadButton::Action::Clear);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    g->addWidget(BtnSil, 3, 2);
    for (int r = 0; r < 4; ++r)
        g->setRowStretch(r, 1);
    for (pos::KeypadButton *k : std::as_const(Digits))
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    BtnSil->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return pad;
}

void TFTSLogin::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // FormShow runs only on the first show; m_shown is set before it, so a FormShow that fails is
    // not run again on the next show.
    if (m_shown)
        return;
    m_shown = true;
    nvx::guarded([this] { FormShow(); });
}

void TFTSLogin::applySize()
{
    resize(pos::wholeSetting(SecGorunumTr, KeyWidth, 250, 1), pos::wholeSetting(SecGorunumTr, KeyHeight, 300, 1));
    resize(pos::wholeSetting(SecEkran, KeyWidth, 240, 1), pos::wholeSetting(SecEkran, KeyHeight, 275, 1));
    QFont f = font();
    // The font size comes from the setting, 9 points by default; the dialog is centred only after
    // it has been sized.
    f.setPointSize(pos::wholeSetting(SecGorunumTr, KeyFontSize, 9, 1));
    setFont(f);
    nvx::centreOnScreen(this);
}

void TFTSLogin::FormShow()
{
    applySize();
    ESifre->clear();
    FDM->tGarson->Open();
    // The department dataset is closed before its query is replaced by the configured one.
    FDM->tDepart->Close();
    FDM->tDepart->CommandText = GetParam(SecLogin, KeyShownDepartments, DefLoginDepartments);
    // Opened under guarded, so a failing department query leaves the dialog usable with an empty
    // department list.
    nvx::guarded([] { FDM->tDepart->Open(); });
    DBDepKodu->reload();
    DBGarsonKodu->reload();
    // No department is current until a login succeeds.
    FDM->DepartmentCode.clear();
    EDepKodu->setFocus();
}

void TFTSLogin::keyPressEvent(QKeyEvent *e)
{
    // Enter in a field moves to the next field; on a button, the dialog's own handling presses it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFTSLogin::checkWaiterPassword()
{
    TDDSet *waiters = FDM->tGarson;
    // The waiter is found by the key chosen in the combo, and that row's stored password is read.
    waiters->Locate(QStringLiteral("GKODU"), DBGarsonKodu->keyValue());
    const QString stored = waiters->FieldByName(QStringLiteral("GSIFRE"))->AsString();
    // A waiter with no stored password logs in without one.
    if (stored.isEmpty())
        return;
    QString upgraded;
    if (!core::VerifyPassword(ESifre->text(), stored, &upgraded)) {
        ESifre->clear();
        ESifre->setFocus();
        // The refusal is thrown, so the lines below run only when the password matched.
        nvx::refuse(QStringLiteral("Şifreniz Hatalı"));
    }
    if (!upgraded.isEmpty()) {
        // A plain password left by an older database is replaced by its hash once it matched.
        FSDM->DB->ExecSQL(QStringLiteral("UPDATE GARSON SET GSIFRE=? WHERE GKODU=?"),
                          {upgraded, DBGarsonKodu->keyValue()});
        // Reopening and locating again leaves the waiter dataset holding the hash, with the same
        // waiter current.
        waiters->Close();
        waiters->Open();
        waiters->Locate(QStringLiteral("GKODU"), DBGarsonKodu->keyValue());
    }
}

void TFTSLogin::BtnOkClick()
{
    if (!DBDepKodu->hasValue())
        nvx::refuse(QStringLiteral("Departmanı Seçiniz"));
    if (!DBGarsonKodu->hasValue())
        nvx::refuse(QStringLiteral("Garsonu Seçiniz"));
    checkWaiterPassword();

    // A bill left in edit or insert is cancelled before the new department and waiter are set.
    TDDSet *bills = FDM->tAdisyon;
    if (bills->Active() && (bills->State() == core::DataSetState::Edit || bills->State() == core::DataSetState::Insert))
        bills->Cancel();

    FDM->DepartmentCode = DBDepKodu->keyValue();
    // The names are the texts shown in the combos for the chosen rows.
    FDM->DepartmentName = DBDepKodu->currentText();
    FDM->WaiterCode = DBGarsonKodu->keyValue();
    FDM->WaiterName = DBGarsonKodu->currentText();
    // The bills are reopened after the department and waiter are stored on FDM, before the dialog
    // is accepted.
    FDM->ReopenBills();
    accept();
}

void TFTSLogin::BitBtn2Click()
{
    // Answering no keeps the login dialog open.
    if (!AskYesNo(QStringLiteral("Program Kapanacaktır ; Emin misiniz ?")))
        return;
    core::TerminateApplication();
    QDialog::reject();
}

void TFTSLogin::reject()
{
    // Esc is the cancel button: the same question decides.
    nvx::guarded([this] { BitBtn2Click(); });
}

void TFTSLogin::ClearPassword()
{
    ESifre->clear();
}

void TFTSLogin::done(int result)
{
    // Each way of closing the dialog, accept or reject, closes the waiter dataset.
    if (FDM)
        FDM->tGarson->Close();
    QDialog::done(result);
}
