// TFStdAdo: the automatic record form. A subclass without controls of its own on Panel3 can have
// the base lay out a label and an editor for every field of the list on the scroll box SCB.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/textedits.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

#include <cmath>

namespace {

// A field tagged kSkipTag gets no label or editor and is left out of the count that centres the
// form.
constexpr int kSkipTag = 99;
// A field tagged kNewRowTag starts a new row before its label.
constexpr int kNewRowTag = 98;
constexpr int kLabelWidth = 110;
constexpr int kEditWidth = 250;
constexpr int kCheckWidth = 100;
// Each label and editor pair advances left by 110 + 260 = 370. Starting at 15, the second pair
// starts at 385, and the next left, 755, exceeds 500 and wraps, so a row holds two pairs.
constexpr int kStep = 260;

// The controls a designer leaves on Panel3 as samples; they do not make a record form of their own.
bool sampleOrFrame(const QWidget *w, const QList<const QWidget *> &frame)
{
    static const QStringList samples{QStringLiteral("LOrnek"), QStringLiteral("EnabledEditOrnek"),
                                     QStringLiteral("DisabledEditOrnek")};
    // A direct child of Panel3 counts as frame or sample either by identity or by one of these
    // three object names.
    return frame.contains(w) || samples.contains(w->objectName());
}

QLabel *fieldLabel(QWidget *parent, const core::Field *f, int left, int top)
{
    // The caption ends in a space, and the label's object name is "L" plus the field name.
    auto *label = new QLabel(f->DisplayName() + QLatin1Char(' '), parent);
    label->setObjectName(QStringLiteral("L") + f->FieldName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    label->setPalette(palette);
    // Only the height follows the label's size hint; the width is fixed.
    label->setGeometry(left, top, kLabelWidth, label->sizeHint().height());
    return label;
}

QWidget *fieldEditor(QWidget *parent, core::DataSource *source, core::Field *f, int left, int top)
{
    // A lookup combo is bound to the field's KeyFields, trimmed, not to the lookup field itself.
    // Its list comes from the lookup dataset, and that list source is set only when one exists.
    if (f->Kind == core::FieldClass::Lookup) {
        // The combo writes the record's key; its list is the lookup's dataset.
        auto *combo = new TcxDBLookupComboBox(parent);
        if (f->LookupDataSet)
            combo->Properties()->setListSource(new core::DataSource(combo, f->LookupDataSet));
        combo->Properties()->setKeyFieldNames(f->LookupKeyFields);
        combo->Properties()->setListFieldNames(f->LookupResultField);
        combo->DataBinding()->setDataSource(source);
        combo->DataBinding()->setDataField(f->KeyFields.trimmed());
        combo->setGeometry(left, top, kEditWidth, combo->sizeHint().height());
        return combo;
    }
    if (f->DataType == core::FieldKind::Boolean) {
        auto *check = new TcxDBCheckBox(parent);
        check->setText(QString());
        check->DataBinding()->setDataSource(source);
        check->DataBinding()->setDataField(f->FieldName);
        // The check box sits 3 pixels lower than the edits and has no text, since the label beside
        // it carries the caption.
        check->setGeometry(left, top + 3, kCheckWidth, check->sizeHint().height());
        return check;
    }
    // Every field that is neither a lookup nor a boolean gets a plain data edit.
    auto *edit = new TDBEdit(parent);
    edit->setDataSource(source);
    edit->setDataField(f->FieldName);
    edit->setGeometry(left, top, kEditWidth, edit->sizeHint().height());
    return edit;
}

} // namespace

void TFStdAdo::RFOlustur()
{
    // The layout is built only when Panel3 has no direct child other than SCB, RDBD, PAltToplam or
    // the named samples.
    if (!Panel3 || !SCB)
        return;
    const QList<const QWidget *> frame{SCB.data(), RDBD.data(), PAltToplam.data()};
    for (const QWidget *w : Panel3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!sampleOrFrame(w, frame))
            return; // the subclass has its own record controls
    TDDSet *ds = listDataSet();
    if (ds->FieldCount() <= 4) {
        delete TSR.data(); // so few fields are edited in the list
        return;
    }
    // SCB takes Panel3 above the record grid.
    if (auto *layout = qobject_cast<QBoxLayout *>(Panel3->layout())) {
        // A leading spacer item is removed so that SCB, given stretch 1, takes Panel3's free
        // height.
        if (layout->count() > 0 && layout->itemAt(0)->spacerItem())
            delete layout->takeAt(0);
        layout->setStretchFactor(SCB, 1);
    }
    SCB->setVisible(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("SCBIcerik"));

    int counted = 0;
    for (int i = 0; i < ds->FieldCount(); ++i)
        counted += ds->Fields(i)->Tag != kSkipTag ? 1 : 0;
    // Rows start lower when there are fewer fields. For example, 20 counted fields give (400 -
    // 250) / 2 = 75. 30 fields give 12.5, which rounds to 13 and is raised to the minimum of 15.
    int top = qMax(15, int(std::lround((400 - 12.5 * counted) / 2)));
    int left = 15;
    int right = 0;
    int bottom = 0;
    core::DataSource *source = DBG->dataSource();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        core::Field *f = ds->Fields(i);
        if (f->Tag == kSkipTag)
            continue;
        if (f->Tag == kNewRowTag) {
            // After an automatic wrap, left is 15 and top has already grown by 25, so adding 10
            // makes the gap 35. In mid-row the full 35 is added, so both cases leave the same gap.
            top += left <= 100 ? 10 : 35;
            left = 15;
        }
        // The label is placed 3 pixels lower to line up with its editor. Clicking it renames it
        // through LClickEvent.
        QLabel *label = fieldLabel(content, f, left, top + 3);
        script::setEvent(label, QStringLiteral("OnClick"),
                         script::Handler([this](script::EventCall &call) { LClickEvent(call.sender); }));
        left += kLabelWidth;
        QWidget *editor = fieldEditor(content, source, f, left, top);
        // The rightmost and lowest editor edges set the content's size.
        right = qMax(right, editor->geometry().right());
        bottom = qMax(bottom, editor->geometry().bottom());
        left += kStep;
        if (left > 500) {
            top += 25;
            left = 15;
        }
    }
    // The content is 15 pixels wider than the rightmost editor and at least 600 pixels high.
    content->resize(right + 15, qMax(600, bottom + 15));
    // The scroll area takes ownership of the content widget.
    SCB->setWidget(content);
    repaint();
}

void TFStdAdo::LClickEvent(QObject *sender)
{
    // Clicks from anything other than a label are ignored.
    auto *label = qobject_cast<QLabel *>(sender);
    if (!label)
        return;
    // The dialog starts from the current caption, trailing space included. The label changes only
    // when the dialog is accepted with different text.
    QString caption = label->text();
    // Named for this showing only: nothing is stored.
    if (nvx::dialogs().inputText(QStringLiteral("Label Adı"), QStringLiteral("Adını Giriniz"), caption)
        && caption != label->text())
        label->setText(caption);
}
