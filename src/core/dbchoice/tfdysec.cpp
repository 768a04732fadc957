/*
 * The dialog switches between a file page listing DB\*.mdb and a server page whose button lists a
 * server's databases through DBC and qSec. RGDB's checked id, 0 or 1, selects the page and decides
 * which name chosenName returns. On each opening FormShow loads the stored engine, server, login
 * and password, and in server mode lists the databases and moves to the stored one. The save
 * button writes the choice to Database.ini and applies it; "Yeni Şirket Kur" stores the server
 * settings and hands over to FSDM->CreateCompany. Both end in closeAfterChoice. Handlers run under
 * nvx::guarded, so a refusal leaves the dialog open.
 */
#include "core/dbchoice/tfdysec.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dataset/field.h"
#include "core/db/moravindb.h"
#include "core/dbchoice/afterchoice.h"
#include "core/dbchoice/masterconnection.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include <QButtonGroup>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using nvx::named;

namespace {

// Up to 100 database names, without the listed system databases; the column "name" is what
// FormShow locates, RServerClick relabels and chosenName reads.
const QString kDatabaseList = QStringLiteral(
    "SELECT TOP 100 name FROM sysdatabases WHERE name NOT IN ('MASTER','MODEL','MSDB','TEMPDB','PUBS','TEMPDB')");

} // namespace

TFDYSec::TFDYSec(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FDYSec"));
    setWindowTitle(QStringLiteral("Database Seç"));
    DBC = named(new TMoravinDB(this), "DBC");
    DBC->KeepConnection = false;
    // 50-second connection time-out and no login prompt, then the shared master-connection hook.
    core::PrepareMasterConnection(*DBC, 50);
    qSec = named(new TDDSet(this), "qSec");
    qSec->setConnection(DBC);
    qSec->ParamCheck = false;
    qSec->CommandTimeout = 100;
    dsqSec = named(new core::DataSource(this, qSec), "dsqSec");
    buildComponents();
}

TFDYSec::~TFDYSec()
{
    // The dataset goes before its connection.
    delete qSec;
    qSec = nullptr;
}

void TFDYSec::buildComponents()
{
    RGDB = named(new QGroupBox(QStringLiteral("Aktif Database"), this), "RGDB");
    m_engines = new QButtonGroup(this);
    auto *engines = new QVBoxLayout(RGDB);
    const QStringList items{QStringLiteral("Access (Microsoft Jet Veritabanı)"), QStringLiteral("Microsoft SQL Server")};
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), RGDB);
        b->setObjectName(QStringLiteral("RGDB%1").arg(i));
        m_engines->addButton(b, i);
        engines->addWidget(b);
    }
    // Button ids are the engine index (0 file, 1 SQL Server) and also the page index that
    // RGDBClick shows.
    connect(m_engines, &QButtonGroup::idClicked, this, [this] { nvx::guarded([this] { RGDBClick(); }); });

    PC = named(new QTabWidget(this), "PC");
    // The page order must match the button ids: the file page at 0, the server page at 1.
    PC->addTab(buildFilePage(), QString());
    PC->addTab(buildServerPage(), QString());
    // With the tab bar hidden, pages change only through RGDB.
    PC->tabBar()->hide();

    YSKur = named(new QPushButton(QStringLiteral("Yeni Şirket Kur"), this), "YSKur");
    BtnPost = named(new QPushButton(QStringLiteral("&Seç"), this), "BtnPost");
    BtnVazgec = named(new QPushButton(QStringLiteral("&Vazgeç"), this), "BtnVazgec");
    for (QPushButton *b : {YSKur, BtnPost, BtnVazgec})
        b->setAutoDefault(false);
    connect(YSKur, &QPushButton::clicked, this, [this] { nvx::guarded([this] { YSKurClick(); }); });
    connect(BtnPost, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnPostClick(); }); });
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(YSKur);
    buttons->addStretch();
    buttons->addWidget(BtnPost);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RGDB);
    layout->addWidget(PC, 1);
    layout->addLayout(buttons);
    // Server is checked until FormShow reads the ini; setChecked does not emit idClicked, so the
    // page is not switched here.
    setRGDBIndex(1);
}

QWidget *TFDYSec::buildFilePage()
{
    auto *page = new QWidget;
    FLB = named(new QListWidget(page), "FLB");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FLB);
    return page;
}

QWidget *TFDYSec::buildServerPage()
{
    auto *page = new QWidget;
    ESQLServerName = named(new QLineEdit(page), "ESQLServerName");
    // The filter lets Enter in the server name list the databases.
    ESQLServerName->installEventFilter(this);
    ESQLServerUser = named(new QLineEdit(page), "ESQLServerUser");
    ESQLServerPsd = named(new QLineEdit(page), "ESQLServerPsd");
    ESQLServerPsd->setEchoMode(QLineEdit::Password);
    RServer = named(new QPushButton(QStringLiteral("DB &Göster"), page), "RServer");
    RServer->setAutoDefault(false);
    connect(RServer, &QPushButton::clicked, this, [this] { nvx::guarded([this] { RServerClick(); }); });

    DBGrid1 = named(new QTableView(page), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_model = new core::DDSetModel(qSec, DBGrid1);
    DBGrid1->setModel(m_model);
    // The grid's row and the dataset's current record follow each other.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Both connections check before setting, so a row set by one side does not bounce
                // back: grid row 2 sets record 3, and the model's signal for row 2 finds the grid
                // already there.
                if (current.isValid() && qSec->Active() && qSec->RecNo() != current.row() + 1)
                    qSec->setRecNo(current.row() + 1);
            });
    connect(m_model, &core::DDSetModel::currentRowChanged, this, [this](int row) {
        // A row of -1 (no current record) leaves the grid's selection alone.
        if (row >= 0 && DBGrid1->currentIndex().row() != row)
            DBGrid1->setCurrentIndex(m_model->index(row, 0));
    });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("SQL Server Adı / IP"), ESQLServerName);
    form->addRow(QStringLiteral("SQL User Name"), ESQLServerUser);
    form->addRow(QStringLiteral("SQL User Psd"), ESQLServerPsd);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(RServer, 0, Qt::AlignLeft);
    layout->addWidget(DBGrid1, 1);
    return page;
}

int TFDYSec::RGDBIndex() const
{
    // -1 when no button is checked.
    return m_engines->checkedId();
}

void TFDYSec::setRGDBIndex(int index)
{
    // An index with no button changes nothing.
    if (QAbstractButton *b = m_engines->button(index))
        b->setChecked(true);
}

void TFDYSec::RefreshFileList()
{
    FLB->clear();
    const QDir dir(nvx::programPath(QStringLiteral("DB")));
    // Only files, sorted by name regardless of case.
    const QStringList files = dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QIcon glyph = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &f : files)
        FLB->addItem(new QListWidgetItem(glyph, f));
    // An empty folder leaves no current item, so chosenName returns empty and BtnPostClick
    // refuses.
    if (FLB->count() > 0)
        FLB->setCurrentRow(0);
}

void TFDYSec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for, not ones the window system sends (such as restoring a
    // minimised window), centre the dialog and reload its fields.
    if (!event->spontaneous()) {
        nvx::centreOnScreen(this);
        nvx::guarded([this] { FormShow(); });
    }
}

bool TFDYSec::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the server-name field are handled; returning true keeps Enter from
    // reaching the field.
    if (watched == ESQLServerName && event->type() == QEvent::KeyPress)
        return ESQLServerNameKeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TFDYSec::FormShow()
{
    using namespace core::keys;
    DatabaseSelected = false;
    PC->tabBar()->hide();
    RefreshFileList();
    ESQLServerName->setText(SqlServerName);
    ESQLServerUser->setText(SqlLoginName);
    ESQLServerPsd->setText(SqlPassword);
    bool ok = false;
    // Anything other than an integer 0 or 1 falls back to 1: "2" or "x" both choose SQL Server.
    int index = ReadDbIni(SecDatabase, KeySqlServer2000, DefSqlServer2000).toInt(&ok);
    if (!ok || index < 0 || index > 1)
        index = 1;
    setRGDBIndex(index);
    // The page is set directly, because setRGDBIndex does not emit idClicked.
    PC->setCurrentIndex(index);
    if (index == 1) {
        // A missing server or user is refused here, but FormShow runs under guarded in showEvent,
        // so the dialog still opens; connection errors are shown by RServerClick itself.
        RServerClick();
        // The stored database name defaults to "SERVER".
        qSec->Locate(QStringLiteral("name"), ReadDbIni(SecSqlServerParams, KeyDatabaseName, QStringLiteral("SERVER")));
    }
}

void TFDYSec::requireServerAndUser() const
{
    if (ESQLServerName->text().isEmpty())
        nvx::refuse(QStringLiteral("Önce Server Adını Yazınız"));
    if (ESQLServerUser->text().isEmpty())
        nvx::refuse(QStringLiteral("Önce User Adını Yazınız"));
}

void TFDYSec::RServerClick()
{
    requireServerAndUser();
    // The dataset is closed before its connection string changes.
    qSec->Close();
    DBC->setConnectionString(core::MasterConnectionString(ESQLServerName->text(), ESQLServerUser->text(),
                                                          ESQLServerPsd->text()));
    qSec->CommandText = kDatabaseList;
    // Connection and query errors are only shown as a message, the DbError text preferred over
    // what(), so the dialog stays usable for another try.
    try {
        qSec->Open();
        if (core::Field *name = qSec->FindField(QStringLiteral("name")))
            name->DisplayLabel = QStringLiteral("Database ");
        DBGrid1->setFocus();
    } catch (const std::exception &e) {
        const auto *db = dynamic_cast<const core::DbError *>(&e);
        nvx::dialogs().message(nvx::MsgKind::Info, db ? db->message() : QString::fromUtf8(e.what()));
    }
}

void TFDYSec::RGDBClick()
{
    PC->setCurrentIndex(RGDBIndex());
    // The file list is read again on every engine switch.
    RefreshFileList();
}

bool TFDYSec::ESQLServerNameKeyDown(QKeyEvent *event)
{
    // Other keys return false and reach the field as usual.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    nvx::guarded([this] { RServerClick(); });
    return true;
}

QString TFDYSec::chosenName() const
{
    if (RGDBIndex() == 1) {
        // The name comes from the dataset's current record, which the grid's row keeps in step.
        const core::Field *name = qSec->Active() && !qSec->IsEmpty() ? qSec->FindField(QStringLiteral("name")) : nullptr;
        return name ? name->AsString() : QString();
    }
    const QListWidgetItem *item = FLB->currentItem();
    return item ? item->text() : QString();
}

void TFDYSec::writeEngine(int index)
{
    WriteDbIni(core::keys::SecDatabase, core::keys::KeySqlServer2000, QString::number(index));
    // The global mode follows the written index, and the remembered database name is cleared.
    SqlServerMode = index == 1;
    ChosenDatabaseName.clear();
}

void TFDYSec::BtnPostClick()
{
    using namespace core::keys;
    const int index = RGDBIndex();
    if (index == 1) {
        // In server mode the server, the user and a listed set of databases are required; the
        // empty-name check below covers both pages.
        requireServerAndUser();
        if (!qSec->Active())
            nvx::refuse(QStringLiteral("Önce Databaseleri Seçiniz"));
    }
    // Nothing to choose (an empty list) would write a setting that names no database.
    const QString name = chosenName();
    if (name.isEmpty())
        nvx::refuse(QStringLiteral("Önce Databaseleri Seçiniz"));
    if (!AskYesNo(QStringLiteral("Açılıştaki Varsayılan Şirketi ") + name + QStringLiteral(" Olarak Seçtiniz ;") + QLatin1Char('\r')
                  + QStringLiteral(" Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! ") + QLatin1Char('\r')
                  + QStringLiteral("Emin misiniz ?")))
        return;
    // The main connection is closed before the settings change; FSDM may be null, and then nothing
    // is closed.
    if (FSDM)
        FSDM->DB->Close();
    writeEngine(index);
    if (index == 1) {
        WriteDbIni(SecSqlServerParams, KeyServerName, ESQLServerName->text());
        WriteDbIni(SecSqlServerParams, KeyLoginName, ESQLServerUser->text());
        WriteDbIni(SecSqlServerParams, KeyDatabaseName, name);
        WriteDbIni(SecSqlServerParams, KeyPassword, ESQLServerPsd->text());
    } else {
        // The file path is stored relative to the program folder, which is made current first.
        QDir::setCurrent(nvx::programDir());
        WriteDbIni(DbIniSection, KeyDatabaseFile, QStringLiteral("DB\\") + name);
    }
    // The new settings are applied before the rights, the status and the user are refreshed in
    // closeAfterChoice.
    core::ApplyDatabaseChoice();
    closeAfterChoice();
}

void TFDYSec::YSKurClick()
{
    using namespace core::keys;
    // Server and user are required even when the file page is shown, because the new company is
    // created on a server.
    requireServerAndUser();
    if (!AskYesNo(QStringLiteral("Yeni Şirket Kurulacaktır ; Emin misiniz")))
        return;
    writeEngine(RGDBIndex());
    WriteDbIni(SecSqlServerParams, KeyServerName, ESQLServerName->text());
    WriteDbIni(SecSqlServerParams, KeyPassword, ESQLServerPsd->text());
    WriteDbIni(SecSqlServerParams, KeyLoginName, ESQLServerUser->text());
    // Server mode is set after writeEngine, and the cached parameters are dropped before the
    // settings are reloaded, so CreateCompany takes its server path with the fields just stored.
    SqlServerMode = true;
    ClearParamCache();
    LoadDatabaseSettings();
    if (FSDM) {
        FSDM->CreateCompany();
        // The main connection is reopened only when the reloaded settings select a database.
        if (DatabaseSelected)
            FSDM->DB->Open();
    }
    closeAfterChoice();
}

void TFDYSec::closeAfterChoice()
{
    // Rights and status are refreshed before the dialog closes, and the user is checked again
    // after it is accepted.
    core::RefreshRightsAndStatus();
    accept();
    core::RecheckUser();
}
