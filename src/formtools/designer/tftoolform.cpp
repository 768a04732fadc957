/*
 * Builds the designer's tool window and wires it to the form's TEDesigner. The window holds
 * sixteen command buttons in two rows of eight, a tabbed palette of control classes, a close
 * button and a context menu. Command buttons are found again by their tooltip text through
 * button(), so the hints in kCommands also serve as keys. The designer's signals fill
 * ChangedControls and RemovedNames, and selectControl enables or disables the commands that need a
 * selection. The script and event text taken at construction are kept for the save to compare
 * with.
 */
#include "formtools/designer/tftoolform.h"

#include "core/formdesign/moravindesigner.h"
#include "core/formdesign/scriptevents.h"
#include "core/fsdm/sqlroutines.h"
#include "formtools/designer/designmode.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/designer/toolglyphs.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/windowkeeper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

// Guarded pointer to the tool window, which reads as null once the window is freed.
QPointer<TFToolForm> FToolForm;

namespace {

// Side of every command and palette button in pixels; the palette starts right of the eight
// command columns, at 8*28+4 = 228.
constexpr int kButton = 28;
const QString kCaption = QStringLiteral("Vemko Form Designer");

struct Command {
    const char *name;
    const char *hint;
};

// Two rows of eight on the left of the window, in this order.
constexpr Command kCommands[] = {
    {"sbtOpen", "Load from file"},         {"sbtSave", "Save to file"},
    {"sbtCut", "Cut (Shift+Del)"},         {"sbtCopy", "Copy (Ctrl+Ins)"},
    {"sbtPaste", "Paste (Shift+Ins)"},     {"sbtDelete", "Delete (Del)"},
    {"sbtSelectAll", "Select All"},        {"sbtLock", "Lock/unlock"},
    {"sbtAlign", "Align"},                 {"sbtAlignPalette", "Show alignment palette"},
    {"sbtSize", "Size"},                   {"sbtTabOrder", "Tab order"},
    {"sbtAbout", "Shows Field List"},      {"sbtSetup", "Properties"},
    {"sbtAlignToGrid", "Align to grid"},   {"sbtInspector", "Object Inspector"},
};

// What needs a selected control.
const QStringList kSelectionButtons = {"Lock/unlock", "Align to grid", "Align", "Size", "Delete (Del)",
                                       "Copy (Ctrl+Ins)", "Cut (Shift+Del)"};
// These menu texts, mnemonics included, and the button hints above are matched exactly against
// QAction::text and toolTip in FormDesignerSelectControl.
const QStringList kSelectionItems = {"&Lock", "Align to &Grid", "&Delete", "&Copy", "Cu&t"};

} // namespace

// --- image list ---

ToolImageList::ToolImageList(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ImageList1"));
    // Glyphs exist only for the first palette page, in its class order, so image(i) belongs to
    // that page's class i.
    for (const QString &c : TFToolForm::palettePages().first().classes)
        m_images << formtools::paletteGlyph(c, 32);
}

QPixmap ToolImageList::image(int index) const
{
    // value() gives a null pixmap for an index out of range.
    return m_images.value(index);
}

// --- the window ---

const QList<TFToolForm::PalettePage> &TFToolForm::palettePages()
{
    // Built once; the first page also feeds ToolImageList.
    static const QList<PalettePage> pages = {
        {QStringLiteral("Standard"),
         {"TcxLabel", "TcxDBLabel", "TcxDBTextEdit", "TcxDBMemo", "TcxDBCheckBox", "TcxDBRadioGroup", "TcxDBMaskEdit",
          "TcxDBComboBox", "TcxDBCurrencyEdit", "TcxDBLookupComboBox"}},
        {QStringLiteral("Advanced"), {"TBitBtn", "TSpeedButton", "TMaskEdit", "TImage", "TShape", "TBevel", "TStaticText"}},
        {QStringLiteral("DB Controls"), {"TDBEdit", "TDBMemo"}},
    };
    return pages;
}

TFToolForm::TFToolForm(TMoravinDesigner *designer)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_designer(designer)
{
    setObjectName(QStringLiteral("FToolForm"));
    setWindowTitle(kCaption);
    // A fixed 570x57 window: two rows of 28-pixel buttons take 56 of the height.
    setFixedSize(570, 57);
    // Closing it ends design mode; without a window manager only Escape and its own target do.
    nvx::closeOnEscape(this);
    // What the save compares with: the script and bindings the form had when design began.
    if (designer && designer->Scripter())
        m_savedScript = designer->Scripter()->source();
    m_savedEvents = BuildScriptEventsText(designer);
    ImageList1 = new ToolImageList(this);
    // Order matters: buildPalette uses ImageList1 and width(); buildCloseTarget comes after the
    // palette so that raise puts it on top; and FormDesignerSelectControl needs the buttons and
    // the menu to exist.
    buildButtons();
    buildPalette();
    buildCloseTarget();
    buildPopup();
    wireDesigner();
    // Starts the selection commands matching what the designer has selected now.
    FormDesignerSelectControl(nullptr);
}

QToolButton *TFToolForm::addSpeedButton(const QString &name, const QString &hint, int column, int row)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoRaise(true); // flat
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(formtools::commandGlyph(hint));
    b->setIconSize(QSize(20, 20));
    // Placed absolutely: the tenth command, i = 9, sits at column 1 and row 1, at (28,28).
    b->setGeometry(column * kButton, row * kButton, kButton, kButton);
    return b;
}

void TFToolForm::buildButtons()
{
    int i = 0;
    for (const Command &c : kCommands) {
        addSpeedButton(QLatin1String(c.name), QString::fromLatin1(c.hint), i % 8, i / 8);
        ++i;
    }
    // Handlers are looked up by hint text, so a hint changed in kCommands must also change here,
    // or button() returns null and the connection is not made.
    const auto on = [this](const char *hint, auto handler) {
        connect(button(QLatin1String(hint)), &QToolButton::clicked, this, handler);
    };
    on("Load from file", [this] { sbtOpenClick(); });
    on("Save to file", [this] { sbtSaveClick(); });
    on("Cut (Shift+Del)", [this] { eveCut(); });
    on("Copy (Ctrl+Ins)", [this] { eveCopy(); });
    on("Paste (Shift+Ins)", [this] { evePaste(); });
    on("Delete (Del)", [this] { eveDelete(); });
    on("Select All", [this] { eveSelectAll(); });
    on("Align", [this] { eveAlign(); });
    on("Show alignment palette", [this] { eveAlign(); });
    on("Size", [this] { sbtSizeClick(); });
    on("Tab order", [this] { eveTabOrder(); });
    on("Shows Field List", [this] { sbtAboutClick(); });
    on("Properties", [this] { sbtSetupClick(); });
    QToolButton *lock = button(QStringLiteral("Lock/unlock"));
    lock->setCheckable(true);
    // A checkable button toggles before clicked fires, so eveLock reads the new state; the menu
    // passes false and flips the button itself.
    connect(lock, &QToolButton::clicked, this, [this] { eveLock(true); });
}

void TFToolForm::buildPalette()
{
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    pgcMain->setDocumentMode(true);
    // Fills the window to the right of the command columns.
    pgcMain->setGeometry(8 * kButton + 4, 0, width() - 8 * kButton - 4, height());
    int pageIndex = 0;
    for (const PalettePage &page : palettePages()) {
        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("tsPage%1").arg(pageIndex));
        auto *row = new QHBoxLayout(sheet);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *group = new QButtonGroup(sheet);
        QStringList classes = page.classes;
        // Index 0 on every page is an empty class, which turns insertion off.
        classes.prepend(QString()); // the arrow
        for (int i = 0; i < classes.size(); ++i) {
            auto *b = new QToolButton(sheet);
            b->setObjectName(QStringLiteral("sbtPalette%1_%2").arg(pageIndex).arg(i));
            b->setToolTip(classes[i]);
            b->setProperty("ClassName", classes[i]);
            b->setCheckable(true);
            b->setAutoRaise(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedSize(kButton, kButton);
            b->setIconSize(QSize(24, 24));
            const bool standard = pageIndex == 0 && i > 0;
            // Glyphs on the standard page come from ImageList1, shifted by one for the arrow;
            // other pages, and the standard page's arrow, ask paletteGlyph.
            b->setIcon(standard ? QIcon(ImageList1->image(i - 1)) : QIcon(formtools::paletteGlyph(classes[i])));
            // Each page starts with its arrow checked, and its exclusive QButtonGroup keeps one
            // button checked.
            b->setChecked(i == 0);
            group->addButton(b);
            row->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, b] { sbtPaletteButtonClick(b); });
        }
        row->addStretch();
        pgcMain->addTab(sheet, page.caption);
        ++pageIndex;
    }
}

// At the right of the palette's tab row, over the palette.
void TFToolForm::buildCloseTarget()
{
    QToolButton *close = nvx::closeButton(this);
    close->setToolButtonStyle(Qt::ToolButtonIconOnly);
    close->setAutoRaise(true);
    close->setIconSize(QSize(20, 20));
    // The top-right corner, one button square.
    close->setGeometry(width() - kButton, 0, kButton, kButton);
    // Raised above pgcMain, which was made before it and covers this corner.
    close->raise();
}

void TFToolForm::buildPopup()
{
    pmnMain = new QMenu(this);
    pmnMain->setObjectName(QStringLiteral("pmnMain"));
    // False: the menu does not toggle the lock button, so eveLock flips it.
    pmnMain->addAction(QStringLiteral("&Lock"), this, [this] { eveLock(false); });
    pmnMain->addAction(QStringLiteral("Align to &Grid"), this, [this] { eveAlign(); });
    pmnMain->addAction(QStringLiteral("&Delete"), this, [this] { eveDelete(); });
    pmnMain->addAction(QStringLiteral("&Copy"), this, [this] { eveCopy(); });
    pmnMain->addAction(QStringLiteral("Cu&t"), this, [this] { eveCut(); });
}

void TFToolForm::wireDesigner()
{
    if (!m_designer)
        return;
    // The form going away takes design mode with it.
    connect(m_designer, &QObject::destroyed, this, &QObject::deleteLater);
    TEDesigner *d = FormDesigner();
    if (!d)
        return;
    connect(d, &TEDesigner::selectControl, this, &TFToolForm::FormDesignerSelectControl);
    connect(d, &TEDesigner::keyDown, this, &TFToolForm::FormDesignerKeyDown);
    connect(d, &TEDesigner::addControl, this, &TFToolForm::FormDesignerAddControl);
    connect(d, &TEDesigner::moveSizeControl, this, &TFToolForm::FormDesignerMoveSizeControl);
    connect(d, &TEDesigner::deletingControl, this, &TFToolForm::FormDesignerDeleteControl);
    // A property change goes to the same slot as a move, so the control is just recorded as
    // changed.
    connect(d, &TEDesigner::propertyChanged, this, &TFToolForm::FormDesignerMoveSizeControl);
    connect(d, &TEDesigner::renamedControl, this, &TFToolForm::FormDesignerRenameControl);
}

TMoravinDesigner *TFToolForm::designer() const
{
    return m_designer;
}

TEDesigner *TFToolForm::FormDesigner() const
{
    // Null when the component is gone or its designer is not a TEDesigner.
    return m_designer ? qobject_cast<TEDesigner *>(m_designer->FormDesigner()) : nullptr;
}

QToolButton *TFToolForm::button(const QString &hint) const
{
    // The first tool button with this exact tooltip; palette buttons are searched too, and their
    // tooltips are class names.
    for (QToolButton *b : findChildren<QToolButton *>())
        if (b->toolTip() == hint)
            return b;
    return nullptr;
}

// --- buttons ---

void TFToolForm::sbtOpenClick()
{
    QWidget *script = m_designer ? m_designer->ScriptForm() : nullptr;
    if (!script)
        return;
    script->show();
    script->raise();
    script->activateWindow();
}

void TFToolForm::sbtSaveClick()
{
    SaveDesign();
}

void TFToolForm::eveCut()
{
    // The button's enabled state is the selection check, so Shift+Del does nothing while Cut is
    // disabled.
    if (TEDesigner *d = FormDesigner(); d && button(QStringLiteral("Cut (Shift+Del)"))->isEnabled())
        d->cutSelection();
}

void TFToolForm::eveCopy()
{
    if (TEDesigner *d = FormDesigner(); d && button(QStringLiteral("Copy (Ctrl+Ins)"))->isEnabled())
        d->copySelection();
}

void TFToolForm::evePaste()
{
    if (TEDesigner *d = FormDesigner(); d && button(QStringLiteral("Paste (Shift+Ins)"))->isEnabled())
        d->paste();
}

void TFToolForm::eveDelete()
{
    if (TEDesigner *d = FormDesigner(); d && button(QStringLiteral("Delete (Del)"))->isEnabled())
        d->deleteSelection();
}

void TFToolForm::eveSelectAll()
{
    if (TEDesigner *d = FormDesigner())
        d->selectAll();
}

void TFToolForm::eveLock(bool fromButton)
{
    QToolButton *lock = button(QStringLiteral("Lock/unlock"));
    // From the menu the button is flipped here, so the button and the menu share one lock state.
    if (!fromButton)
        lock->setChecked(!lock->isChecked());
    TEDesigner *d = FormDesigner();
    if (!d)
        return;
    // Each selected name is locked or unlocked to match the button, and a name that is already
    // locked is not added again.
    for (QWidget *c : d->selection()) {
        const QString name = c->objectName();
        if (lock->isChecked() && !d->LockedControls.contains(name))
            d->LockedControls << name;
        else if (!lock->isChecked())
            d->LockedControls.removeAll(name);
    }
    // The handles show what can still be sized.
    d->placeHandles();
}

void TFToolForm::eveAlign()
{
    if (TEDesigner *d = FormDesigner())
        d->alignToGrid();
}

void TFToolForm::sbtSizeClick()
{
    if (TEDesigner *d = FormDesigner())
        d->showSizeDialog();
}

void TFToolForm::eveTabOrder()
{
    if (TEDesigner *d = FormDesigner())
        d->showTabOrderDialog();
}

void TFToolForm::sbtAboutClick()
{
    if (!m_designer)
        return;
    // An existing field list is shown and raised instead of being opened again.
    if (m_fieldList) {
        m_fieldList->show();
        m_fieldList->raise();
        return;
    }
    m_fieldList = formtools::OpenFieldList(*m_designer);
}

void TFToolForm::sbtSetupClick()
{
}

void TFToolForm::sbtPaletteButtonClick(QToolButton *b)
{
    // The arrow's empty class turns insertion off.
    PaletteClass = b->property("ClassName").toString();
    if (TEDesigner *d = FormDesigner())
        d->setInsertClass(PaletteClass);
}

// --- designer events ---

void TFToolForm::FormDesignerSelectControl(QWidget *)
{
    // The inspector follows the designer's selection itself.
    TEDesigner *d = FormDesigner();
    // The designer's whole selection decides, not the control passed in.
    const bool selected = d && !d->selection().isEmpty();
    for (const QString &hint : kSelectionButtons)
        if (QToolButton *b = button(hint))
            b->setEnabled(selected);
    if (pmnMain)
        for (QAction *a : pmnMain->actions())
            if (kSelectionItems.contains(a->text()))
                a->setEnabled(selected);
}

void TFToolForm::FormDesignerKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Shift+Ins pastes, Ctrl+Ins copies, Shift+Del cuts and a plain Del deletes; Ctrl+Shift+Ins
    // pastes, because Shift is tested first. Other keys are ignored.
    if (key == Qt::Key_Insert && shift)
        evePaste();
    else if (key == Qt::Key_Insert && ctrl)
        eveCopy();
    else if (key == Qt::Key_Delete && shift)
        eveCut();
    else if (key == Qt::Key_Delete && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        eveDelete();
}

void TFToolForm::noteChanged(QWidget *control)
{
    // A control named Panel3 is never recorded, and a control already in the list is not added
    // twice.
    if (!control || control->objectName() == QLatin1String("Panel3"))
        return;
    for (const QPointer<QWidget> &c : std::as_const(ChangedControls))
        if (c == control)
            return;
    ChangedControls << control;
}

void TFToolForm::FormDesignerAddControl(QWidget *control)
{
    noteChanged(control);
    // An insertion takes the palette back to its arrow.
    TEDesigner *d = FormDesigner();
    // After an insertion the designer's insertClass is empty while PaletteClass still holds the
    // choice, so the palette returns to its arrows; a paste with no palette choice leaves the
    // palette alone.
    if (d && d->insertClass().isEmpty() && !PaletteClass.isEmpty()) {
        PaletteClass.clear();
        // Every page's arrow is checked, since each page has its own button group.
        for (QToolButton *b : pgcMain->findChildren<QToolButton *>())
            if (b->property("ClassName").toString().isEmpty())
                b->setChecked(true);
    }
}

void TFToolForm::FormDesignerMoveSizeControl(QWidget *control)
{
    noteChanged(control);
}

void TFToolForm::noteRemoved(const QString &name)
{
    // Comma-separated: after two names the text holds the first quoted name, a comma, then the
    // second.
    if (!RemovedNames.isEmpty())
        RemovedNames += QLatin1Char(',');
    RemovedNames += SqlQuote(name);
}

void TFToolForm::FormDesignerRenameControl(QWidget *control, const QString &oldName)
{
    // The old name is marked removed and the control is recorded as changed under its new name.
    if (!oldName.isEmpty())
        noteRemoved(oldName);
    noteChanged(control);
}

// A deleted control's row goes at the next save, and so do the rows of the controls inside it.
void TFToolForm::FormDesignerDeleteControl(QWidget *control)
{
    // Runs on deletingControl, before the delete, so the control and its children can still be
    // read.
    QList<QWidget *> gone{control};
    // findChildren searches every descendant; only the design controls among them count.
    for (QWidget *inner : control->findChildren<QWidget *>())
        if (TEDesigner *d = FormDesigner(); d && d->isDesignControl(inner))
            gone << inner;
    for (QWidget *w : std::as_const(gone)) {
        noteRemoved(w->objectName());
        // A removed control leaves ChangedControls, so a deleted control is not kept there as
        // changed.
        ChangedControls.removeAll(w);
    }
}
