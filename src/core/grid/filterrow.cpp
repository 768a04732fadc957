/*
 * Keeps what the user set for each field in two hashes keyed by upper-case field name: texts and
 * blank tests. The hashes are separate from the editor widgets, so that state outlives the editors
 * being torn down and made again on a model reset. Editors are made lazily through editors() and
 * laid over the header sections by relayout(). Every user change passes through edited() into the
 * hashes. commit() turns the editors into a GridFilter via conditionOf and hands it to the view
 * only when every cell reads and the filter differs. The event filter on the editors handles
 * Enter, committing on focus-out and typing over a blank test.
 */
#include "core/grid/filterrow.h"

#include "core/dataset/dataset.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <utility>

namespace core::grid {

const QString FilterRow::kBlankText = QStringLiteral("(Boş)");
const QString FilterRow::kNotBlankText = QStringLiteral("(Boş Değil)");

namespace {

QString checkText(Qt::CheckState s)
{
    // PartiallyChecked is the flag's "no condition" state; its empty text gives no condition in
    // parseFilterCell.
    return s == Qt::PartiallyChecked ? QString() : (s == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
}

Qt::CheckState checkState(const QString &text)
{
    if (text == QLatin1String("1"))
        return Qt::Checked;
    if (text == QLatin1String("0"))
        return Qt::Unchecked;
    // Any other text, including an empty one, shows as the third state.
    return Qt::PartiallyChecked;
}

// The line edit of a text editor (a plain edit or the edit of a lookup's list); null for a flag.
QLineEdit *lineEditOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return nullptr;
}

// The texts of a lookup field's results, in the lookup dataset's order, each once.
QStringList lookupValues(const Field &f)
{
    QStringList values;
    const DataSet *lookup = f.LookupDataSet;
    const Field *result = lookup ? lookup->FindField(f.LookupResultField) : nullptr;
    // The list is empty when there is no lookup dataset, no result field of that name, or the
    // lookup dataset is not active.
    if (!result || !lookup->Active())
        return values;
    for (int r = 0; r < lookup->rowCount(); ++r) {
        const QString v = result->textOf(lookup->valueAt(r, result->Index()));
        // Empty texts are skipped, and a repeated text is kept at its first position only.
        if (!v.isEmpty() && !values.contains(v))
            values << v;
    }
    return values;
}

} // namespace

FilterRow::FilterRow(GridView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setObjectName(view->objectName() + QStringLiteral("FilterRow"));
    // The row registers itself with its view before building anything.
    view->setFilterRow(this);
    setFocusPolicy(Qt::NoFocus);
    QHeaderView *header = view->horizontalHeader();
    // A model reset may change the columns, so the editors are made again; the header and
    // scroll-bar signals below only move them.
    connect(view->model(), &QAbstractItemModel::modelReset, this, &FilterRow::rebuild);
    connect(header, &QHeaderView::sectionResized, this, &FilterRow::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &FilterRow::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &FilterRow::relayout);
    connect(header, &QHeaderView::sectionCountChanged, this, &FilterRow::relayout);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterRow::relayout);
    // The row numbers widen the vertical header, which moves the columns to the right.
    connect(view->verticalHeader(), &QHeaderView::geometriesChanged, this, &FilterRow::relayout);
    // Builds at once only when already visible; otherwise showEvent or the first editors() call
    // does.
    rebuild();
}

void FilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void FilterRow::setHint(const QString &hint)
{
    m_hint = hint;
    update();
}

QSize FilterRow::sizeHint() const
{
    // One line of text plus 8 pixels of room; the width is nominal.
    return QSize(200, fontMetrics().height() + 8);
}

const FilterRow::Editor *FilterRow::find(const QString &fieldName) const
{
    // The match ignores case. Going through editors() may build the editors first.
    for (const Editor &e : editors())
        if (e.field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

const FilterRow::Editor *FilterRow::editorOf(QObject *watched) const
{
    for (const Editor &e : editors())
        if (e.widget == watched || lineEditOf(e.widget) == watched)
            return &e;
    return nullptr;
}

QWidget *FilterRow::editor(const QString &fieldName) const
{
    const Editor *e = find(fieldName);
    return e ? e->widget : nullptr;
}

FilterCellKind FilterRow::cellKind(const QString &fieldName) const
{
    const Editor *e = find(fieldName);
    return e ? e->kind : FilterCellKind::Text;
}

QString FilterRow::text(const QString &fieldName) const
{
    const Editor *e = find(fieldName);
    // A field with no column still returns the text stored for it.
    if (!e)
        return m_texts.value(fieldName.toUpper());
    if (auto *box = qobject_cast<QCheckBox *>(e->widget))
        return checkText(box->checkState());
    // Every editor that is not a check box has a line edit (see lineEditOf).
    return lineEditOf(e->widget)->text();
}

void FilterRow::showText(const Editor &e, const QString &text)
{
    // Signals are blocked on the widget and on its line edit, so showing a text does not run
    // edited() and perhaps commit again.
    const QSignalBlocker block(e.widget);
    if (auto *box = qobject_cast<QCheckBox *>(e.widget)) {
        box->setCheckState(checkState(text));
        return;
    }
    QLineEdit *edit = lineEditOf(e.widget);
    const QSignalBlocker blockEdit(edit);
    edit->setText(text);
    // A blank-test label is shown in italics to set it apart from typed text; the font is only
    // replaced when the style has to change.
    const bool italic = m_blankTests.contains(e.field.toUpper());
    if (edit->font().italic() != italic) {
        QFont font = edit->font();
        font.setItalic(italic);
        edit->setFont(font);
    }
}

void FilterRow::setText(const QString &fieldName, const QString &text)
{
    // A plain text replaces any blank test. Nothing is committed here, even when the row is
    // immediate.
    m_blankTests.remove(fieldName.toUpper());
    m_texts.insert(fieldName.toUpper(), text);
    if (const Editor *e = find(fieldName))
        showText(*e, text);
    update();
}

std::optional<FilterOperator> FilterRow::blankTest(const QString &fieldName) const
{
    const auto it = m_blankTests.constFind(fieldName.toUpper());
    if (it == m_blankTests.cend())
        return std::nullopt;
    return *it;
}

void FilterRow::setBlankTest(const QString &fieldName, FilterOperator op)
{
    const QString label = op == FilterOperator::Equal ? kBlankText : kNotBlankText;
    // Any operator other than Equal is stored as NotEqual, so blankTest only ever gives Equal or
    // NotEqual.
    m_blankTests.insert(fieldName.toUpper(), op == FilterOperator::Equal ? op : FilterOperator::NotEqual);
    // The label is stored as the text too, so that edited() can tell when the user has changed it.
    m_texts.insert(fieldName.toUpper(), label);
    if (const Editor *e = find(fieldName))
        showText(*e, label);
    update();
    // In immediate mode the test applies at once; otherwise the menu actions in cellMenu commit it
    // themselves.
    if (m_immediate)
        commit();
}

void FilterRow::clear()
{
    m_texts.clear();
    m_blankTests.clear();
    for (const Editor &e : editors())
        showText(e, QString());
    // Commits even when the row is not immediate; commit does nothing when the view already has
    // the same filter.
    commit();
}

QWidget *FilterRow::makeEditor(const QString &field, const FilterCellProperties &props)
{
    if (props.kind == FilterCellKind::Flag) {
        auto *box = new QCheckBox(this);
        // Three states: partially checked means no condition (see checkText).
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        connect(box, &QCheckBox::stateChanged, this, &FilterRow::edited);
        return box;
    }
    QLineEdit *edit;
    QWidget *w;
    if (props.kind == FilterCellKind::Lookup) {
        auto *combo = new QComboBox(this);
        combo->setEditable(true);
        // NoInsert keeps typed text from adding items to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFrame(false);
        const Field *f = m_view->dataSet() ? m_view->dataSet()->FindField(field) : nullptr;
        if (f)
            combo->addItems(lookupValues(*f));
        // Starts with no item chosen, so the cell is empty until something is typed or picked.
        combo->setCurrentIndex(-1);
        // Without incremental search the completer goes, so typed text is not completed from the
        // list.
        if (!props.incrementalSearch)
            combo->setCompleter(nullptr);
        else if (combo->completer())
            combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        // activated covers a pick from the list; typing goes through textEdited below.
        connect(combo, &QComboBox::activated, this, &FilterRow::edited);
        edit = combo->lineEdit();
        w = combo;
    } else {
        edit = new QLineEdit(this);
        edit->setFrame(false);
        // The row's own background shows through (a palette: a style sheet per cell is slow to polish).
        QPalette transparent = edit->palette();
        transparent.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(transparent);
        // Text cells get no validator; number, date and time cells get FilterCellValidator.
        if (props.kind != FilterCellKind::Text)
            edit->setValidator(new FilterCellValidator(props.kind, edit));
        w = edit;
    }
    connect(edit, &QLineEdit::textEdited, this, &FilterRow::edited);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The edit's context menu is replaced by cellMenu, which puts the blank tests before the
    // standard items.
    connect(edit, &QWidget::customContextMenuRequested, this, [this, edit, field](const QPoint &pos) {
        cellMenu(field)->popup(edit->mapToGlobal(pos));
    });
    // A combo's inner edit gets keys and focus itself, so it is filtered as well; the outer widget
    // gets its filter in build().
    if (edit != w)
        edit->installEventFilter(this);
    return w;
}

// The dataset opens again (or closes) while the user types a filter: the old editors go
// quietly. An old editor may be in the middle of its own event (the commit of Enter or of the
// focus leaving it queried the list again), so it is freed once that event is over; until then
// it is hidden, nameless and deaf. The new ones are made at once while the row is shown, else when
// first needed: a form being destroyed closes its datasets after its window went, and must get no
// new widgets.
void FilterRow::rebuild()
{
    // m_editors is left empty before any old widget is touched.
    const QList<Editor> old = std::exchange(m_editors, {});
    for (const Editor &e : old) {
        QLineEdit *edit = lineEditOf(e.widget);
        for (QObject *o : {static_cast<QObject *>(e.widget), static_cast<QObject *>(edit)}) {
            if (!o)
                continue;
            o->removeEventFilter(this);
            // Dropping the connections to this row keeps a late signal from a dying editor out of
            // edited().
            o->disconnect(this);
        }
        if (e.widget->hasFocus() || (edit && edit->hasFocus())) {
            // build() gives the focus back to this field's new editor.
            m_refocus = e.field;
            e.widget->clearFocus();
            if (edit)
                edit->clearFocus();
        }
        e.widget->setObjectName(QString());
        e.widget->hide();
        e.widget->deleteLater();
    }
    // Marks the editors as still to be made, which editors() or showEvent does later when the row
    // is hidden now.
    m_dirty = true;
    if (isVisible())
        build();
}

const QList<FilterRow::Editor> &FilterRow::editors() const
{
    // build() is needed from const accessors, hence the cast.
    if (m_dirty)
        const_cast<FilterRow *>(this)->build(); // made on first use (see rebuild)
    return m_editors;
}

void FilterRow::build()
{
    m_dirty = false;
    const GridModel *model = m_view->gridModel();
    const DataSet *ds = model->dataSet();
    // Without a dataset no editors are made, and the row counts as built.
    for (int c = 0; ds && c < model->columnCount(); ++c) {
        // Each model column c maps to a dataset field through fieldIndex; the editor keeps c,
        // which is the header's logical index.
        const Field *f = ds->Fields(model->fieldIndex(c));
        const FilterCellProperties props = m_view->filterCellProperties(f->FieldName);
        QWidget *w = makeEditor(f->FieldName, props);
        w->setObjectName(m_view->objectName() + QStringLiteral("Filter") + f->FieldName);
        w->installEventFilter(this);
        m_editors << Editor{f->FieldName, c, props.kind, w};
        // The stored text is put back, so a filter survives the dataset reopening.
        showText(m_editors.last(), m_texts.value(f->FieldName.toUpper()));
        if (isVisible())
            w->show();
    }
    relayout();
    // The refocus request is taken once and cleared.
    const QString focus = std::exchange(m_refocus, QString());
    if (const Editor *e = focus.isEmpty() ? nullptr : find(focus)) {
        e->widget->setFocus(Qt::OtherFocusReason);
        if (QLineEdit *edit = lineEditOf(e->widget))
            edit->end(false);
    }
}

void FilterRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_dirty)
        build();
}

void FilterRow::relayout()
{
    const QHeaderView *header = m_view->horizontalHeader();
    // Positions are measured from the viewport's left edge, which lies to the right of the
    // vertical header.
    const int left = m_view->viewport()->geometry().left();
    for (const Editor &e : std::as_const(m_editors)) {
        // A column beyond the header's count is treated as hidden.
        const bool hidden = e.column >= header->count() || header->isSectionHidden(e.column);
        e.widget->setVisible(!hidden);
        if (hidden)
            continue;
        const int x = left + header->sectionViewportPosition(e.column);
        // A 1-pixel inset on each side keeps paintEvent's column lines visible; qMax keeps the
        // width from going negative on sections narrower than 2.
        e.widget->setGeometry(x + 1, 1, qMax(0, header->sectionSize(e.column) - 2), height() - 2);
    }
    update();
}

void FilterRow::edited()
{
    for (const Editor &e : editors()) {
        const QString key = e.field.toUpper();
        // A text that differs from the stored blank label means the user changed the cell, so the
        // blank test goes and the text is shown upright.
        if (m_blankTests.contains(key) && text(e.field) != m_texts.value(key)) {
            m_blankTests.remove(key);
            showText(e, text(e.field)); // upright again
        }
        // Every field's text is stored, not only the one that changed.
        m_texts.insert(key, text(e.field));
    }
    update();
    if (m_immediate)
        commit();
}

std::optional<FilterItem> FilterRow::conditionOf(const Editor &e, bool *ok) const
{
    // A blank test wins over the cell's text and gives a condition with no values, marked special.
    if (const std::optional<FilterOperator> blank = blankTest(e.field)) {
        *ok = true;
        FilterItem item = FilterItem::condition(e.field, *blank, {});
        item.special = true;
        return item;
    }
    return parseFilterCell(e.field, e.kind, text(e.field), ok);
}

GridFilter FilterRow::rowFilter() const
{
    GridFilter f;
    const QHeaderView *header = m_view->horizontalHeader();
    QList<const Editor *> ordered;
    for (const Editor &e : editors())
        ordered << &e;
    // Conditions follow the visual column order, so moving a column changes their order in the
    // filter.
    std::sort(ordered.begin(), ordered.end(),
              [header](const Editor *a, const Editor *b) { return header->visualIndex(a->column) < header->visualIndex(b->column); });
    for (const Editor *e : std::as_const(ordered)) {
        bool ok = false;
        // Empty cells give nullopt and unreadable ones give ok false; neither adds a condition.
        if (const std::optional<FilterItem> item = conditionOf(*e, &ok); item && ok)
            f.root.items << *item;
    }
    return f;
}

QString FilterRow::unreadableField() const
{
    for (const Editor &e : editors()) {
        bool ok = false;
        // Returns the first unreadable cell in editor order; an empty cell counts as readable.
        conditionOf(e, &ok);
        if (!ok)
            return e.field;
    }
    return QString();
}

bool FilterRow::commit()
{
    if (!unreadableField().isEmpty())
        return false;
    const GridFilter f = rowFilter();
    // When the text and active flag match the view's filter nothing is handed over, for example
    // when the focus leaves an untouched row.
    if (f.text() == m_view->filter().text() && f.active == m_view->filter().active)
        return true;
    m_view->setFilter(f);
    return true;
}

QMenu *FilterRow::cellMenu(const QString &fieldName)
{
    const Editor *e = find(fieldName);
    QLineEdit *edit = e ? lineEditOf(e->widget) : nullptr;
    // With no line edit (a flag cell or an unknown field) the menu starts empty.
    QMenu *menu = edit ? edit->createStandardContextMenu() : new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // first is null for an empty menu; insertActions then appends, and no separator is added.
    QAction *first = menu->actions().value(0);
    const QString field = fieldName;
    QAction *blank = new QAction(kBlankText, menu);
    blank->setObjectName(QStringLiteral("FilterBlank"));
    connect(blank, &QAction::triggered, this, [this, field] {
        setBlankTest(field, FilterOperator::Equal);
        // In immediate mode setBlankTest has already committed, so only the other mode commits
        // here.
        if (!m_immediate)
            commit();
    });
    QAction *notBlank = new QAction(kNotBlankText, menu);
    notBlank->setObjectName(QStringLiteral("FilterNotBlank"));
    connect(notBlank, &QAction::triggered, this, [this, field] {
        setBlankTest(field, FilterOperator::NotEqual);
        if (!m_immediate)
            commit();
    });
    menu->insertActions(first, {blank, notBlank});
    if (first)
        menu->insertSeparator(first);
    return menu;
}

bool FilterRow::hintShown() const
{
    for (const Editor &e : editors())
        if (!text(e.field).isEmpty() || e.widget->hasFocus() || (lineEditOf(e.widget) && lineEditOf(e.widget)->hasFocus()))
            return false;
    return !m_hint.isEmpty();
}

void FilterRow::focusColumn(int visual)
{
    const QHeaderView *header = m_view->horizontalHeader();
    int seen = 0;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        // Only shown sections are counted. With visual order 2, 0, 1 and section 0 hidden,
        // focusColumn(1) skips logical 2, skips hidden 0 and focuses logical 1. If that column has
        // no editor, the next shown column that has one gets the focus.
        if (seen++ < visual)
            continue;
        for (const Editor &e : editors())
            if (e.column == logical) {
                e.widget->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
}

bool FilterRow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter is always consumed, so the view never sees it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!commit()) {
                // The cell that does not read keeps the focus, its text selected for typing again.
                if (const Editor *bad = find(unreadableField())) {
                    bad->widget->setFocus(Qt::OtherFocusReason);
                    if (QLineEdit *edit = lineEditOf(bad->widget))
                        edit->selectAll();
                }
                QApplication::beep();
            }
            return true;
        }
        // Typing over a blank test starts a new text.
        const Editor *e = editorOf(watched);
        // A key with text typed over a blank test first clears the label, so the character starts
        // a fresh text.
        if (e && m_blankTests.contains(e->field.toUpper()) && !key->text().isEmpty()) {
            m_blankTests.remove(e->field.toUpper());
            m_texts.insert(e->field.toUpper(), QString());
            showText(*e, QString());
        }
        break;
    }
    case QEvent::FocusIn:
        // Focus changes decide hintShown, so the row repaints.
        update();
        break;
    case QEvent::FocusOut:
        update();
        // Commits only when the focus leaves the row altogether; moving between cells does not
        // commit, while a null focus widget does.
        if (!isAncestorOf(QApplication::focusWidget()))
            commit();
        break;
    default:
        break;
    }
    // Events are never consumed here except Enter.
    return QWidget::eventFilter(watched, event);
}

void FilterRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The editors are transparent, so this fill is their background too.
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    const QHeaderView *header = m_view->horizontalHeader();
    const int left = m_view->viewport()->geometry().left();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) {
            // A line at each shown section's right edge, from the same positions relayout uses.
            const int x = left + header->sectionViewportPosition(c) + header->sectionSize(c) - 1;
            p.drawLine(x, 0, x, height());
        }
    if (hintShown()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        // The hint starts 4 pixels right of the viewport's left edge, spanning the row.
        p.drawText(rect().adjusted(left + 4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_hint);
    }
}

} // namespace core::grid
