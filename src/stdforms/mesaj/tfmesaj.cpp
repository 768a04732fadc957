// TFMesaj: the messages of the logged-in user and the save routine of its save button.
#include "stdforms/mesaj/tfmesaj.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/moravindb.h"
#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/memos.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/widgets/recordfields.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>

using core::FieldKind;

// tUser is built before declareFields because the lookup fields read from it, and it shares tDBG's
// connection. The fields are declared before the grid columns and pages that name them.
TFMesaj::TFMesaj(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FMesaj"));
    setWindowTitle(QStringLiteral("Mesaj Listesi"));
    tUser = new TDDSet(this);
    tUser->setObjectName(QStringLiteral("tUser"));
    tUser->setConnection(tDBG->Connection());
    tUser->eTableName = QStringLiteral("USER");
    tUser->eColumns = QStringLiteral("KODU,ADI"); // no password hashes in memory
    tUser->eOrder = QStringLiteral("KODU");
    dsUser = new core::DataSource(this, tUser);
    dsUser->setObjectName(QStringLiteral("dsUser"));

    tDBG->eTableName = QStringLiteral("MESAJ");
    tDBG->eOrder = QStringLiteral("TARIH DESC");
    declareFields();
    DBG->setColumns(stdforms::ColumnsNamed({"TARIH", "GONDEREN", "ALANKODU", "MESAJ", "OKUNDU"}));
    buildListPage();
    buildRecordPage();

    // New rows get their defaults here, and the "show read" box refilters the list; both go
    // through the script event table.
    script::setEvent(tDBG, QStringLiteral("OnNewRecord"), [this] { tDBGNewRecord(); });
    script::setEvent(CBHEPSI, QStringLiteral("OnClick"), [this] { CBHepsiClick(); });
}

void TFMesaj::declareFields()
{
    stdforms::DeclareFields(tDBG, {
        {"ID", FieldKind::AutoInc},
        {"TARIH", FieldKind::DateTime, 0, QStringLiteral("Tarih")},
        {"OKUNDU", FieldKind::Boolean, 0, QStringLiteral("Okundu")},
        {"MESAJ", FieldKind::Memo, 0, QStringLiteral("Mesaj")},
        {"GONDEREN", FieldKind::String, 15, QStringLiteral("Gönderen")},
        {"ALAN", FieldKind::String, 15, QStringLiteral("Alan")},
    });
    // Each lookup takes a key field of the message, finds the tUser row whose KODU equals it and
    // shows the result column. ALANADI shows the ADI for the code in ALAN, GONDERENADI the ADI for
    // GONDEREN, and ALANKODU the KODU itself.
    const struct {
        const char *name;
        int size;
        const char *key;
        const char *result;
        QString label;
    } lookups[] = {
        {"ALANADI", 100, "ALAN", "ADI", QStringLiteral("Alanın Adı")},
        {"GONDERENADI", 100, "GONDEREN", "ADI", QStringLiteral("Gönderenin Adı")},
        {"ALANKODU", 15, "ALAN", "KODU", QStringLiteral("Mesajı Alacak Olan")},
    };
    for (const auto &l : lookups)
        tDBG->AddLookupField(QString::fromLatin1(l.name), FieldKind::String, l.size, QString::fromLatin1(l.key), tUser,
                             QStringLiteral("KODU"), QString::fromLatin1(l.result))
            ->DisplayLabel = l.label;
}

// Without FSDM the quoted user code is empty. With all false, " AND OKUNDU=0" is added, so only
// the user's unread messages match; with all true, every message addressed to the user matches.
QString TFMesaj::MessageFilter(bool all) const
{
    const QString mine = QStringLiteral("ALAN = ") + SqlQuote(FSDM ? FSDM->UserCode : QString());
    return all ? mine : mine + QStringLiteral(" AND OKUNDU=0");
}

void TFMesaj::FormShow()
{
    // This is set before the base's show step. tDBGBeforeOpen sets it again from CBHEPSI whenever
    // the list opens.
    tDBG->eFilter = MessageFilter(false);
    TFStdDev::FormShow();
}

void TFMesaj::tDBGBeforeOpen()
{
    // tUser is opened once, before the messages, so the lookup fields have their user rows.
    if (!tUser->Active())
        tUser->Open();
    tDBG->eFilter = MessageFilter(CBHEPSI->isChecked());
}

void TFMesaj::CBHepsiClick()
{
    tDBG->eFilter = MessageFilter(CBHEPSI->isChecked());
    // The list is reopened so the changed condition takes effect.
    Reopen(tDBG);
}

void TFMesaj::tDBGNewRecord()
{
    // A new message is from the logged-in user (empty without FSDM), stamped now and unread.
    tDBG->FieldByName(QStringLiteral("GONDEREN"))->setAsString(FSDM ? FSDM->UserCode : QString());
    tDBG->FieldByName(QStringLiteral("TARIH"))->setAsDateTime(QDateTime::currentDateTime());
    tDBG->FieldByName(QStringLiteral("OKUNDU"))->setAsBoolean(false);
}

void TFMesaj::tDBGBeforePost()
{
    TFStdDev::tDBGBeforePost(); // the form script's onRecordBeforePost
    core::Field *text = tDBG->FieldByName(QStringLiteral("MESAJ"));
    // A null message stays null. Otherwise its leading and trailing blanks are dropped after the
    // base's step.
    if (!text->IsNull())
        text->setAsString(text->AsString().trimmed());
}

void TFMesaj::AEkleExecute()
{
    TFStdDev::AEkleExecute();
    // The recipient gets focus only when its combo is shown.
    if (LCBAlan->isVisible())
        LCBAlan->setFocus(Qt::OtherFocusReason);
}

void TFMesaj::dsDBGStateChange()
{
    TFStdDev::dsDBGStateChange();
    // While inserting, the read box is hidden and save reads "Gönder". In every other state it
    // reads "Okudum", because saving an edited message marks it read.
    const bool inserting = tDBG->State() == core::DataSetState::Insert;
    CBOkundu->setVisible(!inserting);
    AKaydet->setText(inserting ? QStringLiteral("&Gönder") : QStringLiteral("&Okudum"));
}

void TFMesaj::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QWidget *focus = QApplication::focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in the message memo, or in any child of it, returns before the base handler, so the
    // base never sees the key.
    if (enter && focus && (focus == MMesaj || MMesaj->isAncestorOf(focus)))
        return; // a new line of the message
    TFStdDev::FormKeyDown(key, shift);
}

void TFMesaj::AKaydetExecute()
{
    MesajKaydet();
}

void TFMesaj::MesajKaydet()
{
    TDDSet *ds = listData();
    // There are three cases. A new message goes to everyone, or, with a recipient, on to the base
    // save. An edited message is marked read first. Any other state goes straight to the base
    // save.
    if (ds->State() == core::DataSetState::Insert) {
        ds->UpdateRecord();
        if (CBHerkese->isChecked()) {
            // The broadcast writes its own rows, so the base save is skipped.
            sendToEveryone();
            return;
        }
        // A code made only of spaces counts as no recipient.
        if (ds->FieldByName(QStringLiteral("ALAN"))->AsString().trimmed().isEmpty()) {
            ShowInfo(QStringLiteral("Lütfen Mesajı ALacak Olanın Adını Giriniz."));
            nvx::abortSilently(); // nor does a command that saves first go on
        }
    } else if (ds->State() == core::DataSetState::Edit) {
        ds->FieldByName(QStringLiteral("OKUNDU"))->setAsBoolean(true);
    }
    TFStdDev::AKaydetExecute();
}

// One copy per user who can log in (groups cannot), all or none; the typed record is dropped.
void TFMesaj::sendToEveryone()
{
    // Every copy shares the trimmed text, the sender and a single timestamp. Users with a null or
    // empty KODU get no copy.
    TDDSet *ds = listData();
    const QString text = ds->FieldByName(QStringLiteral("MESAJ"))->AsString().trimmed();
    const QString sender = FSDM ? FSDM->UserCode : QString();
    const QDateTime now = QDateTime::currentDateTime();
    TMoravinDB *db = FSDM->DB;
    db->inTransaction([&] {
        const core::ResultSet users = db->OpenQuery(QStringLiteral(
            "SELECT KODU FROM [USER] WHERE (YGRUBU IS NULL OR YGRUBU=0) AND KODU IS NOT NULL AND KODU<>'' ORDER BY KODU"));
        for (const core::Row &user : users.rows)
            db->ExecSQL(QStringLiteral("INSERT INTO MESAJ (TARIH,OKUNDU,MESAJ,GONDEREN,ALAN) VALUES (?,?,?,?,?)"),
                        {now, false, text, sender, user.value(0)});
    });
    // The typed insert is cancelled, not posted, so no extra row is written. The box is unticked
    // so the next new message is not broadcast, and the list is reopened to show the copies.
    ds->Cancel();
    CBHerkese->setChecked(false);
    Reopen(ds);
    // Opened with OpenMode 1, the form closes, setting ModalResult to 1 first when it is modal.
    // Otherwise it shows page TSG.
    if (OpenMode == 1) {
        if (ModalMode)
            setProperty("ModalResult", 1);
        close();
        return;
    }
    showPage(TSG);
}
