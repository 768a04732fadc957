// TFRehber: the contacts' table, menu and commands.
#include "stdforms/rehber/tfrehber.h"

#include "core/dataset/ddset.h"
#include "core/dbcontrols/choices.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridview.h"
#include "core/reportrunners/reportrunners.h"
#include "core/script/eventtable.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "stdforms/rehber/rehbertexts.h"
#include "stdforms/sms/tfsendsms.h"
#include "stdforms/widgets/recordfields.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

using core::FieldKind;
namespace rehber = stdforms::rehber;

// The menu is built in the constructor, so MCari exists before FormShow uses it.
TFRehber::TFRehber(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FRehber"));
    setWindowTitle(QStringLiteral("Rehber"));
    tDBG->eTableName = QStringLiteral("REHBER");
    tDBG->eOrder = QStringLiteral("ADISOYADI");
    declareFields();
    buildRecordPage();
    buildMenu();
    script::setEvent(SpeedButton1, QStringLiteral("OnClick"), [this] { SpeedButton1Click(); });
}

// Each entry gives name, kind, size and caption; OzelKod1 and OzelKod2 have no caption.
void TFRehber::declareFields()
{
    // YAZISMA holds "EMAIL": five characters, as the server's column.
    stdforms::DeclareFields(tDBG, {
        {"COUNTER", FieldKind::AutoInc, 0, QStringLiteral("Counter")},
        {"ADISOYADI", FieldKind::String, 50, QStringLiteral("Adı Soyadı")},
        {"DYERI", FieldKind::String, 15, QStringLiteral("D.Yeri")},
        {"BABAADI", FieldKind::String, 15, QStringLiteral("Baba Adı")},
        {"DTARIHI", FieldKind::DateTime, 0, QStringLiteral("D. Tarihi")},
        {"CINSIYETI", FieldKind::String, 1, QStringLiteral("Cins.")},
        {"YAZISMA", FieldKind::String, 5, QStringLiteral("Yazış Adr.")},
        {"NOT", FieldKind::String, 1500, QStringLiteral("Notlar")},
        {"FIRMA", FieldKind::String, 100, QStringLiteral("Firma")},
        {"ISADRES", FieldKind::String, 55, QStringLiteral("İş Adresi")},
        {"ISADRES2", FieldKind::String, 40, QStringLiteral("İş Adresi")},
        {"ISADRES3", FieldKind::String, 40, QStringLiteral("İş Adresi 2")},
        {"ISPKODU", FieldKind::String, 7, QStringLiteral("İş PKodu")},
        {"VD", FieldKind::String, 25, QStringLiteral("Vergi D")},
        {"VDNO", FieldKind::String, 15, QStringLiteral("VD No")},
        {"EMAIL", FieldKind::String, 50, QStringLiteral("E Mail")},
        {"ISTEL", FieldKind::String, 14, QStringLiteral("İş Tel")},
        {"ISTEL2", FieldKind::String, 14, QStringLiteral("İş Tel 2")},
        {"ISTEL3", FieldKind::String, 14, QStringLiteral("İş Tel 3")},
        {"ISFAXNO", FieldKind::String, 14, QStringLiteral("İş Fax No")},
        {"CEPTEL", FieldKind::String, 14, QStringLiteral("Cep Tel")},
        {"EVADRES", FieldKind::String, 40, QStringLiteral("Ev Adresi")},
        {"EVADRES2", FieldKind::String, 40, QStringLiteral("Ev Adresi 2")},
        {"EVADRES3", FieldKind::String, 40, QStringLiteral("Ev Adresi 3")},
        {"EVPKODU", FieldKind::String, 7, QStringLiteral("Ev P.Kodu")},
        {"EVTEL", FieldKind::String, 14, QStringLiteral("Ev Tel")},
        {"EVFAX", FieldKind::String, 14, QStringLiteral("Ev Fax")},
        {"GRUBU", FieldKind::String, 10, QStringLiteral("Grubu")},
        {"GOREVI", FieldKind::String, 15, QStringLiteral("Görevi")},
        {"ARACTEL", FieldKind::String, 14, QStringLiteral("Araç Tel")},
        {"NOTLAR", FieldKind::String, 255, QStringLiteral("Notlar 2")},
        {"WEB", FieldKind::String, 100, QStringLiteral("Web Adresi")},
        {"OzelKod1", FieldKind::String, 15},
        {"OzelKod2", FieldKind::String, 15},
    });
}

void TFRehber::buildMenu()
{
    // Each item is an action, named and added to the given menu, whose click reaches the member
    // handler through the script event table. The pointer to member lets one lambda serve every
    // command.
    const auto item = [this](QWidget *menu, const char *name, const QString &caption, void (TFRehber::*handler)()) {
        auto *a = new QAction(caption, menu);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        script::setEvent(a, QStringLiteral("OnClick"), [this, handler] { (this->*handler)(); });
        return a;
    };
    // The three print commands sit in the submenu. SMS, import and e-mail sit on StdMenu with F2,
    // F3 and F4.
    N1AdresYazdr1 = StdMenu->addMenu(QStringLiteral("&1 Adres Yazdır"));
    N1AdresYazdr1->setObjectName(QStringLiteral("N1AdresYazdr1"));
    ekEtiketBas1 = item(N1AdresYazdr1, "ekEtiketBas1", QStringLiteral("Etiket Bas"), &TFRehber::ekEtiketBas1Click);
    KkZarfBas1 = item(N1AdresYazdr1, "KkZarfBas1", QStringLiteral("Küçük Zarf Bas"), &TFRehber::KkZarfBas1Click);
    BykZarfBas1 = item(N1AdresYazdr1, "BykZarfBas1", QStringLiteral("Büyük Zarf Bas"), &TFRehber::BykZarfBas1Click);
    F2SMSGnder1 = item(StdMenu, "F2SMSGnder1", QStringLiteral("F2 SMS Gönder"), &TFRehber::F2SMSGnder1Click);
    F2SMSGnder1->setShortcut(Qt::Key_F2);
    MCari = item(StdMenu, "MCari", QStringLiteral("F3 Cari Kartları Ekle"), &TFRehber::MCariClick);
    MCari->setShortcut(Qt::Key_F3);
    F4EMailAt1 = item(StdMenu, "F4EMailAt1", QStringLiteral("F4 EMail At"), &TFRehber::F4EMailAt1Click);
    F4EMailAt1->setShortcut(Qt::Key_F4);
}

void TFRehber::FormShow()
{
    // The import of accounts is offered only when ProgramModule is not 1.
    MCari->setVisible(ProgramModule != 1);
    // The choice lists are read from the files beside the program each time the form is shown,
    // before the base's step. A file that cannot be read is recreated from the design items.
    DBGrup->Properties()->setItems(
        rehber::LoadChoiceFile(nvx::programPath(rehber::GroupFile), rehber::GroupItems()));
    DBCins->Properties()->setItems(
        rehber::LoadChoiceFile(nvx::programPath(rehber::GenderFile), rehber::GenderItems()));
    TFStdDev::FormShow();
}

// Edits made in the editor apply from the next showing; the list is read again at once all the same.
void TFRehber::SpeedButton1Click()
{
    const QString path = nvx::programPath(rehber::GroupFile);
    OpenInNotepad(path);
    QStringList items;
    // When the file cannot be read, the list keeps its items.
    if (rehber::ReadChoiceFile(path, items))
        DBGrup->Properties()->setItems(items);
}

void TFRehber::MCariClick()
{
    if (!AskYesNo(QStringLiteral("Rehberde Olmayan Cari Kartlar Eklenecektir; Emin misiniz ?")))
        return;
    // The list's data set is closed before the insert and read again by ListRefresh after it.
    TDDSet *list = ListDataSet();
    list->Close();
    RunSQL(rehber::ImportAccountsSql);
    ListRefresh();
}

// Returns the row numbers of the grid's selection, largest first: 2, 0, 5 gives 5, 2, 0.
QList<int> TFRehber::SelectedRowsLastFirst() const
{
    QList<int> rows = DBG->selectedRowNumbers();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

void TFRehber::F4EMailAt1Click()
{
    TDDSet *list = listData();
    // Nothing is opened while the list is closed.
    if (!list->Active())
        return;
    QStringList addresses;
    for (int row : SelectedRowsLastFirst()) {
        // Grid rows count from 0 and record numbers from 1, so row 0 is record 1. The loop moves
        // the current record and leaves it on the lowest selected row.
        list->setRecNo(row + 1);
        // Empty addresses are collected here and dropped by MailtoLink. The link lists the
        // addresses in last-first order.
        addresses << list->FieldByName(QStringLiteral("EMAIL"))->AsString();
    }
    // The built link is opened through the platform launcher.
    nvx::launcher().openDocument(rehber::MailtoLink(addresses));
}

void TFRehber::F2SMSGnder1Click()
{
    // The question states the count of selected rows. On yes, a TFSendSMS is run modally, and the
    // unique_ptr deletes it when RunModal returns.
    if (!AskYesNo(QString::number(DBG->selectedRowCount())
                  + QStringLiteral(" Adet Seçili Kayıda SMS Gönderilecektir. Emin misiniz ? ")))
        return;
    std::unique_ptr<TFSendSMS> sms(new TFSendSMS);
    core::RunModal(sms.get());
}

// Shared by the three print commands. After a yes, the design name gets ".FR3" added ("KZarf"
// gives "KZarf.FR3") and the report runs over the list's data.
void TFRehber::printOverList(const QString &question, const QString &design)
{
    if (!AskYesNo(question))
        return;
    RunFr3RecordReport(design + QStringLiteral(".FR3"), listData(), nullptr, nullptr, nullptr, nullptr, nullptr, false);
}

void TFRehber::ekEtiketBas1Click()
{
    printOverList(QStringLiteral("Listedeki Kayıtlara Etiket Basılacaktır ; Onaylar mısınız ?"), QStringLiteral("Etiket"));
}

void TFRehber::KkZarfBas1Click()
{
    printOverList(QStringLiteral("Listedeki Kayıtlara Küçük Zarf Basılacaktır ; Onaylar mısınız ?"),
                  QStringLiteral("KZarf"));
}

void TFRehber::BykZarfBas1Click()
{
    printOverList(QStringLiteral("Listedeki Kayıtlara Büyük Zarf Basılacaktır ; Onaylar mısınız ?"),
                  QStringLiteral("BZarf"));
}
