/*
 * Builds the field chooser dialog: two multi-select lists with arrow buttons that move fields
 * between them, up and down buttons that reorder the chosen list, an order combo and an all-fields
 * box. Handlers are bound by name through the event table. On show, FormShow reads the fields of
 * the table picked in FRaporTas by opening that form's query on the table and closing it again. OK
 * runs OKBtnClick before accept(), which writes the SELECT into the design form's memo. SetButtons
 * runs on every row insert, removal or reset of either list's model, so the arrow buttons also
 * follow lists that a caller fills.
 */
#include "reports/querydesign/tfalansec.h"

#include "core/dataset/ddset.h"
#include "core/script/eventtable.h"
#include "platform/named.h"
#include "reports/querydesign/designtext.h"
#include "reports/querydesign/tfraportas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using nvx::named;

namespace {

// Extended selection lets several fields move at once with the single arrows.
QListWidget *fieldList(QWidget *parent, const QString &name)
{
    auto *l = named(new QListWidget(parent), name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

// The buttons are not auto-default, so focus on an arrow does not take Enter away from OkBtn, the
// default button.
QPushButton *arrow(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    b->setFixedWidth(40);
    return b;
}

} // namespace

TFAlanSec::TFAlanSec(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FAlanSec"));
    setWindowTitle(QStringLiteral("Alan Seçimi"));
    SrcLabel = named(new QLabel(QStringLiteral("Alan Seçenekleri"), this), QStringLiteral("SrcLabel"));
    DstLabel = named(new QLabel(QStringLiteral("Seçilenler"), this), QStringLiteral("DstLabel"));
    SrcList = fieldList(this, QStringLiteral("SrcList"));
    DstList = fieldList(this, QStringLiteral("DstList"));
    IncludeBtn = arrow(this, QStringLiteral("IncludeBtn"), QStringLiteral(">"));
    IncAllBtn = arrow(this, QStringLiteral("IncAllBtn"), QStringLiteral(">>"));
    ExcludeBtn = arrow(this, QStringLiteral("ExcludeBtn"), QStringLiteral("<"));
    ExAllBtn = arrow(this, QStringLiteral("ExAllBtn"), QStringLiteral("<<"));
    UpBtn = arrow(this, QStringLiteral("UpBtn"), QStringLiteral("^"));
    DownBtn = arrow(this, QStringLiteral("DownBtn"), QStringLiteral("v"));
    Label1 = named(new QLabel(QStringLiteral("Sıralama"), this), QStringLiteral("Label1"));
    cbSiralama = named(new QComboBox(this), QStringLiteral("cbSiralama"));
    Hepsi = named(new QCheckBox(QStringLiteral("Tüm Alanları Seç (*)"), this), QStringLiteral("Hepsi"));
    OkBtn = named(new QPushButton(QStringLiteral("&Aktar"), this), QStringLiteral("OkBtn"));
    BtnVazgec = named(new QPushButton(QStringLiteral("&Vazgeç"), this), QStringLiteral("BtnVazgec"));
    OkBtn->setDefault(true);
    BtnVazgec->setAutoDefault(false);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        moves->addWidget(b);
    moves->addStretch();
    auto *order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(UpBtn);
    order->addWidget(DownBtn);
    order->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(SrcLabel, 0, 0);
    lists->addWidget(DstLabel, 0, 2);
    lists->addWidget(SrcList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(DstList, 1, 2);
    lists->addLayout(order, 1, 3);
    auto *options = new QHBoxLayout;
    options->addWidget(Label1);
    options->addWidget(cbSiralama, 1);
    options->addWidget(Hepsi);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    resize(460, 360);

    using script::setEvent;
    // FormShow and OKBtnClick are called virtually, so TFKolonD's empty overrides skip the dataset
    // and the memo.
    setEvent(this, QStringLiteral("OnShow"), [this] { FormShow(); });
    setEvent(IncludeBtn, QStringLiteral("OnClick"), [this] { IncludeBtnClick(); });
    setEvent(IncAllBtn, QStringLiteral("OnClick"), [this] { IncAllBtnClick(); });
    setEvent(ExcludeBtn, QStringLiteral("OnClick"), [this] { ExcludeBtnClick(); });
    setEvent(ExAllBtn, QStringLiteral("OnClick"), [this] { ExAllBtnClick(); });
    setEvent(UpBtn, QStringLiteral("OnClick"), [this] { UpBtnClick(); });
    setEvent(DownBtn, QStringLiteral("OnClick"), [this] { DownBtnClick(); });
    // A double click runs the same move as the arrow button, on the list's current selection.
    setEvent(SrcList, QStringLiteral("OnDblClick"), [this] { IncludeBtnClick(); });
    setEvent(DstList, QStringLiteral("OnDblClick"), [this] { ExcludeBtnClick(); });
    // The chosen fields are written first; then the dialog closes with OK.
    setEvent(OkBtn, QStringLiteral("OnClick"), [this] {
        OKBtnClick();
        accept();
    });
    setEvent(BtnVazgec, QStringLiteral("OnClick"), [this] { reject(); });
    // The column chooser's caller fills the lists itself: the buttons follow their contents.
    for (QListWidget *list : {SrcList, DstList}) {
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, &TFAlanSec::SetButtons);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TFAlanSec::SetButtons);
        connect(list->model(), &QAbstractItemModel::modelReset, this, &TFAlanSec::SetButtons);
    }
    // Both lists are empty at this point, so all four arrows start disabled.
    SetButtons();
}

TFAlanSec::~TFAlanSec()
{
    // The lists empty themselves while they go: the buttons must not follow them then.
    SrcList->model()->disconnect(this);
    DstList->model()->disconnect(this);
}

// Rows are read top to bottom, so the order set with the up and down buttons becomes the order of
// the fields.
QStringList TFAlanSec::items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void TFAlanSec::FormShow()
{
    // FRaporTas is a QPointer, so it is null once the design form is gone, and the chooser then
    // stays empty.
    TFRaporTas *form = FRaporTas;
    if (!form)
        return;
    TDDSet *q = form->q;
    // The guard closes q on every way out of the method, including a throw from openTableFields or
    // FieldNames, so the form's query does not stay open on the bare table.
    struct CloseAfter {
        TDDSet *q;
        ~CloseAfter() { q->Close(); }
    } closeAfter{q};
    // The query is opened on the table without rows, so FieldNames yields the columns without
    // fetching data.
    form->openTableFields(form->tableCB->currentText());
    const QStringList names = q->FieldNames();
    SrcList->clear();
    // The list and the order combo get the same names, in the table's field order.
    SrcList->addItems(names);
    cbSiralama->clear();
    cbSiralama->addItems(names);
    cbSiralama->setCurrentIndex(-1); // no order until one is picked
    SetButtons();
}

void TFAlanSec::OKBtnClick()
{
    TFRaporTas *form = FRaporTas;
    if (!form)
        return;
    // The chosen fields go in DstList order, together with the table text, the all-fields flag and
    // the order field. A combo left at index -1 gives an empty currentText.
    const QString sql = reports::design::chooserSelect(items(DstList), form->tableCB->currentText(), Hepsi->isChecked(),
                                                       cbSiralama->currentText());
    form->setMemoLine(0, sql);
}

void TFAlanSec::SetButtons()
{
    // Up and down are never disabled here: step itself ignores a move with no selection or one
    // that would go past an end.
    IncludeBtn->setEnabled(SrcList->count() > 0);
    IncAllBtn->setEnabled(SrcList->count() > 0);
    ExcludeBtn->setEnabled(DstList->count() > 0);
    ExAllBtn->setEnabled(DstList->count() > 0);
}

// Reselects in the source list at the row of the first moved item, or at its new last row. For
// example, moving rows 3 and 4 of five leaves three rows, so row min(3, 2) = 2 is selected. An
// emptied list gives -1 and keeps no selection.
void TFAlanSec::afterMove(QListWidget *from, int firstMoved)
{
    from->setFocus();
    from->clearSelection();
    const int at = qMin(firstMoved, from->count() - 1);
    if (at >= 0) {
        from->setCurrentRow(at);
        from->item(at)->setSelected(true);
    }
    SetButtons();
}

// The index does not advance after a take, because takeItem shifts the next item into row i. Taken
// items are appended to the target in their source order.
void TFAlanSec::moveSelected(QListWidget *from, QListWidget *to)
{
    int first = -1;
    for (int i = 0; i < from->count();) {
        if (from->item(i)->isSelected()) {
            if (first < 0)
                first = i;
            QListWidgetItem *item = from->takeItem(i);
            // The selection flag is cleared so the moved items do not arrive selected in the
            // target list.
            item->setSelected(false);
            to->addItem(item);
        } else {
            ++i;
        }
    }
    // With nothing selected nothing moves, and focus and selection stay as they were.
    if (first >= 0)
        afterMove(from, first);
}

// Row 0 is taken until the list is empty, which keeps the order. afterMove on the now empty list
// only gives it focus.
void TFAlanSec::moveAll(QListWidget *from, QListWidget *to)
{
    while (from->count() > 0) {
        QListWidgetItem *item = from->takeItem(0);
        item->setSelected(false);
        to->addItem(item);
    }
    afterMove(from, 0);
}

void TFAlanSec::IncludeBtnClick()
{
    moveSelected(SrcList, DstList);
}

void TFAlanSec::ExcludeBtnClick()
{
    moveSelected(DstList, SrcList);
}

void TFAlanSec::IncAllBtnClick()
{
    moveAll(SrcList, DstList);
}

void TFAlanSec::ExAllBtnClick()
{
    moveAll(DstList, SrcList);
}

// Moves the first selected item of DstList by one place. For example, an item at row 2 with by =
// -1 goes to row 1. At row 0 with -1, the target is -1 and nothing happens; the same holds for no
// selection.
void TFAlanSec::step(int by)
{
    int at = -1;
    for (int i = 0; i < DstList->count() && at < 0; ++i)
        if (DstList->item(i)->isSelected())
            at = i;
    const int to = at + by;
    if (at < 0 || to < 0 || to >= DstList->count())
        return;
    QListWidgetItem *item = DstList->takeItem(at);
    DstList->insertItem(to, item);
    // The item is made current and selected again, so repeated clicks keep moving the same field.
    DstList->setCurrentItem(item);
    item->setSelected(true);
}

void TFAlanSec::UpBtnClick()
{
    step(-1);
}

void TFAlanSec::DownBtnClick()
{
    step(1);
}
