// TFLog: the audit trail browser (list, record page, read-only) and the logged statement sent to
// the report design front end.
#include "stdforms/admin/tflog.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/forms/namedform.h"
#include "core/grid/gridnavigator.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/widgets/recordfields.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

using core::FieldKind;

namespace {

// The name under which CheckNamedPassword asks for the report design password.
const QString kDesignPassword = QStringLiteral("Rapor Tasarıma Giriş Şifresi");

// Places a named label at a fixed point on the record page.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    return l;
}

// Makes a named text edit bound to field of source, at the given place.
TcxDBTextEdit *edit(QWidget *parent, const char *name, core::DataSource *source, const QString &field, QRect place)
{
    auto *e = new TcxDBTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->DataBinding()->setDataSource(source);
    e->DataBinding()->setDataField(field);
    e->setGeometry(place);
    return e;
}

} // namespace

TFLog::TFLog(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FLog"));
    setWindowTitle(QStringLiteral("Log Listesi"));
    tDBG->eTableName = QStringLiteral("LOGLISTESI");
    // Newest first: date descending, then time within the same date.
    tDBG->eOrder = QStringLiteral("TARIH DESC,SAAT DESC");
    buildFields();
    buildRecordPage();
    RaporTasarmaGnder1 = StdMenu->addAction(QStringLiteral("SQL Rapor Tasarıma Gönder"));
    RaporTasarmaGnder1->setObjectName(QStringLiteral("RaporTasarmaGnder1"));
    script::setEvent(RaporTasarmaGnder1, QStringLiteral("OnClick"), [this] { RaporTasarmaGnder1Click(); });
}

void TFLog::buildFields()
{
    // LOGID and ICERIK1 are hidden from the list. ICERIK1, the logged content, is read through the
    // MICERIK1 memo instead.
    stdforms::DeclareFields(tDBG, {
        {"LOGID", FieldKind::AutoInc, 0, QString(), false},
        {"TARIH", FieldKind::DateTime},
        {"SAAT", FieldKind::String, 11},
        {"KULLANICI", FieldKind::String, 15},
        {"ISLEM", FieldKind::String, 25},
        {"TABLOADI", FieldKind::String, 128},
        {"ICERIK1", FieldKind::Memo, 0, QString(), false},
        {"KAYITNO", FieldKind::String, 255},
        {"DEGISIKLIK", FieldKind::String, 100},
    });
}

void TFLog::buildRecordPage()
{
    Label1 = label(Panel3, "Label1", QStringLiteral("Tarih"), 16, 18);
    Label2 = label(Panel3, "Label2", QStringLiteral("Saat"), 16, 46);
    Label3 = label(Panel3, "Label3", QStringLiteral("Dosya"), 16, 74);
    Label4 = label(Panel3, "Label4", QStringLiteral("Kullanıcı"), 16, 102);
    Label5 = label(Panel3, "Label5", QStringLiteral("DEGISIKLIK"), 16, 130);
    ETARIH = edit(Panel3, "ETARIH", dsDBG, QStringLiteral("TARIH"), QRect(96, 14, 140, 22));
    ESAAT = edit(Panel3, "ESAAT", dsDBG, QStringLiteral("SAAT"), QRect(96, 42, 100, 22));
    ETABLOADI = edit(Panel3, "ETABLOADI", dsDBG, QStringLiteral("TABLOADI"), QRect(96, 70, 220, 22));
    EKULLANICI = edit(Panel3, "EKULLANICI", dsDBG, QStringLiteral("KULLANICI"), QRect(96, 98, 140, 22));
    EDEGISIKLIK = edit(Panel3, "EDEGISIKLIK", dsDBG, QStringLiteral("DEGISIKLIK"), QRect(96, 126, 600, 22));
    MICERIK1 = new TcxDBMemo(Panel3);
    MICERIK1->setObjectName(QStringLiteral("MICERIK1"));
    MICERIK1->DataBinding()->setDataSource(dsDBG);
    MICERIK1->DataBinding()->setDataField(QStringLiteral("ICERIK1"));
    MICERIK1->setGeometry(16, 156, 680, 300);
    // Only the previous and next records.
    DBNavigator1 = new core::grid::GridNavigator(DBG, Panel3);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // Every button is visited, and all but prior and next are hidden, so the navigator offers no
    // insert, delete, edit or post.
    for (int b = 0; b < core::grid::GridNavigator::nbCount; ++b)
        DBNavigator1->button(core::grid::GridNavigator::Button(b))
            ->setVisible(b == core::grid::GridNavigator::nbPrior || b == core::grid::GridNavigator::nbNext);
    DBNavigator1->setGeometry(16, 464, 80, 25);
}

// --- read-only

void TFLog::FormShow()
{
    // Runs on every show, after the base's show, so the read-only settings are the last ones made.
    TFStdDev::FormShow();
    makeReadOnly();
}

// The cached rights stand for the actions when the form is idle, so the idle updates keep adding,
// deleting and duplicating off; the dataset refuses every change whatever asks for it.
void TFLog::makeReadOnly()
{
    // No update kind is allowed, so the dataset refuses inserts, edits and deletes from any
    // caller, not only from the grid.
    listData()->eAllowedUpdateKinds = {};
    CanEkle = CanSil = CanCogalt = false;
    DBG->setEditing(false);
    DBG->setInserting(false);
    DBG->setAppending(false);
    DBG->setDeleting(false);
    // The grid may have no data source yet. When it has one, AutoEdit off keeps typing in a bound
    // control from starting an edit.
    if (DBG->dataSource())
        DBG->dataSource()->AutoEdit = false;
    // Re-evaluates the actions against the rights just cleared.
    UpdateActions();
}

// --- the logged statement to the report design

void TFLog::RaporTasarmaGnder1Click()
{
    TDDSet *list = listData();
    // Only the current row of an open, non-empty list counts, and only when its ISLEM is exactly
    // "SQL". Any other row is ignored without a message.
    if (!list->Active() || list->IsEmpty() || list->FieldByName(QStringLiteral("ISLEM"))->AsString() != QLatin1String("SQL"))
        return;
    if (!CheckNamedPassword(kDesignPassword))
        return;
    // An open FRaporTas is reused. Otherwise a new one is made from the class name TFRaporTas. The
    // QPointer turns null if the form is destroyed while this runs.
    QPointer<QWidget> design = core::FindNamedForm(QStringLiteral("FRaporTas"));
    if (!design)
        design = core::CreateFormByClass(QStringLiteral("TFRaporTas"));
    // The statement goes into the design form's plain-text child named "MM".
    auto *memo = design ? design->findChild<QPlainTextEdit *>(QStringLiteral("MM")) : nullptr;
    if (!memo) {
        delete design.data();
        nvx::refuse(QStringLiteral("Rapor tasarım formu bulunamadı (TFRaporTas)."));
    }
    // The field's text is a local copy, so the replace leaves the logged row unchanged. For
    // example, WHERE A="x" arrives as WHERE A='x'.
    QString sql = list->FieldByName(QStringLiteral("ICERIK1"))->AsString();
    memo->appendPlainText(sql.replace(QLatin1Char('"'), QLatin1Char('\'')));
    // Freed after its showing, unless it went by itself.
    const auto free = qScopeGuard([&design] { delete design.data(); });
    // Runs the form modally. The guard then deletes it when RunModal returns or throws, and
    // deleting through a null QPointer does nothing.
    core::RunModal(design);
}
