// TFFormList: the settings rows of the list forms and the designed components of each.
#include "stdforms/formlist/tfformlist.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/globals.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "core/sql/typedsql.h"
#include "stdforms/stddev/formrow.h"
#include "stdforms/widgets/recordfields.h"

#include <QFrame>

using core::FieldKind;

// Builds the list of form settings on tDBG (table FORMLAR, ordered by FORMADI). Under it, a detail
// dataset holds the current form's designed components, shown in the record grid. Events are bound
// last, once both datasets and the panel exist.
TFFormList::TFFormList(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FFormList"));
    setWindowTitle(QStringLiteral("Form Listesi"));
    tDBG->eTableName = QStringLiteral("FORMLAR");
    tDBG->eOrder = QStringLiteral("FORMADI");
    declareFormFields();
    // Only these six of the declared columns appear in the list grid.
    DBG->setColumns(stdforms::ColumnsNamed({"FORMADI", "CAPTION", "MAXKAYIT", "TARIHALANI", "TABALAN", "ETABLENAME"}));

    // The designed components of the current form, in the record grid.
    tFormDetay = new TDDSet(this);
    tFormDetay->setObjectName(QStringLiteral("tFormDetay"));
    // Shares tDBG's connection, so both datasets work on the same database.
    tFormDetay->setConnection(tDBG->Connection());
    tFormDetay->eTableName = QStringLiteral("FORMDETAY");
    // The :FORMADI parameter is fed by the master link below, so each move in the list narrows the
    // components to that form.
    tFormDetay->eFilter = QStringLiteral("FORMADI=:FORMADI");
    tFormDetay->eOrder = QStringLiteral("FORMDETAYID"); // in the order they were designed
    tFormDetay->setMasterSource(tDBG, QStringLiteral("FORMADI"));
    declareDetailFields();
    dsFormDetay = new core::DataSource(this, tFormDetay);
    dsFormDetay->setObjectName(QStringLiteral("dsFormDetay"));
    // The record grid shows the detail dataset, not tDBG.
    RDBD->setDataSource(dsFormDetay);
    RDBD->setColumns(stdforms::ColumnsNamed({"TABLOADI", "ALANADI", "ALANTIPI", "UST", "SOL", "YUKSEKLIK", "GENISLIK",
                                             "GORUNUR", "SIRALAMA", "SECIMLISTESI", "OBJEADI", "CLASSNAME", "PARENT"}));
    cxStdRGrid->setFixedHeight(150);

    buildRecordPage();
    // A thin framed strip, 6 pixels high; clicking it opens the component list through
    // Panel5Click.
    Panel5->setFixedHeight(6);
    Panel5->setFrameShape(QFrame::StyledPanel);
    Panel5->show();

    script::setEvent(tDBG, QStringLiteral("OnNewRecord"), [this] { tDBGNewRecord(); });
    // A new designed component belongs to the current form.
    script::setEvent(tFormDetay, QStringLiteral("OnNewRecord"), [this] {
        // Only with a current form; on an empty or closed list the new component's FORMADI stays
        // empty.
        if (tDBG->Active() && !tDBG->IsEmpty())
            tFormDetay->FieldByName(QStringLiteral("FORMADI"))->setValue(tDBG->FieldByName(QStringLiteral("FORMADI"))->Value());
    });
    script::setEvent(Panel5, QStringLiteral("OnClick"), [this] { Panel5Click(); });
}

void TFFormList::declareFormFields()
{
    // Each entry is name, kind, size and an optional display label; the entries without one get no
    // label here.
    stdforms::DeclareFields(tDBG, {
        {"FORMADI", FieldKind::String, 50, QStringLiteral("Formun Adı")},
        {"CAPTION", FieldKind::String, 50, QStringLiteral("Formun Başlığı")},
        {"WSTATE", FieldKind::Integer, 0, QStringLiteral("Büyüklüğü (1:Normal/2:Max)")},
        {"MAXKAYIT", FieldKind::Integer, 0, QStringLiteral("Max Kayıt Sayısı")},
        {"LBASLIK", FieldKind::String, 50, QStringLiteral("Liste Başlığı")},
        {"KBASLIK", FieldKind::String, 50, QStringLiteral("Kayıt Başlığı")},
        {"DBASLIK", FieldKind::String, 50, QStringLiteral("Detay Başlığı")},
        {"LGIRIS", FieldKind::Integer, 0, QStringLiteral("Listeden Giriş")},
        {"DGIRIS", FieldKind::Integer, 0, QStringLiteral("Detaydan Giriş")},
        {"TARIHALANI", FieldKind::String, 15, QStringLiteral("Açılıştaki Tarih Alanı")},
        {"TABALAN", FieldKind::String, 15, QStringLiteral("Grup Alanı")},
        {"TABGENISLIK", FieldKind::Integer, 0, QStringLiteral("Grup Genişliği")},
        {"TABSQL", FieldKind::String, 100, QStringLiteral("Grup SQl")},
        {"TABS", FieldKind::String, 150, QStringLiteral("Gruplar")},
        {"ETABLENAME", FieldKind::String, 50, QStringLiteral("Table Adı")},
        {"ECOLUMNS", FieldKind::String, 100, QStringLiteral("Alanları")},
        {"EORDER", FieldKind::String, 15, QStringLiteral("Sıralaması")},
        {"ZORUNLUALAN", FieldKind::String, 100, QStringLiteral("Zorunlu Alanlar")},
        {"ETIKETLER", FieldKind::String, 250},
        {"RDBDDIZAYN", FieldKind::Memo, 0},
        {"DBDDIZAYN", FieldKind::Memo, 0},
        {"WIDTH", FieldKind::Integer, 0},
        {"HEIGHT", FieldKind::Integer, 0},
        {"ETIKETPASIF", FieldKind::Boolean, 0},
        {"EFILTER", FieldKind::String, 150},
        {"FSCRIPT", FieldKind::Memo, 0},
        {"SCRIPTEVENTS", FieldKind::Memo, 0},
        {"CLASSNAME", FieldKind::String, 50},
    });
    // A form row cannot be posted without FORMADI, the column the components are linked and
    // filtered by.
    tDBG->FieldByName(QStringLiteral("FORMADI"))->Required = true;
}

void TFFormList::declareDetailFields()
{
    // FORMDETAYID is auto-increment, and it is also the components' sort order.
    stdforms::DeclareFields(tFormDetay, {
        {"FORMDETAYID", FieldKind::AutoInc, 0},
        {"FORMADI", FieldKind::String, 50},
        {"OBJEADI", FieldKind::String, 50},
        {"CLASSNAME", FieldKind::String, 50},
        {"PARENT", FieldKind::String, 50},
        {"UST", FieldKind::Integer},
        {"SOL", FieldKind::Integer},
        {"YUKSEKLIK", FieldKind::Integer},
        {"GENISLIK", FieldKind::Integer},
        {"GORUNUR", FieldKind::Boolean},
        {"SIRALAMA", FieldKind::Integer},
        {"CAPTION", FieldKind::String, 100},
        {"ALANADI", FieldKind::String, 50},
        {"TABLOADI", FieldKind::String, 50},
        {"ALANTIPI", FieldKind::String, 30},
        {"ALANUZUNLUK", FieldKind::Integer, 0},
        {"ALANETIKETI", FieldKind::String, 100},
        {"SECIMLISTESI", FieldKind::Memo},
        {"LVERIKAYNAGI", FieldKind::String, 50},
        {"LTABLOSQL", FieldKind::Memo, 0, QStringLiteral("Lookup Tablo SQL")},
        {"LLISTEALANI", FieldKind::String, 50},
        {"LKEYALANI", FieldKind::String, 50},
        {"SAHIBI", FieldKind::String, 50},
        {"ETIKETUZAKLIGI", FieldKind::Integer, 0},
    });
}

void TFFormList::tDBGNewRecord()
{
    // A new form defaults to the TFStdDev class.
    tDBG->FieldByName(QStringLiteral("CLASSNAME"))->setAsString(QStringLiteral("TFStdDev"));
    // MAXKAYIT takes the configured list record count, turned through its text form into an
    // integer.
    tDBG->FieldByName(QStringLiteral("MAXKAYIT"))
        ->setValue(stdforms::ListRecordCountText(ListRecordCount).toLongLong());
}

void TFFormList::tDBGBeforePost()
{
    // The base checks run first. Then the EFILTER text is checked as a condition in the current
    // SQL dialect, under the designer's rules, before the row is posted.
    TFStdDev::tDBGBeforePost();
    core::CheckTypedCondition(QStringLiteral("Filtresi"), tDBG->FieldByName(QStringLiteral("EFILTER"))->AsString(),
                              core::sqltok::dialectFor(SqlServerMode), core::ConditionWriter::Designer);
}

void TFFormList::Panel5Click()
{
    // The component list opens on the first click; later clicks leave it as it is.
    if (!tFormDetay->Active())
        tFormDetay->Open();
}
