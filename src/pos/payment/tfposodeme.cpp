// TFPosOdeme: components, datasets and the showing of the bill. Sized for a touch screen: the
// tender buttons, lists and confirmation are large targets in a narrow borderless column.
#include "pos/payment/tfposodeme.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "platform/dialogs.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"
#include "pos/fdm.h"
#include "pos/payment/payment.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Minimum height in pixels of every button and edit built here; touchList uses twice it as a
// list's minimum height.
constexpr int kTouchHeight = 48;
// The dialog's fixed width in pixels, set at the end of buildComponents.
constexpr int kWidth = 240;

QPushButton *touchButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(kTouchHeight);
    // With no focus policy, a touch on a button leaves keyboard focus where it was, such as in an
    // amount edit being typed into.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QListWidget *touchList(const char *name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Four rows where the screen has room (its size hint), at least two on a small screen.
    l->setMinimumHeight(2 * kTouchHeight);
    // Each row is kept at least 40 px high so a finger can pick it.
    l->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 40px; }"));
    return l;
}

} // namespace

// Datasets are made before the widgets, and the handlers are connected last because they need
// every widget to exist.
TFPosOdeme::TFPosOdeme(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FPosOdeme"));
    setWindowTitle(QStringLiteral("Ödeme"));
    createDataSets();
    buildComponents();
    connectHandlers();
}

TFPosOdeme::~TFPosOdeme()
{
    // FormClose returns early once it has run, so a dialog already closed by done() does not close
    // its datasets a second time here.
    FormClose();
}

void TFPosOdeme::createDataSets()
{
    // Each dataset is a child of the dialog and is deleted with it; it gets the database
    // connection only when FSDM exists.
    auto make = [this](const char *name) {
        auto *ds = new TDDSet(this);
        ds->setObjectName(QString::fromLatin1(name));
        if (FSDM)
            ds->setConnection(FSDM->DB);
        return ds;
    };
    tFolyo = make("tFolyo");
    tFolyo->CommandText = QStringLiteral(
        "SELECT  MADI1,LEFT(ODANO,5) AS ODANO,KNO FROM [CIN] WHERE ODANO NOT LIKE 'G%' ORDER BY ODANO");
    tFolyo->eNotClrCT = true;
    tMust = make("tMust");
    tMust->eTableName = QStringLiteral("MUSTERI");
    tMustIsl = make("tMustIsl");
    tMustIsl->eTableName = QStringLiteral("MUSTISL");
    tMustIsl->eFilter = QStringLiteral("KODU=:KODU");
    tMustIsl->eOrder = QStringLiteral("TARIH");
    // The account lines are filtered by KODU of tMust's current row.
    tMustIsl->setMasterSource(tMust, QStringLiteral("KODU"));
    // Nothing in the dialog shows a customer's account lines: they are not read at a payment.
    // Opened by a design or script, they follow the customer list's current row.
    tMustIsl->FetchOnDemand = true;
    // A new account line starts with today's date in TARIH.
    tMustIsl->OnNewRecord = [](core::DataSet &ds) {
        ds.FieldByName(QStringLiteral("TARIH"))->setAsDateTime(nvx::wallClock(QDate::currentDate()));
    };
}

QLineEdit *TFPosOdeme::amountEdit(const char *name, const QString &field)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumHeight(kTouchHeight);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited comes only from the user's typing, not from setText, so showBill writing the bill
    // into the edit is never sent back as an edit.
    connect(e, &QLineEdit::textEdited, this, [this, field](const QString &text) {
        nvx::guarded([&] { amountEdited(field, text); });
    });
    // Leaving the edit shows the bill's stored value again, which also replaces text that did not
    // parse.
    connect(e, &QLineEdit::editingFinished, this, [this] { nvx::guarded([&] { showBill(); }); });
    return e;
}

void TFPosOdeme::buildComponents()
{
    QFont big = font();
    big.setPointSize(big.pointSize() + 4);
    // The font is set on the dialog, so every child built below inherits the larger size.
    setFont(big);

    BtnNakit = touchButton(QStringLiteral("Nakit"), "BtnNakit", this);
    BtnKK = touchButton(QStringLiteral("K.Kartı"), "BtnKK", this);
    BtnBilet = touchButton(QStringLiteral("Bilet"), "BtnBilet", this);
    BtnKredi = touchButton(QStringLiteral("Kredi"), "BtnKredi", this);
    DBEONAKIT = amountEdit("DBEONAKIT", QStringLiteral("ONAKIT"));
    DBEOKK = amountEdit("DBEOKK", QStringLiteral("OKK"));
    DBEOTICKET = amountEdit("DBEOTICKET", QStringLiteral("OTICKET"));
    DBEOACIK = amountEdit("DBEOACIK", QStringLiteral("OACIK"));
    auto *tenders = new QGridLayout;
    // Row i of the grid has the tender button in column 0 and its amount edit in column 1.
    const QList<QPair<QPushButton *, QLineEdit *>> rows = {
        {BtnNakit, DBEONAKIT}, {BtnKK, DBEOKK}, {BtnBilet, DBEOTICKET}, {BtnKredi, DBEOACIK}};
    for (int i = 0; i < rows.size(); ++i) {
        tenders->addWidget(rows[i].first, i, 0);
        tenders->addWidget(rows[i].second, i, 1);
    }

    DBLM = touchList("DBLM", this);
    DBLMF = touchList("DBLMF", this);

    LKartNo = new QLabel(QStringLiteral("Kart No"), this);
    LKartNo->setObjectName(QStringLiteral("LKartNo"));
    eKartNo = new QLineEdit(this);
    eKartNo->setObjectName(QStringLiteral("eKartNo"));
    eKartNo->setMinimumHeight(kTouchHeight);
    btnOdaBul = touchButton(QStringLiteral("Oda Bul"), "btnOdaBul", this);
    auto *card = new QHBoxLayout;
    card->addWidget(LKartNo);
    card->addWidget(eKartNo, 1);

    BtnOk = touchButton(QStringLiteral("&Ödeme Al"), "BtnOk", this);
    // As the default button, BtnOk is what Enter presses.
    BtnOk->setDefault(true);
    BitBtn2 = touchButton(QStringLiteral("&Vazgeç"), "BitBtn2", this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BtnOk);
    bottom->addWidget(BitBtn2);

    auto *root = new QVBoxLayout(this);
    root->addLayout(tenders);
    // Both lists are added with stretch 1; FormShow hides one of them, and showEvent then shrinks
    // the dialog to fit.
    root->addWidget(DBLM, 1);
    root->addWidget(DBLMF, 1);
    root->addLayout(card);
    root->addWidget(btnOdaBul);
    root->addLayout(bottom);
    setFixedWidth(kWidth);
}

void TFPosOdeme::connectHandlers()
{
    for (QPushButton *b : {BtnNakit, BtnKK, BtnBilet, BtnKredi})
        connect(b, &QPushButton::clicked, this, [this, b] { nvx::guarded([&] { TenderClick(b); }); });
    connect(btnOdaBul, &QPushButton::clicked, this, [this] { nvx::guarded([&] { btnOdaBulClick(); }); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { nvx::guarded([&] { BtnOkClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { nvx::guarded([&] { BitBtn2Click(); }); });
    // currentRowChanged also fires when showBill or fillList moves the row; accountChosen ignores
    // it then, because m_showing is set or the row is -1.
    for (QListWidget *l : {DBLM, DBLMF})
        connect(l, &QListWidget::currentRowChanged, this,
                [this, l](int row) { nvx::guarded([&] { accountChosen(l, row); }); });
    // Every change to the bill's record, position, data or state redraws the dialog through
    // stepBill; without FDM at construction none of these are connected.
    if (FDM) {
        TDDSet *bill = FDM->tAdisyon;
        for (auto signal : {&core::DataSet::recordChanged, &core::DataSet::currentChanged})
            connect(bill, signal, this, [this] { stepBill(); });
        connect(bill, &core::DataSet::dataReset, this, [this] { stepBill(); });
        connect(bill, &core::DataSet::stateChanged, this, [this] { stepBill(); });
    }
}

void TFPosOdeme::stepBill()
{
    // No redraw while a redraw or a write-back is running, before the first show, or after the
    // dialog closed.
    if (m_showing || !m_shown || m_closed)
        return;
    nvx::guarded([&] { showBill(); });
}

// An inactive dataset empties the list. Each item shows the fields in shown joined by two spaces
// and keeps the key field in Qt::UserRole; for the guests, ODANO 101 and MADI1 X give "101  X"
// with key KNO.
void TFPosOdeme::fillList(QListWidget *list, TDDSet *ds, const QString &key, const QStringList &shown)
{
    if (!ds->Active()) {
        list->clear();
        return;
    }
    QList<QPair<QString, QString>> entries; // text, key
    entries.reserve(ds->rowCount());
    for (int r = 0; r < ds->rowCount(); ++r) {
        QStringList parts;
        for (const QString &f : shown)
            parts << ds->valueAt(r, ds->FieldByName(f)->Index()).toString();
        entries.append({parts.join(QStringLiteral("  ")), ds->valueAt(r, ds->FieldByName(key)->Index()).toString()});
    }
    // The entries shown the last time: the items stay (and so does their measured layout), with
    // nothing chosen, as in a list filled anew.
    bool same = list->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = list->item(i)->text() == entries.at(i).first
            && list->item(i)->data(Qt::UserRole).toString() == entries.at(i).second;
    if (same) {
        // Clearing the row sends currentRowChanged(-1), which accountChosen ignores.
        list->setCurrentRow(-1);
        list->clearSelection();
        list->scrollToTop();
        return;
    }
    // Rebuilding keeps list rows in dataset row order, which showBill relies on when it maps a row
    // to a record number.
    list->clear();
    for (const auto &[text, code] : std::as_const(entries)) {
        auto *item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, code);
    }
}

void TFPosOdeme::showBill()
{
    // With no FDM or no open bill there is nothing to show, and the edits and lists keep what they
    // hold.
    if (!FDM || !FDM->tAdisyon->Active())
        return;
    // While set, the edits and lists changed below do not write back to the bill.
    m_showing = true;
    TDDSet *bill = FDM->tAdisyon;
    const QList<QPair<QLineEdit *, const char *>> edits = {
        {DBEONAKIT, "ONAKIT"}, {DBEOKK, "OKK"}, {DBEOTICKET, "OTICKET"}, {DBEOACIK, "OACIK"}};
    for (const auto &[edit, field] : edits) {
        // An edit the user is typing into keeps its text; every other edit shows the field with
        // two decimals.
        if (!edit->hasFocus() || !edit->isModified())
            edit->setText(nvx::formatNumber(bill->FieldByName(QString::fromLatin1(field))->AsFloat(), 2, false));
    }
    const QString account = bill->FieldByName(QStringLiteral("MUSTERIKODU"))->AsString();
    QListWidget *list = m_hotel ? DBLMF : DBLM;
    int row = -1;
    // The last row whose key equals the bill's MUSTERIKODU is chosen; with no match, or an empty
    // code, row stays -1 and nothing is selected.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == account)
            row = i;
    // The row is set only when it differs, so an unchanged bill sends no row signal.
    if (list->currentRow() != row)
        list->setCurrentRow(row);
    if (m_hotel && row >= 0)
        tFolyo->setRecNo(row + 1);
    m_showing = false;
}

QString TFPosOdeme::GuestRoom() const
{
    // A closed or empty guest list gives an empty room.
    if (!tFolyo->Active() || tFolyo->IsEmpty())
        return QString();
    return tFolyo->FieldByName(QStringLiteral("ODANO"))->AsString();
}
