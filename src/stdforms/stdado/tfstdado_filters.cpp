// TFStdAdo: the filter strip over the list, the clearing, the extra filter, the sort mark, the
// value tabs and the keys of the list.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "core/sql/typedsql.h"
#include "platform/dialogs.h"
#include "stdforms/common/conditions.h"
#include "stdforms/stdado/filterstrip.h"
#include "stdforms/stdformkeys.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace strip = stdforms::stdado;
using core::grid::DBGridColumn;

namespace {

// Where the date filter switch stands while the extra filter's label shows.
constexpr int kSwitchBeforeExtraFilter = 101;

} // namespace

void TFStdAdo::installFilterHandlers()
{
    using script::EventCall;
    using script::setEvent;
    setEvent(btnFilitrele, QStringLiteral("OnClick"), [this] { btnFilitreleClick(); });
    setEvent(PFilter, QStringLiteral("OnDblClick"), [this] { PFilterDblClick(); });
    setEvent(SBSil, QStringLiteral("OnClick"), [this] { SBSilClick(); });
    setEvent(SBEkFilitre, QStringLiteral("OnClick"), [this] { SBEkFilitreClick(); });
    setEvent(cbTarihFiltreVar, QStringLiteral("OnClick"), [this] { cbTarihFiltreVarClick(); });
    // The title click's first argument is the clicked field's name as text.
    setEvent(DBG, QStringLiteral("OnTitleClick"),
             script::Handler([this](EventCall &call) { DBGTitleClick(call.args.value(0).toString()); }));
    setEvent(DBG, QStringLiteral("OnMouseDown"), [this] { DBGMouseDown(); });
    setEvent(TabG, QStringLiteral("OnChange"), [this] { TabGChange(); });
    setEvent(BBul, QStringLiteral("OnClick"), [this] { BBulClick(); });
    setEvent(EAra, QStringLiteral("OnChange"), [this] { EAraChange(); });
    // Keys are handed on only when the event carries one.
    setEvent(EAra, QStringLiteral("OnKeyUp"), script::Handler([this](EventCall &call) {
                 if (call.key)
                     EAraKeyUp(*call.key, call.modifiers);
             }));
    setEvent(EAra, QStringLiteral("OnKeyDown"), script::Handler([this](EventCall &call) {
                 if (call.key)
                     EAraKeyDown(*call.key, call.modifiers);
             }));
    setEvent(HepsiniSe1, QStringLiteral("OnClick"), [this] { HepsiniSe1Click(); });
    setEvent(SelectRec, QStringLiteral("OnClick"), [this] { SelectRecClick(); });
    setEvent(SelectRecBYKCHE, QStringLiteral("OnClick"), [this] { SelectRecClick(); });
    // The switch stands outside the layout beside the extra filter, so it would not follow a
    // resize by itself.
    setEvent(GBALt, QStringLiteral("OnResize"), [this] { placeDateFilterSwitch(); });
    // Ties the strip PFilter to the columns of DBG.
    strip::FollowGridColumns(PFilter, DBG);
}

// --- the filter strip

QLineEdit *TFStdAdo::filterEdit(const QString &fieldName) const
{
    return qobject_cast<QLineEdit *>(strip::StripChild(PFilter, fieldName));
}

void TFStdAdo::SetupFilterEdit(const DBGridColumn &column, core::Field *field)
{
    // Fields that are neither data nor lookup still get an edit, disabled, so the later edits stay
    // under their columns.
    const bool enabled = field->Kind == core::FieldClass::Data || field->Kind == core::FieldClass::Lookup;
    QLineEdit *edit = strip::MakeFilterEdit(PFilter, column.FieldName, FilterLeft, column.Width + 1, enabled);
    // Only date columns wider than kDateStepMinWidth take kDateStepTag, the mark listKeyDown
    // checks before stepping with Up and Down.
    if (field->DataType == core::FieldKind::DateTime && column.Width > strip::kDateStepMinWidth)
        edit->setProperty("Tag", strip::kDateStepTag);
    script::setEvent(edit, QStringLiteral("OnKeyDown"), script::Handler([this](script::EventCall &call) {
                         if (call.key)
                             EAraKeyDown(*call.key, call.modifiers);
                     }));
    // Each edit is one pixel wider than its column. Starting at 0 with widths 80 and 120, the
    // edits sit at 0 and 81 and the next one at 202.
    FilterLeft += column.Width + 1;
    // The picker is placed only with DateFilterOn, in OpenMode 0 and on the column matching
    // DateFieldName, case ignored.
    if (DateFilterOn && OpenMode == 0 && column.FieldName.compare(DateFieldName, Qt::CaseInsensitive) == 0)
        placeDateFilterPicker(edit, column.FieldName);
}

void TFStdAdo::btnFilitreleClick()
{
    ListRefresh();
}

void TFStdAdo::GridDataControllerFilterChanged()
{
    ListRefresh();
}

void TFStdAdo::PFilterDblClick()
{
    clearFilterStrip();
}

void TFStdAdo::SBSilClick()
{
    clearFilterStrip();
}

// Tab and extra filters stay.
void TFStdAdo::clearFilterStrip()
{
    // Only line edits that are direct children of the strip are cleared.
    for (QLineEdit *edit : PFilter->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        edit->clear();
    ListRefresh();
}

// --- the extra filter: free SQL behind its password

void TFStdAdo::SBEkFilitreClick()
{
    // A wrong password returns without a message from here.
    if (!CheckNamedPassword(stdforms::keys::ExtraFilterPassword))
        return;
    QString text = EkFilitre->text();
    // A cancelled dialog or unchanged text leaves everything, and the list is not refreshed.
    if (!nvx::dialogs().inputText(QStringLiteral("Ek Filitreyi Giriniz"), QStringLiteral("Ek Filitre"), text)
        || text == EkFilitre->text())
        return;
    // Refused before it is kept: the list stays as it was.
    core::CheckTypedCondition(QStringLiteral("Ek Filitre"), text,
                              core::sqltok::dialectFor(stdforms::ListDialect::current().server));
    EkFilitre->setText(text);
    EkFilitre->setVisible(!text.isEmpty());
    // Tells placeDateFilterSwitch whether the label is shown.
    m_switchBesideExtraFilter = !text.isEmpty();
    placeDateFilterSwitch();
    ListRefresh();
}

// The date filter switch stands 101 pixels left of the extra filter's label while it shows, out
// of the row's layout; without the label it goes back into the row.
void TFStdAdo::placeDateFilterSwitch()
{
    auto *row = qobject_cast<QBoxLayout *>(GBALt->layout());
    if (!row)
        return;
    // Checking membership lets this run any number of times, from a resize or a new filter,
    // without adding or removing the switch twice.
    const bool inRow = row->indexOf(cbTarihFiltreVar) >= 0;
    if (!m_switchBesideExtraFilter) {
        if (!inRow)
            row->insertWidget(row->indexOf(EkFilitre), cbTarihFiltreVar);
        return;
    }
    if (inRow)
        row->removeWidget(cbTarihFiltreVar);
    // Laid out now, at the row's present size, so the label stands where it will be drawn.
    row->invalidate();
    row->activate();
    // With the label at x 400 the switch stands at x 299, its y unchanged.
    cbTarihFiltreVar->move(EkFilitre->x() - kSwitchBeforeExtraFilter, cbTarihFiltreVar->y());
    // Raised so the row's laid-out widgets do not cover it.
    cbTarihFiltreVar->raise();
}

// --- the sort mark

void TFStdAdo::DBGTitleClick(const QString &fieldName)
{
    const core::Field *field = listDataSet()->FindField(fieldName);
    // HESAPKODU takes the mark even when it is not a data field.
    const bool accountCode = fieldName.compare(QLatin1String("HESAPKODU"), Qt::CaseInsensitive) == 0;
    if (!accountCode && !(field && field->isDataField()))
        return;
    QList<DBGridColumn> columns = listColumns();
    qsizetype clicked = -1;
    // With duplicate names the last matching column is the one marked.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            clicked = i;
    if (clicked < 0)
        return;
    // A second click on the marked column removes the mark.
    if (columns.at(clicked).Color == strip::kSortMarkColor) {
        columns[clicked].Color = Qt::white;
    } else {
        // Lookup and calculated columns keep their colours and never take the mark.
        for (DBGridColumn &c : columns)
            if (c.Color != strip::kLookupColumnColor && c.Color != strip::kCalcColumnColor)
                c.Color = Qt::white;
        columns[clicked].Color = strip::kSortMarkColor;
    }
    // The new colours go back to the grid before the refresh, so the refresh sees the mark.
    DBG->setDbColumns(columns);
    ListRefresh();
}

// --- the value tabs

void TFStdAdo::TabGChange()
{
    BusyCursorScope busy;
    const int index = TabG->currentIndex();
    // With no tab selected nothing changes.
    if (index < 0)
        return;
    // A tab that does not read refuses before TabFilter changes: the list keeps its condition.
    TabFilter = stdforms::TabCondition(TabG->tabText(index), TabField, stdforms::ListDialect::current());
    ListRefresh();
}

// --- the keys

void TFStdAdo::listKeyDown(int &key)
{
    QWidget *focus = focusWidget();
    QWidget *control = focus;
    // Climbs from the focus to the strip's direct child, so a picker's inner editor counts as the
    // picker.
    while (control && control->parentWidget() != PFilter)
        control = control->parentWidget();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && control) {
        auto *picker = qobject_cast<QDateEdit *>(control);
        auto *edit = qobject_cast<QLineEdit *>(control);
        nvx::guarded([&] {
            if (picker)
                dtpEFiltreCloseUp(picker);
            ListRefresh();
        });
        // Enter is consumed after a picker or a non-empty edit; in an empty edit it goes on to the
        // form.
        if (picker || (edit && !edit->text().isEmpty()))
            key = 0;
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && control
        && control->property("Tag").toInt() == strip::kDateStepTag) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            stepFilterDate(edit, key == Qt::Key_Up ? -1 : 1);
        return;
    }
    // Home and End move the list to its first or last record, only on the list page.
    if ((key == Qt::Key_Home || key == Qt::Key_End) && PC->currentWidget() == TSG) {
        TDDSet *list = listDataSet();
        if (list->Active())
            nvx::guarded([&] { key == Qt::Key_Home ? list->First() : list->Last(); });
    }
}

// --- handlers without effect in the base

void TFStdAdo::cbTarihFilterClick()
{
}

// Empty here.
void TFStdAdo::DBGMouseDown()
{
}

void TFStdAdo::GridEditValueChanged()
{
}
