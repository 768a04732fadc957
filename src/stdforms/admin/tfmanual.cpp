// TFManual: the manual pages, their text and picture, the picture pasted from the clipboard.
#include "stdforms/admin/tfmanual.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/displays.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "core/grid/dbgrid.h"
#include "core/grid/gridnavigator.h"
#include "core/script/eventtable.h"
#include "platform/named.h"
#include "stdforms/widgets/recordfields.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using core::FieldKind;

using nvx::named;

namespace {

// The picture field, used both by DBImage1's binding and by the Delete key's clearing.
const QString kPicture = QStringLiteral("RESIM");

// Makes a named TDBEdit bound to field of source, at the given place.
TDBEdit *edit(QWidget *parent, const char *name, core::DataSource *source, const QString &field, QRect place)
{
    auto *e = named(new TDBEdit(parent), name);
    e->setDataSource(source);
    e->setDataField(field);
    e->setGeometry(place);
    return e;
}

// The memo and the picture's scroll area take their whole tab page.
void fillPage(QWidget *page, QWidget *content)
{
    // With zero margins, the single widget fills the page edge to edge.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace

TFManual::TFManual(QWidget *parent)
    : TFStdAdo(parent)
{
    setObjectName(QStringLiteral("FManual"));
    setWindowTitle(QStringLiteral("Manual"));
    tDBG->eTableName = QStringLiteral("MANUAL");
    tDBG->eOrder = QStringLiteral("KONUNO");
    buildFields();
    buildRecordPage();
    // BitBtn22 is relabelled only when the base form has it.
    if (BitBtn22)
        BitBtn22->setText(QStringLiteral("Hafızadan Al"));
    // The handler passes the key on only when the event carries one. DBImage1KeyUp takes the key
    // by reference.
    script::setEvent(DBImage1, QStringLiteral("OnKeyUp"), script::Handler([this](script::EventCall &call) {
                         if (call.key)
                             DBImage1KeyUp(*call.key, call.modifiers);
                     }));
}

void TFManual::buildFields()
{
    // KONUID, METIN and RESIM are hidden from the list. The text and picture are reached through
    // the tab pages.
    stdforms::DeclareFields(tDBG, {
        {"KONUID", FieldKind::AutoInc, 0, QString(), false},
        {"KONUNO", FieldKind::String, 15, QStringLiteral("Index")},
        {"KONU", FieldKind::String, 255, QStringLiteral("Konu")},
        {"SAYFANO", FieldKind::Float, 0, QStringLiteral("Sayfa")},
        {"METIN", FieldKind::Memo, 0, QString(), false},
        {"RESIM", FieldKind::Blob, 0, QString(), false},
    });
}

void TFManual::buildRecordPage()
{
    // Fixed size that holds the edits, the 414-pixel tab widget at y = 68 and the navigator at y =
    // 488.
    Panel3->resize(760, 520);
    Label1 = named(new QLabel(QStringLiteral("Index"), Panel3), "Label1");
    Label1->move(12, 14);
    Label2 = named(new QLabel(QStringLiteral("Konu"), Panel3), "Label2");
    Label2->move(12, 42);
    Label3 = named(new QLabel(QStringLiteral("Sayfa"), Panel3), "Label3");
    Label3->move(600, 14);
    EKONUNO = edit(Panel3, "EKONUNO", dsDBG, QStringLiteral("KONUNO"), QRect(60, 10, 120, 22));
    EKONU = edit(Panel3, "EKONU", dsDBG, QStringLiteral("KONU"), QRect(60, 38, 680, 22));
    ESAYFANO = edit(Panel3, "ESAYFANO", dsDBG, QStringLiteral("SAYFANO"), QRect(650, 10, 90, 22));
    buildPages();
    // Only the previous and next pages.
    DBNavigator1 = named(new core::grid::GridNavigator(DBG, Panel3), "DBNavigator1");
    for (int b = 0; b < core::grid::GridNavigator::nbCount; ++b)
        DBNavigator1->button(core::grid::GridNavigator::Button(b))
            ->setVisible(b == core::grid::GridNavigator::nbPrior || b == core::grid::GridNavigator::nbNext);
    DBNavigator1->setGeometry(12, 488, 80, 25);
}

void TFManual::buildPages()
{
    PageControl1 = named(new QTabWidget(Panel3), "PageControl1");
    PageControl1->setGeometry(12, 68, 736, 414);
    // Created without a parent. addTab makes it a child of the tab widget.
    TabMetin = named(new QWidget, "TabMetin");
    PageControl1->addTab(TabMetin, QStringLiteral("Metin"));
    DBMemo1 = named(new TDBMemo(TabMetin), "DBMemo1");
    DBMemo1->setDataSource(dsDBG);
    DBMemo1->setDataField(QStringLiteral("METIN"));
    fillPage(TabMetin, DBMemo1);
    TabResim = named(new QWidget, "TabResim");
    PageControl1->addTab(TabResim, QStringLiteral("Resim"));
    ScrollBox1 = named(new QScrollArea(TabResim), "ScrollBox1");
    fillPage(TabResim, ScrollBox1);
    // The fixed 1400×1000 size is larger than the tab, so the scroll area shows scroll bars for a
    // large picture. setWidget makes the scroll area its owner.
    DBImage1 = named(new TDBImage, "DBImage1");
    DBImage1->setDataSource(dsDBG);
    DBImage1->setDataField(kPicture);
    DBImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DBImage1->setFixedSize(1400, 1000);
    ScrollBox1->setWidget(DBImage1);
}

// A missing or closed dataset gives false. A browsing row is put into edit, and an inserting one
// is kept as it is. The result is true only when the row ends up in Edit or Insert.
bool TFManual::editing()
{
    TDDSet *ds = listDataSet();
    if (!ds || !ds->Active())
        return false;
    if (ds->State() == core::DataSetState::Browse)
        ds->Edit();
    return ds->State() == core::DataSetState::Edit || ds->State() == core::DataSetState::Insert;
}

void TFManual::SatirSil()
{
    if (!editing())
        return;
    // A clipboard without a picture gives a null image, and RESIM keeps its picture.
    const QImage image = QApplication::clipboard()->image();
    if (!image.isNull())
        DBImage1->setPicture(image);
}

void TFManual::DBImage1KeyUp(int &key, Qt::KeyboardModifiers modifiers)
{
    // Only a plain Delete counts: Shift+Delete or Ctrl+Delete is ignored. A row that cannot be put
    // into edit is left alone.
    if (key != Qt::Key_Delete || modifiers != Qt::NoModifier || !editing())
        return;
    // The field is cleared in the edited row. The change is kept only when the row is posted.
    listDataSet()->FieldByName(kPicture)->Clear();
}
