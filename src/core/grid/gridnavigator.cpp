/*
 * Builds a row of flat tool buttons, one per Button value, and routes each click to act. The names
 * and captions come from kButtons in enum order. refreshButtons derives every button's enabled
 * state from the dataset's activity, state and position, together with the view's insert, append,
 * delete and edit switches. It runs on construction, after each command, and on every model or
 * view signal connected here. act checks that state before running a command, so a call from code
 * follows the same rules as a click.
 */
#include "core/grid/gridnavigator.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/messages.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace core::grid {

namespace {

struct ButtonDef {
    const char *name;
    const char *caption;
};

// Indexed by Button: the constructor uses the same index for the caption, the object name and the
// command, so this order must match the enum.
const ButtonDef kButtons[GridNavigator::nbCount] = {
    {"nbFirst", "|<"}, {"nbPrior", "<"}, {"nbNext", ">"},   {"nbLast", ">|"},   {"nbInsert", "+"},
    {"nbDelete", "-"}, {"nbEdit", "^"},  {"nbPost", "✓"}, {"nbCancel", "x"}, {"nbRefresh", "↻"},
};

} // namespace

GridNavigator::GridNavigator(GridView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setObjectName(view->objectName() + QStringLiteral("Navigator"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < nbCount; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(kButtons[i].caption));
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        // NoFocus leaves the keyboard focus in the grid when a button is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        m_buttons[i] = b;
        row->addWidget(b);
        // i is captured by value and cast back to Button, so each button runs its own command.
        connect(b, &QToolButton::clicked, this, [this, i] { act(Button(i)); });
    }
    row->addStretch();
    const auto refresh = [this] { refreshButtons(); };
    connect(view, &GridView::optionsChanged, this, refresh);
    connect(view->gridModel(), &QAbstractItemModel::modelReset, this, refresh);
    connect(view->gridModel(), &QAbstractItemModel::rowsInserted, this, refresh);
    connect(view->gridModel(), &QAbstractItemModel::rowsRemoved, this, refresh);
    connect(view->gridModel(), &DDSetModel::currentRowChanged, this, refresh);
    connect(view, &GridView::dataStateChanged, this, refresh);
    connect(view, &GridView::focusedRecordChanged, this, refresh);
    refreshButtons();
}

void GridNavigator::refreshButtons()
{
    const DataSet *ds = m_view->dataSet();
    const bool active = ds && ds->Active();
    const bool browse = active && ds->State() == DataSetState::Browse;
    const bool changing = active && (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert);
    const bool rows = active && !ds->IsEmpty();
    // Entries follow the enum order. First and prior are off at Bof, next and last off at Eof.
    // Insert needs browsing and either the inserting or the appending switch. Delete and edit also
    // need rows. Post and cancel need Edit or Insert state, and refresh needs browsing.
    const bool enabled[nbCount] = {
        rows && !ds->Bof(), rows && !ds->Bof(), rows && !ds->Eof(), rows && !ds->Eof(),
        browse && (m_view->inserting() || m_view->appending()),
        browse && rows && m_view->deleting(),
        browse && rows && m_view->editing(),
        changing, changing, browse,
    };
    for (int i = 0; i < nbCount; ++i)
        m_buttons[i]->setEnabled(enabled[i]);
}

void GridNavigator::act(Button b)
{
    DataSet *ds = m_view->dataSet();
    // A button disabled by refreshButtons makes act a no-op, whether it is reached by a click or
    // called directly.
    if (!ds || !m_buttons[b]->isEnabled())
        return;
    nvx::guarded([&] {
        switch (b) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        // Inserts at the cursor when the view's inserting switch is on; otherwise appends, because
        // the button is enabled with either switch.
        case nbInsert: m_view->inserting() ? ds->Insert() : ds->Append(); break;
        case nbDelete:
            // The record is deleted only when the user answers yes to the confirmation question.
            if (AskYesNo(QStringLiteral("Kayıt silinsin mi ?")))
                ds->Delete();
            break;
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh: ds->Refresh(); break;
        case nbCount: break;
        }
    });
    // Runs after every command, including a declined delete, so the enabled states match the
    // dataset's new state and position.
    refreshButtons();
}

} // namespace core::grid
