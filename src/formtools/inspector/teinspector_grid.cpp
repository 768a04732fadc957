// The inspector's grid: a row per property or event, each with the editor its kind wants.
#include "formtools/inspector/teinspector.h"

#include "core/formdesign/designbinding.h"
#include "core/forms/formopen.h"
#include "formtools/inspector/itemseditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using formtools::InspectorButton;
using formtools::InspectorKind;
using formtools::InspectorRow;

namespace {

// The first line of a list, and a mark that more follow.
QString firstLine(const QString &lines)
{
    // For example, "a", "b", "c" on three lines gives "a ...", a single line is shown as is, and
    // an empty list gives an empty caption.
    const QStringList all = core::textLines(lines);
    if (all.isEmpty())
        return QString();
    return all.size() > 1 ? all.first() + QStringLiteral(" ...") : all.first();
}

} // namespace

TEInspector::TEInspector(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Inspector"));
    setColumnCount(2);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // itemChanged also fires while refresh fills the grid; itemEdited ignores those calls through
    // m_filling.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { itemEdited(item); });
    connect(this, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem *item) {
        // The row index is checked against m_shown before m_shown is read.
        const QString path = item->row() < m_shown.size() ? m_shown.at(item->row()).path : QString();
        if (!path.isEmpty() && m_shown.at(item->row()).kind == InspectorKind::Items)
            editItems(path);
    });
}

int TEInspector::rowOf(const QString &path) const
{
    // Returns the first row whose path matches, ignoring case.
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown.at(i).path.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TEInspector::refresh()
{
    // m_pending is cleared even when the rebuild is blocked, so a later scheduleRefresh can queue
    // again.
    m_pending = false;
    // While a value is set (a dialog may be up) or an update runs, the editors stay.
    if (m_updating > 0 || m_applying > 0) {
        // The dirty mark makes the outermost endUpdate rebuild afterwards; setValue schedules its
        // own refresh once the value is applied.
        m_dirty = true;
        return;
    }
    m_dirty = false;
    // Setting items below fires itemChanged; m_filling keeps that from being taken as user edits.
    m_filling = true;
    m_shown = rows();
    clearContents();
    setRowCount(int(m_shown.size()));
    for (int i = 0; i < m_shown.size(); ++i)
        fillRow(i, m_shown.at(i));
    m_filling = false;
}

void TEInspector::fillRow(int r, const InspectorRow &row)
{
    auto *caption = new QTableWidgetItem(row.path);
    // The caption cell can be neither edited nor selected.
    caption->setFlags(Qt::ItemIsEnabled);
    setItem(r, 0, caption);
    auto *value = new QTableWidgetItem;
    // List and Ellipsis rows get a widget over an inert item; None falls through to a plain item.
    switch (buttonFor(row)) {
    case InspectorButton::List:
        value->setFlags(Qt::ItemIsEnabled);
        setItem(r, 1, value);
        setCellWidget(r, 1, listEditor(row));
        return;
    case InspectorButton::Ellipsis:
        value->setFlags(Qt::ItemIsEnabled);
        setItem(r, 1, value);
        setCellWidget(r, 1, itemsEditor(row));
        return;
    case InspectorButton::None: break;
    }
    if (row.kind == InspectorKind::Check) {
        // A read-only check row shows its state but cannot be toggled.
        value->setFlags(row.readOnly ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // "True" and "False" map to checked and unchecked; any other value, such as when the
        // components disagree, shows partially checked.
        value->setCheckState(row.value == QLatin1String("True")    ? Qt::Checked
                             : row.value == QLatin1String("False") ? Qt::Unchecked
                                                                  : Qt::PartiallyChecked);
    } else {
        value->setText(row.value);
        value->setFlags(row.readOnly ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                     : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    setItem(r, 1, value);
}

// A drop-down list; text may be typed into it except where only its names mean something.
QWidget *TEInspector::listEditor(const InspectorRow &row)
{
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("Value_") + row.path);
    // Typing is allowed only on writable rows that are neither enumerations nor checks; those rows
    // accept just the listed names.
    const bool typed = !row.readOnly && row.kind != InspectorKind::Enumeration && row.kind != InspectorKind::Check;
    box->setEditable(typed);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEnabled(!row.readOnly);
    box->addItems(valuesFor(row));
    // A value that is not in the list gives index -1, so no item is current.
    box->setCurrentIndex(int(box->findText(row.value)));
    if (typed)
        box->setEditText(row.value);
    const QString path = row.path;
    const QString shown = row.value;
    // A choice and the end of typing both hand the text over, once.
    const auto commit = [this, box, path, shown] {
        const QString text = box->currentText();
        if (text == box->property("committed").toString() || (text == shown && !box->property("committed").isValid()))
            return;
        box->setProperty("committed", text);
        setValue(path, text);
    };
    // Every choice is committed, even picking the same entry again. It is recorded first so the
    // editingFinished that may follow does not set it a second time.
    connect(box, &QComboBox::activated, this, [box, path, this] {
        box->setProperty("committed", box->currentText());
        setValue(path, box->currentText());
    });
    if (box->lineEdit())
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, commit);
    return box;
}

QWidget *TEInspector::itemsEditor(const InspectorRow &row)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("Value_") + row.path);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(firstLine(row.value)), 1);
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("Ellipsis"));
    button->setText(QStringLiteral("..."));
    // The button is disabled on read-only rows, and editItems refuses them as well.
    button->setEnabled(!row.readOnly);
    layout->addWidget(button);
    const QString path = row.path;
    connect(button, &QToolButton::clicked, this, [this, path] { editItems(path); });
    return cell;
}

void TEInspector::editItems(const QString &path)
{
    // The row is read afresh from the model rather than from m_shown, so the dialog starts from
    // the components' current value.
    const std::optional<InspectorRow> row = m_model.row(path);
    if (!row || row->readOnly)
        return;
    formtools::ItemsEditor editor(row->path, row->value, this);
    // The text is set only when the dialog is accepted; any other result leaves the value as it
    // was.
    if (core::RunModal(&editor) == QDialog::Accepted)
        setValue(row->path, editor.text());
}

void TEInspector::itemEdited(QTableWidgetItem *item)
{
    // Skips changes made while filling, changes to the caption column, and rows beyond m_shown.
    if (m_filling || item->column() != 1 || item->row() >= m_shown.size())
        return;
    const InspectorRow &row = m_shown.at(item->row());
    if (row.kind == InspectorKind::Check) {
        // A partially checked state gives no value, so it is never written back.
        if (item->checkState() != Qt::PartiallyChecked)
            setValue(row.path, item->checkState() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    }
    // A value is set only when the text differs from what the row showed.
    if (item->text() != row.value)
        setValue(row.path, item->text());
}
