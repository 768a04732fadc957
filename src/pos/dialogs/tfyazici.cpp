/*
 * Edits which printers a department uses for bills, invoices and four order places, stored as
 * settings under Section(). On the first show it loads the departments into DBDepart, fills the
 * six editable printer lists with either the raw printer choice dialog's names or the system's
 * printers, depending on the raw output setting, and shows the stored printers of the current
 * department. Choosing another department moves tDept to that row and reloads its stored printers.
 * Saving writes the six texts with SetParam under keys built from the department's KODU, then
 * accepts.
 */
#include "pos/dialogs/tfyazici.h"

#include "pos/billing/printersettings.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/textreport/print/tfdoscikti.h"
#include "platform/dialogs.h"
#include "platform/print/printers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kRawOutputSection = QStringLiteral("Printer");
const QString kRawOutputKey = QStringLiteral("Dos Çıktısı Kullan");

// The printer names of the raw printer choice dialog's list.
QStringList rawPrinterNames()
{
    // The choice dialog is built only to read its list: the names setPrinters puts into PCB from
    // the system printers are what the raw lists offer.
    core::TFDosCikti choice;
    choice.setPrinters(nvx::printerNames(), QString());
    QStringList names;
    for (int i = 0; i < choice.PCB->count(); ++i)
        names << choice.PCB->itemText(i);
    return names;
}

// The department's stored values of the keys, read as they are: a missing key stays missing.
QHash<QString, QString> storedValues(const QStringList &keys)
{
    QHash<QString, QString> values;
    // Without a database the hash is empty and every list stays blank.
    if (!FSDM || !FSDM->DB)
        return values;
    // ProgramCode and the section bind first, then one placeholder per key, so the six keys of a
    // department give IN (?,?,?,?,?,?).
    QVariantList binds{ProgramCode, TFYazici::Section()};
    QStringList marks;
    for (const QString &k : keys) {
        binds << k;
        marks << QStringLiteral("?");
    }
    const core::ResultSet rs = FSDM->DB->OpenQuery(
        QStringLiteral("SELECT KEYNAME, VALUESTR FROM CONFIG WHERE PROGNAME = ? AND SECTIONSTR = ? AND KEYNAME IN (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
        binds);
    // A stored KEYNAME matches a key without regard to case and is stored under the caller's
    // spelling, so stored.value(key) finds it.
    for (const core::Row &r : rs.rows)
        for (const QString &k : keys)
            if (k.compare(r.value(0).toString(), Qt::CaseInsensitive) == 0)
                values.insert(k, r.value(1).toString());
    return values;
}

} // namespace

TFYazici::TFYazici(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FYazici"));
    setWindowTitle(QStringLiteral("Yazıcı Ayarları"));

    tDept = new TDDSet(this);
    tDept->setObjectName(QStringLiteral("tDept"));
    tDept->eTableName = QStringLiteral("DEPART");

    DBDepart = new QComboBox(this);
    DBDepart->setObjectName(QStringLiteral("DBDepart"));
    connect(DBDepart, &QComboBox::currentIndexChanged, this, [this](int index) {
        // tDept records start at 1 and list rows at 0: list row 2 is record 3. Before the
        // departments are open, a change does nothing.
        if (index >= 0 && tDept->Active()) {
            tDept->setRecNo(index + 1);
            nvx::guarded([this] { ShowDepartmentPrinters(); });
        }
    });
    LCiktiTuru = new QLabel(this);
    LCiktiTuru->setObjectName(QStringLiteral("LCiktiTuru"));

    auto *orders = new QGroupBox(QStringLiteral("Siparisin Gönderildigi Yazici"), this);
    auto *orderForm = new QFormLayout(orders);
    orderForm->addRow(new QLabel(QStringLiteral("Hazirlanma Yeri (Ürün Kartindaki)"), orders));
    orderForm->addRow(QStringLiteral("I. Siparis Çiktisi Yazicisi "), CBYazici1 = printerList("CBYazici1"));
    orderForm->addRow(QStringLiteral("II. Siparis Çiktisi Yazicisi "), CBYazici2 = printerList("CBYazici2"));
    orderForm->addRow(QStringLiteral("III. Siparis Çiktisi Yazicisi "), CBYazici3 = printerList("CBYazici3"));
    orderForm->addRow(QStringLiteral("IV. Siparis Çiktisi Yazicisi "), CBYazici4 = printerList("CBYazici4"));

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Departman"), DBDepart);
    top->addRow(LCiktiTuru);
    auto *bills = new QFormLayout;
    bills->addRow(QStringLiteral("Adisyon Yazicisi"), CBAdisyonPrn = printerList("CBAdisyonPrn"));
    bills->addRow(QStringLiteral("Fatura Yazicisi"), CBFaturaPrn = printerList("CBFaturaPrn"));

    BtnPost = new QPushButton(QStringLiteral("&Kaydet"), this);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnExit = new QPushButton(QStringLiteral("&Çik"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    connect(BtnPost, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnPostClick(); }); });
    connect(BtnExit, &QPushButton::clicked, this, [this] { done(2); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnPost);
    buttons->addWidget(BtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(orders);
    layout->addLayout(bills);
    layout->addLayout(buttons);
}

QComboBox *TFYazici::printerList(const char *name)
{
    auto *cb = new QComboBox(this);
    cb->setObjectName(QString::fromLatin1(name));
    cb->setEditable(true); // a printer may be typed as well as chosen
    cb->setMinimumWidth(220);
    return cb;
}

QList<QComboBox *> TFYazici::printerLists() const
{
    // Four order places, then bill, then invoice; FormShow and BtnPostClick both walk the lists in
    // this order.
    return {CBYazici1, CBYazici2, CBYazici3, CBYazici4, CBAdisyonPrn, CBFaturaPrn};
}

QString TFYazici::Section()
{
    return QStringLiteral("Yazici Ayarlari");
}

QString TFYazici::BillPrinterKey(const QString &department)
{
    return pos::BillPrinterKey(department);
}

QString TFYazici::InvoicePrinterKey(const QString &department)
{
    // For department "1" this gives "1 Nolu Departman Fatura Yazıcısı"; the bill and order keys
    // come from the pos helpers.
    return department + QStringLiteral(" Nolu Departman Fatura Yazıcısı");
}

QString TFYazici::OrderPrinterKey(const QString &department, int place)
{
    return pos::GroupPrinterKey(department, place);
}

bool TFYazici::rawOutput()
{
    // A missing setting reads as "0", so only a stored value other than "0" turns raw output on.
    return GetParam(kRawOutputSection, kRawOutputKey, QStringLiteral("0")) != QLatin1String("0");
}

void TFYazici::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        nvx::guarded([this] { FormShow(); });
}

void TFYazici::FormShow()
{
    m_shown = true;
    tDept->Open();
    // Signals stay blocked while the list is rebuilt, so each clear and add does not load
    // printers; they are loaded once, at the end of FormShow.
    DBDepart->blockSignals(true);
    DBDepart->clear();
    // Each item shows ADI and carries KODU as data, in tDept's row order, so list row i is record
    // i+1.
    for (int row = 0; row < tDept->rowCount(); ++row)
        DBDepart->addItem(tDept->valueAt(row, tDept->FieldByName(QStringLiteral("ADI"))->Index()).toString(),
                          tDept->valueAt(row, tDept->FieldByName(QStringLiteral("KODU"))->Index()));
    // The list's current row is the department saved; it is shown as chosen.
    DBDepart->setCurrentIndex(tDept->IsEmpty() ? -1 : tDept->RecNo() - 1);
    DBDepart->blockSignals(false);

    const bool raw = rawOutput();
    LCiktiTuru->setText(raw ? QStringLiteral("Dos Çıktı Modu") : QStringLiteral("Windows Çıktı Modu"));
    const QStringList printers = raw ? rawPrinterNames() : nvx::printerNames();
    for (QComboBox *cb : printerLists()) {
        cb->clear();
        cb->addItems(printers);
        // Each list starts with no choice and blank text, so a department with nothing stored
        // shows empty rather than the first printer.
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
    }
    ShowDepartmentPrinters();
}

void TFYazici::ShowDepartmentPrinters()
{
    // No department, so no keys to read.
    if (!tDept->Active() || tDept->IsEmpty())
        return;
    const QString k = tDept->FieldByName(QStringLiteral("KODU"))->AsString();
    const QList<QPair<QComboBox *, QString>> lists{
        {CBYazici1, OrderPrinterKey(k, 1)}, {CBYazici2, OrderPrinterKey(k, 2)},   {CBYazici3, OrderPrinterKey(k, 3)},
        {CBYazici4, OrderPrinterKey(k, 4)}, {CBAdisyonPrn, BillPrinterKey(k)}, {CBFaturaPrn, InvoicePrinterKey(k)}};
    QStringList keys;
    for (const auto &l : lists)
        keys << l.second;
    // The six keys are read in one query rather than one per list.
    const QHash<QString, QString> stored = storedValues(keys);
    for (const auto &[cb, key] : lists) {
        const QString printer = stored.value(key);
        // A printer the spooler does not list (a raw queue, another station's) is offered too.
        if (!printer.isEmpty() && cb->findText(printer) < 0)
            cb->addItem(printer);
        // findText runs after the possible addItem, so a stored printer always finds its row; an
        // empty value clears the choice, and setEditText then shows the stored text exactly.
        cb->setCurrentIndex(printer.isEmpty() ? -1 : cb->findText(printer));
        cb->setEditText(printer);
    }
}

void TFYazici::BtnPostClick()
{
    ShowInfo(rawOutput() ? QStringLiteral("Çalışma Paremetrelerine Göre Dos Çıktısı Kullanılacaktır")
                         : QStringLiteral("Çalışma Paremetrelerine Göre Windows Çıktısı Kullanılacaktır"));
    if (!AskYesNo(QStringLiteral("Yazıcı Ayarları Çalışma Parametrelerine Aktarılacaktır, Emin misiniz ?")))
        return;
    // Without a department no keys can be built, so the save stops here.
    if (!tDept->Active() || tDept->IsEmpty())
        nvx::abortSilently();
    const QString k = tDept->FieldByName(QStringLiteral("KODU"))->AsString();
    // The text of an editable combo is what is typed, so a printer typed by hand is saved as
    // typed, and an empty text saves an empty value.
    SetParam(Section(), BillPrinterKey(k), CBAdisyonPrn->currentText());
    SetParam(Section(), InvoicePrinterKey(k), CBFaturaPrn->currentText());
    const QList<QComboBox *> orders{CBYazici1, CBYazici2, CBYazici3, CBYazici4};
    for (int place = 1; place <= 4; ++place)
        SetParam(Section(), OrderPrinterKey(k, place), orders.at(place - 1)->currentText());
    // The lists are blanked once the six values are written.
    for (QComboBox *cb : printerLists())
        cb->setEditText(QString());
    ShowInfo(QStringLiteral("Yazıcı Ayarları Çalışma Parametrelerine Kaydedilmiştir. Lütfen Konfig den kontrol ediniz."));
    accept();
}

void TFYazici::done(int result)
{
    // Departments close before the base class ends the dialog.
    tDept->Close();
    QDialog::done(result);
}
