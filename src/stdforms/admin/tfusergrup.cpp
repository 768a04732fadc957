// TFUserGrup: the groups, their module switches and their rights rows.
#include "stdforms/admin/tfusergrup.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/textedits.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"
#include "stdforms/admin/rightseditor.h"
#include "stdforms/admin/userfields.h"
#include "stdforms/widgets/buttonedit.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace admin = stdforms::admin;

using nvx::named;

namespace {

// Sets the editor's data source and field through its DataBinding and returns the same editor, so
// creating, naming and binding fit in one expression. The caller still sets the geometry.
template <typename E>
E *boundEditor(E *editor, core::DataSource *source, const QString &field)
{
    editor->DataBinding()->setDataSource(source);
    editor->DataBinding()->setDataField(field);
    return editor;
}

// Every label starts at x 16 and is 21 high. It takes the same top as the editor beside it. The
// default width of 110 suits short captions, and the level caption passes 250.
QLabel *label(QWidget *parent, const QString &caption, int top, int width = 110)
{
    auto *l = new QLabel(caption, parent);
    l->setGeometry(16, top, width, 21);
    return l;
}

// A frame of module boxes, one under the other: {column, caption}.
QGroupBox *moduleFrame(QWidget *parent, const char *name, const QString &caption, core::DataSource *source,
                       const QList<QPair<QString, QString>> &boxes)
{
    // The check boxes stack 22 pixels apart, starting 20 from the frame's top. Each one is bound
    // to its column of source, and the frame's width of 150 holds a box 130 wide.
    auto *frame = named(new QGroupBox(caption, parent), name);
    int top = 20;
    for (const auto &[column, text] : boxes) {
        auto *box = boundEditor(new TcxDBCheckBox(frame), source, column);
        // The name is "CB" plus the column, for example CBKVT for the column KVT.
        box->setObjectName(QStringLiteral("CB") + column);
        box->setText(text);
        box->setGeometry(10, top, 130, 20);
        top += 22;
    }
    // The height follows the box count: with five boxes, top goes from 20 to 130, so the frame is
    // 136 high.
    frame->resize(150, top + 6);
    return frame;
}

QToolButton *textButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// This section and key are read in AddAllModules. When the value is "1", or the setting is unset
// and so takes the default "1", the caption rows get rights by the group's level.
const QString kSettingSection = QStringLiteral("Yetkilendirme");
const QString kSettingKey = QStringLiteral("Hakların Sil haric hepsi TRUE gelsin");

} // namespace

TFUserGrup::TFUserGrup(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FUserGrup"));
    setWindowTitle(QStringLiteral("Grup Tanımları"));
    // buildList runs first because it creates tUSERD. installGroupHandlers runs last because it
    // attaches to tUSERD and to the three buttons made on the record page.
    buildList();
    buildRecordPage();
    installGroupHandlers();
}

void TFUserGrup::buildList()
{
    tDBG->eTableName = QStringLiteral("USER");
    // The list holds only rows with YGRUBU set. User rows, where it is 0 or NULL, never appear
    // here.
    tDBG->eFilter = QStringLiteral("YGRUBU<>0");
    // false leaves SIFRESI undeclared, so a group row carries no password field.
    admin::DeclareUserFields(tDBG, false);
    static const QStringList shown{QStringLiteral("KODU"), QStringLiteral("ADI"),     QStringLiteral("GOREVI"),
                                   QStringLiteral("DEPT"), QStringLiteral("YETKISI"), QStringLiteral("GRUBU")};
    // Only the six listed columns show in the grid. The module switches stay in the data set
    // because the record page's check boxes are bound to them.
    for (int i = 0; i < tDBG->FieldCount(); ++i) {
        core::Field *f = tDBG->Fields(i);
        f->Visible = shown.contains(f->FieldName);
    }
    // The branch picker does not narrow the groups.
    BESubeler->hide();

    tUSERD = named(new TDDSet(this), "tUSERD");
    tUSERD->CommandText = QStringLiteral("SELECT  * FROM [USERD] WHERE KODU=:KODU ");
    tUSERD->eNotClrCT = true;
    admin::DeclareRightsFields(tUSERD);
    // The id, group and code columns are hidden, leaving FORM and the nine right flags visible.
    for (const char *hidden : {"USERDID", "USERID", "FGRUBU", "KODU"})
        tUSERD->FieldByName(QString::fromLatin1(hidden))->Visible = false;
    if (FSDM)
        tUSERD->setConnection(FSDM->DB);
    // The detail follows the group by KODU, and this fills the :KODU parameter of the statement
    // above each time the current group changes.
    tUSERD->setMasterSource(tDBG, QStringLiteral("KODU"));
    dsUSERD = named(new core::DataSource(this, tUSERD), "dsUSERD");
    RDBD->setDataSource(dsUSERD);
    cxStdRGrid->setFixedHeight(230);
}

void TFUserGrup::buildRecordPage()
{
    QWidget *page = Panel3;
    label(page, QStringLiteral("Grup Kodu"), 12);
    EKODU = boundEditor(named(new TcxDBTextEdit(page), "EKODU"), dsDBG, QStringLiteral("KODU"));
    EKODU->setGeometry(270, 12, 120, 21);
    label(page, QStringLiteral("Grup Adı"), 38);
    EADI = boundEditor(named(new TcxDBTextEdit(page), "EADI"), dsDBG, QStringLiteral("ADI"));
    EADI->setGeometry(270, 38, 250, 21);
    label(page, QStringLiteral("Yetki Seviyesi (1 Liste,2 Ekle,3 Yenile, 4 Sil)"), 64, 250);
    CBYetki = boundEditor(named(new TcxDBComboBox(page), "CBYetki"), dsDBG, QStringLiteral("YETKISI"));
    QStringList levels;
    // Levels 0 to 7 are offered. CaptionRowRights treats any level of 4 or above like 4, and level
    // 0 grants none of the first four rights.
    for (int level = 0; level <= 7; ++level)
        levels << QString::number(level);
    CBYetki->Properties()->setItems(levels);
    CBYetki->setGeometry(270, 64, 60, 21);
    CBYGrubu = boundEditor(named(new TcxDBCheckBox(page), "CBYGrubu"), dsDBG, QStringLiteral("YGRUBU"));
    CBYGrubu->setText(QStringLiteral("Yetki Grubudur"));
    // New rows get YGRUBU true in tDBGNewRecord, which keeps them inside this list's filter.
    CBYGrubu->setEnabled(false); // a group row stays a group row
    CBYGrubu->setGeometry(270, 90, 150, 21);

    // Placed at x 540 and 150 wide, this frame leaves a 10 pixel gap before the second frame at x
    // 700.
    GBKvtMenu = moduleFrame(page, "GBKvtMenu", QStringLiteral("KVT Menü"), dsDBG,
                            {{QStringLiteral("DUNKAR"), QStringLiteral("DUNKAR")},
                             {QStringLiteral("SATINALMA"), QStringLiteral("Satınalma")},
                             {QStringLiteral("STOK"), QStringLiteral("Stok")},
                             {QStringLiteral("RAPORLAR"), QStringLiteral("Raporlar")},
                             {QStringLiteral("MUHASEBE"), QStringLiteral("Muhasebe")}});
    GBKvtMenu->move(540, 6);
    // The box "KVT" edits the entry switch KVT (the login upgrade fills it).
    GBGirisIzinleri = moduleFrame(page, "GBGirisIzinleri", QStringLiteral("Giriş İzinleri"), dsDBG,
                                  {{QStringLiteral("ONBURO"), QStringLiteral("OTEL")},
                                   {QStringLiteral("SORVANTE"), QStringLiteral("SORVANTE")},
                                   {QStringLiteral("PERSONEL"), QStringLiteral("PERSONEL")},
                                   {QStringLiteral("POS"), QStringLiteral("POS")},
                                   {QStringLiteral("KVT"), QStringLiteral("KVT")}});
    GBGirisIzinleri->move(700, 6);

    SBTumYetkileriKaldir =
        textButton(page, "SBTumYetkileriKaldir", QStringLiteral("Seçili Satıdaki Tüm Yetkileri Kaldır"));
    SBTumYetkileriKaldir->setGeometry(16, 140, 230, 25);
    SBTumYetkileriVer = textButton(page, "SBTumYetkileriVer", QStringLiteral("Seçili Satıdaki Tüm  Yetkileri Ver"));
    SBTumYetkileriVer->setGeometry(252, 140, 230, 25);
    SBTumModulleriEkle = textButton(page, "SBTumModulleriEkle", QStringLiteral("Tüm Modülleri Ekle"));
    SBTumModulleriEkle->setGeometry(488, 140, 150, 25);
}

void TFUserGrup::installGroupHandlers()
{
    using script::setEvent;
    setEvent(tDBG, QStringLiteral("OnNewRecord"), [this] { tDBGNewRecord(); });
    setEvent(tUSERD, QStringLiteral("OnNewRecord"), [this] { tUSERDNewRecord(); });
    setEvent(SBTumYetkileriKaldir, QStringLiteral("OnClick"), [this] { SBTumYetkileriKaldirClick(); });
    setEvent(SBTumYetkileriVer, QStringLiteral("OnClick"), [this] { SBTumYetkileriVerClick(); });
    setEvent(SBTumModulleriEkle, QStringLiteral("OnClick"), [this] { SBTumModulleriEkleClick(); });
}

void TFUserGrup::FormShow()
{
    TFStdDev::FormShow();
    // The rights rows are opened only when the record tab TSR is the current page, and the open
    // goes through nvx::guarded.
    if (TSR && PC->currentWidget() == TSR.data())
        nvx::guarded([this] { tUSERD->Open(); });
}

// --- handlers

void TFUserGrup::tDBGNewRecord()
{
    // Every row added here is a group, so after posting it stays visible under the filter
    // YGRUBU<>0.
    tDBG->FieldByName(QStringLiteral("YGRUBU"))->setAsBoolean(true);
}

void TFUserGrup::tUSERDNewRecord()
{
    // The new rights row takes the current group's KODU. With no active or no current group, KODU
    // is left as it is.
    if (tDBG->Active() && !tDBG->IsEmpty())
        tUSERD->FieldByName(QStringLiteral("KODU"))->setValue(tDBG->FieldByName(QStringLiteral("KODU"))->Value());
}

void TFUserGrup::SBTumYetkileriKaldirClick()
{
    admin::SetRowRights(tUSERD, false);
}

void TFUserGrup::SBTumYetkileriVerClick()
{
    admin::SetRowRights(tUSERD, true);
}

void TFUserGrup::SBTumModulleriEkleClick()
{
    AddAllModules();
}

void TFUserGrup::AddAllModules()
{
    // Users.Cfg is looked up in the program's path. The missing-file check comes before any row is
    // touched.
    const QString path = nvx::programPath(QStringLiteral("Users.Cfg"));
    if (!QFile::exists(path))
        nvx::refuse(Translate(QStringLiteral("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma Parametrelerinden "
                                             "Form Adı Kaydet Modunu Aktif hale getiriniz.")));
    const bool byLevel = GetParam(kSettingSection, kSettingKey, QStringLiteral("1")) == QLatin1String("1");
    const QString group = tDBG->FieldByName(QStringLiteral("KODU"))->AsString();
    // For example, level 2 gives LISTE and EKLE true, YENILE and SIL false, and the other five
    // rights true.
    const QList<bool> levelRights = admin::CaptionRowRights(tDBG->FieldByName(QStringLiteral("YETKISI"))->AsInteger());
    // This holds one true per right name, nine in all, for the menu rows.
    const QList<bool> allRights(admin::RightNames().size(), true);
    if (!tUSERD->Active())
        tUSERD->Open();
    // addRow appends and posts one row on its own. With a null rights list, this code sets none of
    // the flags.
    const auto addRow = [this, &group](const QString &form, const QList<bool> *rights) {
        tUSERD->Append();
        tUSERD->FieldByName(QStringLiteral("KODU"))->setAsString(group);
        tUSERD->FieldByName(QStringLiteral("FORM"))->setAsString(form);
        for (qsizetype i = 0; rights && i < rights->size(); ++i)
            tUSERD->FieldByName(admin::RightNames().at(i))->setAsBoolean(rights->at(i));
        tUSERD->Post();
    };
    // Both exits restore the controls: the outer catch re-enables them before rethrowing, and the
    // normal path does it after the loop.
    tUSERD->DisableControls();
    try {
        for (const QString &caption : nvx::readTextLines(path)) {
            // Blank lines are skipped, as is any caption that already has a row with the same
            // FORM, compared without regard to case. Locate moves the current row as it searches.
            if (caption.trimmed().isEmpty()
                || tUSERD->Locate(QStringLiteral("FORM"), caption, {core::LocateOption::CaseInsensitive}))
                continue;
            // Each row is posted by itself. A caption row the database refuses gets no menu row
            // either, so a later run adds the two together again.
            try {
                // The caption row is posted before its menu row, so when the first post throws,
                // the menu row is never tried.
                addRow(caption, byLevel ? &levelRights : nullptr);
                // For example, "Stok Kartı" gets a second row named "Stok Kartı Menu".
                addRow(admin::MenuCaption(caption), &allRights);
            } catch (const std::exception &) {
                // Only std::exception is caught here. The unfinished insert is cancelled unless
                // the data set is already browsing, and the loop goes on with the next caption.
                if (tUSERD->State() != core::DataSetState::Browse)
                    tUSERD->Cancel();
            }
        }
    } catch (...) {
        tUSERD->EnableControls();
        throw;
    }
    tUSERD->EnableControls();
    // Goes back to the first rights row once all rows are added.
    tUSERD->First();
}
