// TFUser: the users, their record page, passwords stored as hashes and the module switches.
#include "stdforms/admin/tfuser.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dataset/passwordcolumns.h"
#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/displays.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/textedits.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "core/grid/gridmodel.h"
#include "core/login/passwordhash.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/text/formats.h"
#include "platform/text/ini.h"
#include "stdforms/admin/userfields.h"
#include "stdforms/stdformkeys.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using core::grid::DBGridColumn;

using nvx::named;

namespace {

// The one message shown by both print commands.
const QString kNoPrint = QStringLiteral("Güvenlik Açısından Bu Bilgiler Yazdırılamaz");

constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 110;
constexpr int kEditLeft = 130;
// Each record page row is 26 pixels high.
constexpr int kRowHeight = 26;

// rowTop(row) = 12 + 26·row. For example, row 6 starts at 168.
int rowTop(int row)
{
    return 12 + row * kRowHeight;
}

QLabel *rowLabel(QWidget *parent, const QString &caption, int row)
{
    auto *l = new QLabel(caption, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned, and 110 wide from x = 16, so each label ends at 126, just left of the edits
    // at 130.
    l->setGeometry(kLabelLeft, rowTop(row), kLabelWidth, 21);
    return l;
}

// Returns the editor so that creating, naming and binding fit in one expression.
template <typename E>
E *boundEditor(E *editor, core::DataSource *source, const char *field)
{
    editor->DataBinding()->setDataSource(source);
    editor->DataBinding()->setDataField(QString::fromLatin1(field));
    return editor;
}

// A password column named in the layout file is dropped before any grid reads it: the stored
// value is never shown nor filtered on.
void dropPasswordKeys(const QString &path)
{
    // Without a layout file there is nothing to drop.
    if (!QFileInfo::exists(path))
        return;
    nvx::IniFile ini(path);
    // Both sections, the list's fields and the record page's fields, are scanned. Every key naming
    // a password column is deleted.
    for (const QString &section : {stdforms::keys::tnm::SecAlanlar, stdforms::keys::tnm::SecRecordAlanlar})
        for (const QString &key : ini.keys(section))
            if (core::isPasswordColumn(key))
                ini.deleteKey(section, key);
}

// The view shows only the dataset's current row (the record being edited).
void showCurrentRowOnly(core::grid::GridView *view)
{
    // Every row except the current one is hidden. A view without a dataset gets -1, which hides
    // every row.
    const auto apply = [view] {
        const core::DataSet *ds = view->dataSet();
        const int current = ds ? ds->currentRow() : -1;
        for (int r = 0, n = view->model()->rowCount(); r < n; ++r)
            view->setRowHidden(r, r != current);
    };
    // After the view's own handlers, which show every row again.
    QAbstractItemModel *model = view->model();
    // A reset, an insert, a removal, a data change and a change of current row each apply the
    // hiding again.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, apply);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, apply);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, apply);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, apply);
    QObject::connect(view->gridModel(), &core::DDSetModel::currentRowChanged, view, apply);
}

} // namespace

TFUser::TFUser(QWidget *parent)
    : TFStdAdo(parent)
{
    setObjectName(QStringLiteral("FUser"));
    setWindowTitle(QStringLiteral("Kullanici Tanimlari"));
    buildData();
    buildRecordPage();
    installUserHandlers();
}

void TFUser::buildData()
{
    tgrup = named(new TDDSet(this), "tgrup");
    // Only group rows (YGRUBU<>0), ordered by code. This is the list that GRUPL, GRUPADI and
    // CBGrubu read from.
    tgrup->CommandText = QStringLiteral("SELECT  * FROM [USER] WHERE ( (YGRUBU<>0) ) ORDER BY KODU ");
    tgrup->eNotClrCT = true;
    dsgrup = named(new core::DataSource(this, tgrup), "dsgrup");

    tUSER = named(new TDDSet(this), "tUSER");
    tUSER->eTableName = QStringLiteral("USER");
    stdforms::admin::DeclareUserFields(tUSER, true);
    // SIFRESI stays hidden. The column list below leaves it out as well.
    tUSER->FieldByName(QStringLiteral("SIFRESI"))->Visible = false;
    // GRUPL and GRUPADI are looked up in tgrup through the user's GRUBU. They give the group's
    // code and name.
    tUSER->AddLookupField(QStringLiteral("GRUPL"), core::FieldKind::String, 30, QStringLiteral("GRUBU"), tgrup,
                          QStringLiteral("KODU"), QStringLiteral("KODU"));
    tUSER->AddLookupField(QStringLiteral("GRUPADI"), core::FieldKind::String, 100, QStringLiteral("GRUBU"), tgrup,
                          QStringLiteral("KODU"), QStringLiteral("ADI"));
    // Without FSDM neither dataset gets a connection here.
    if (FSDM) {
        tgrup->setConnection(FSDM->DB);
        tUSER->setConnection(FSDM->DB);
    }
    dsUSER = named(new core::DataSource(this, tUSER), "dsUSER");
    DBG->setDataSource(dsUSER);
    QList<DBGridColumn> columns;
    // Eleven columns, each 80 wide. SIFRESI is not among them.
    for (const char *name : {"KODU", "ADI", "GOREVI", "DEPT", "YETKISI", "DIL", "GRUBU", "SKODU", "YGRUBU", "GRUPL",
                             "GRUPADI"}) {
        DBGridColumn c;
        c.FieldName = QString::fromLatin1(name);
        c.Width = 80;
        columns << c;
    }
    DBG->setDbColumns(columns);
}

void TFUser::buildRecordPage()
{
    QWidget *page = Panel3;
    rowLabel(page, QStringLiteral("Kodu"), 0);
    EKODU = boundEditor(named(new TcxDBTextEdit(page), "EKODU"), dsUSER, "KODU");
    EKODU->setGeometry(kEditLeft, rowTop(0), 120, 21);
    rowLabel(page, QStringLiteral("Adı"), 1);
    EADI = boundEditor(named(new TcxDBTextEdit(page), "EADI"), dsUSER, "ADI");
    EADI->setGeometry(kEditLeft, rowTop(1), 250, 21);
    rowLabel(page, QStringLiteral("Görevi"), 2);
    EGOREVI = boundEditor(named(new TcxDBTextEdit(page), "EGOREVI"), dsUSER, "GOREVI");
    EGOREVI->setGeometry(kEditLeft, rowTop(2), 150, 21);
    rowLabel(page, QStringLiteral("Şifresi"), 3);
    // Not bound to SIFRESI: the stored hash is never loaded into this edit. Its text reaches the
    // field only in tUSERBeforePost.
    ESifre = named(new QLineEdit(page), "ESifre");
    ESifre->setEchoMode(QLineEdit::Password);
    ESifre->setMaxLength(15); // as long as the login's password edit takes
    ESifre->setGeometry(kEditLeft, rowTop(3), 120, 21);

    rowLabel(page, QStringLiteral("Yetki Seviyesi"), 4);
    CBYetki = boundEditor(named(new TcxDBComboBox(page), "CBYetki"), dsUSER, "YETKISI");
    QStringList levels;
    // The levels 0 to 7, as text.
    for (int level = 0; level <= 7; ++level)
        levels << QString::number(level);
    CBYetki->Properties()->setItems(levels);
    CBYetki->setToolTip(QStringLiteral("(1:Liste 2:Ekle 3:Yenile 4:Sil )"));
    CBYetki->setGeometry(kEditLeft, rowTop(4), 60, 21);
    rowLabel(page, QStringLiteral("Dil"), 5);
    CBDil = boundEditor(named(new TcxDBComboBox(page), "CBDil"), dsUSER, "DIL");
    CBDil->Properties()->setItems({QStringLiteral("TURKISH"), QStringLiteral("ENGLISH"), QStringLiteral("GERMAN"),
                                   QStringLiteral("FRENCH"), QStringLiteral("RUSSIAN"), QStringLiteral("ARABIC"),
                                   QStringLiteral("OTHER1"), QStringLiteral("OTHER2"), QStringLiteral("OTHER3")});
    CBDil->setGeometry(kEditLeft, rowTop(5), 120, 21);

    rowLabel(page, QStringLiteral("Yetki Grubu"), 6);
    // The list comes from dsgrup, keyed and shown by KODU, so only group codes can be picked.
    CBGrubu = boundEditor(named(new TcxDBLookupComboBox(page), "CBGrubu"), dsUSER, "GRUBU");
    CBGrubu->Properties()->setListSource(dsgrup);
    CBGrubu->Properties()->setKeyFieldNames(QStringLiteral("KODU"));
    CBGrubu->Properties()->setListFieldNames(QStringLiteral("KODU"));
    CBGrubu->setGeometry(kEditLeft, rowTop(6), 120, 21);
    // Shows the name of the chosen group, through the GRUPADI lookup.
    LGrupAdi = boundEditor(named(new TcxDBLabel(page), "LGrupAdi"), dsUSER, "GRUPADI");
    LGrupAdi->setGeometry(kEditLeft + 126, rowTop(6), 250, 21);
    rowLabel(page, QStringLiteral("Şubesi"), 7);
    ESKODU = boundEditor(named(new TcxDBTextEdit(page), "ESKODU"), dsUSER, "SKODU");
    ESKODU->setGeometry(kEditLeft, rowTop(7), 120, 21);
    rowLabel(page, QStringLiteral("Departman"), 8);
    EDEPT = boundEditor(named(new TcxDBTextEdit(page), "EDEPT"), dsUSER, "DEPT");
    EDEPT->setGeometry(kEditLeft, rowTop(8), 150, 21);

    CBGrupKarti = boundEditor(named(new TcxDBCheckBox(page), "CBGrupKarti"), dsUSER, "YGRUBU");
    CBGrupKarti->setText(QStringLiteral("Grup Kartı"));
    CBGrupKarti->setEnabled(false); // a user row stays a user row here
    CBGrupKarti->setGeometry(420, rowTop(0), 150, 21);
    SpeedButton1 = named(new QToolButton(page), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Grup Yetki Tanımları"));
    // x = 130 + 126 + 256 = 512: to the right of the group name label on row 6.
    SpeedButton1->setGeometry(kEditLeft + 126 + 256, rowTop(6), 150, 23);

    // The record grid: the user's own module switches.
    RDBD->setDataSource(dsUSER);
    RDBD->setReadOnly(true); // a click flips a switch; nothing is typed
    RDBD->setFixedHeight(64);
    QList<DBGridColumn> switches;
    for (const QString &name : stdforms::admin::ModuleSwitches()) {
        DBGridColumn c;
        c.FieldName = name;
        c.Width = 66;
        c.DisplayValues = QStringLiteral("Evet;Hayır"); // text, not a box the grid would tick itself
        switches << c;
    }
    RDBD->setDbColumns(switches);
    // The record grid keeps only the edited user's row visible.
    showCurrentRowOnly(RDBD);
}

void TFUser::installUserHandlers()
{
    using script::setEvent;
    setEvent(tUSER, QStringLiteral("OnNewRecord"), [this] { tUSERNewRecord(); });
    setEvent(tUSER, QStringLiteral("BeforePost"), [this] { tUSERBeforePost(); });
    setEvent(tUSER, QStringLiteral("AfterPost"), [this] { tUSERAfterPost(); });
    setEvent(Report, QStringLiteral("OnClick"), [this] { ReportClick(); });
    setEvent(PrintRec, QStringLiteral("OnClick"), [this] { PrintRecClick(); });
    setEvent(SpeedButton1, QStringLiteral("OnClick"), [this] { SpeedButton1Click(); });
    // The clicks reach the grid's viewport.
    setEvent(RDBD->viewport(), QStringLiteral("OnMouseUp"), script::Handler([this](script::EventCall &call) {
                 // Only left-button releases count. Arguments 1 and 2 carry the viewport
                 // coordinates that indexAt needs.
                 if (call.args.value(0).toInt() == Qt::LeftButton)
                     RDBDMouseUp(call.args.value(1).toInt(), call.args.value(2).toInt());
             }));
}

// --- showing

void TFUser::FormCreate()
{
    TFStdAdo::FormCreate();
    // Before the users: the lookups read the groups.
    nvx::guarded([this] { tgrup->Open(); });
}

void TFUser::RecordShow()
{
    // Cleared before the base shows the record, so a password typed for one user is never posted
    // onto the next.
    ESifre->clear();
    TFStdAdo::RecordShow();
}

void TFUser::AlanlariOku()
{
    // The password keys are dropped before the base reads the layout.
    dropPasswordKeys(layoutFilePath());
    TFStdAdo::AlanlariOku();
}

void TFUser::RDBDEnter()
{
}

// --- handlers

void TFUser::tUSERNewRecord()
{
    // A row added here is always a user, not a group.
    tUSER->FieldByName(QStringLiteral("YGRUBU"))->setAsBoolean(false);
}

void TFUser::tUSERBeforePost()
{
    const QString typed = ESifre->text();
    // An empty edit leaves SIFRESI unchanged, so posting without typing keeps the old password.
    if (typed.isEmpty())
        return;
    // The login compares the password as typed in upper case, the Turkish way.
    tUSER->FieldByName(QStringLiteral("SIFRESI"))->setAsString(core::HashPassword(nvx::turkishUpper(typed)));
}

void TFUser::tUSERAfterPost()
{
    // Cleared after a post, so a later post of the same row does not apply the same typed password
    // again.
    ESifre->clear();
}

void TFUser::NewRecClick()
{
    TFStdAdo::NewRecClick();
    // Focus goes to the code only when the edit can be seen, for example when the record page is
    // shown.
    if (EKODU->isVisibleTo(this))
        EKODU->setFocus(Qt::OtherFocusReason);
}

void TFUser::ReportClick()
{
    ShowInfo(kNoPrint);
}

void TFUser::PrintRecClick()
{
    ShowInfo(kNoPrint);
}

void TFUser::RDBDMouseUp(int x, int y)
{
    // A click outside any cell gives an invalid index and is ignored.
    const QModelIndex cell = RDBD->indexAt(QPoint(x, y));
    core::Field *f = cell.isValid() ? tUSER->FindField(RDBD->fieldAt(cell.column())) : nullptr;
    // Only real Boolean data fields flip. Lookup, calculated or non-Boolean columns are ignored.
    if (!f || !f->isDataField() || f->DataType != core::FieldKind::Boolean)
        return;
    try {
        if (tUSER->State() == core::DataSetState::Browse)
            tUSER->Edit();
        // The switch is flipped in the edited row but not posted here.
        f->setAsBoolean(!f->AsBoolean());
    } catch (...) {
        // A switch that cannot change stays as it is.
    }
}

void TFUser::SpeedButton1Click()
{
    ESKODU->setFocus(Qt::OtherFocusReason);
    // A closed user list gives an empty group and the same message.
    const QString group = tUSER->Active() ? tUSER->FieldByName(QStringLiteral("GRUBU"))->AsString() : QString();
    if (group.isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen Önce Bir Yetki Grubu Seçiniz"));
        return;
    }
    // Opens TFUserGrup on the filter "KODU=" followed by the quoted group code, so only the chosen
    // group's row is shown.
    OpenForm(QStringLiteral("TFUserGrup"), nullptr, 1, QStringLiteral("KODU=") + SqlQuote(group), true);
}
