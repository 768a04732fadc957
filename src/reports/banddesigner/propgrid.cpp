/*
 * Shows the properties of the current selection as a two-column table and sends each edit back
 * through PropertySet::setValue. refresh copies the property list into m_shown, which maps rows to
 * keys for every later lookup, and fillRow gives each kind its editor: a check box, a combo box
 * placed as a cell widget, a read-only cell opened by double-click, or an editable cell. Cell
 * edits, combo boxes and dialogs all end in setValue, which schedules a rebuild so that a refused
 * value is replaced by what the document holds. Document and selection signals also only schedule
 * that rebuild, and m_filling keeps the table's own itemChanged signals during filling from being
 * taken as edits.
 */
#include "reports/banddesigner/propgrid.h"

#include "core/forms/formopen.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reports/banddesigner/tfmetinduzenle.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>

namespace reports::design {

namespace {

QString shownText(const Property &p)
{
    // Numbers use up to 10 significant digits in 'g' form, so 12.5 shows as "12.5" and 3.0 shows
    // as "3".
    if (p.kind == PropKind::Number)
        return QString::number(p.value.toDouble(), 'g', 10);
    if (p.kind == PropKind::MultiLine) {
        const QString text = p.value.toString();
        // Only the first line of a multi-line value is shown, so "Toplam\n[Tutar]" appears as
        // "Toplam ...". A text without a newline is shown whole.
        const qsizetype eol = text.indexOf(QLatin1Char('\n'));
        return eol < 0 ? text : text.left(eol) + QStringLiteral(" ...");
    }
    return p.value.toString();
}

} // namespace

PropGrid::PropGrid(DesignDocument &document, PropertySet &properties, QWidget *parent)
    : QTableWidget(parent), m_doc(document), m_props(properties)
{
    setObjectName(QStringLiteral("PropGrid"));
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // itemChanged also fires while refresh fills the rows; itemEdited filters those out with
    // m_filling.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { itemEdited(item); });
    // The dialog is chosen by key, not by kind, so only the "Text" and "Picture" rows open
    // something on double-click.
    connect(this, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem *item) {
        const QString k = key(item->row());
        if (k == u"Text")
            nvx::guarded([this] { editText(); });
        else if (k == u"Picture")
            nvx::guarded([this] { choosePicture(); });
    });
    connect(&m_doc, &DesignDocument::changed, this, &PropGrid::scheduleRefresh);
    connect(&m_doc, &DesignDocument::selectionChanged, this, &PropGrid::scheduleRefresh);
    refresh();
}

// Linear search over the last snapshot; the first row with the key wins.
int PropGrid::rowOf(const QString &k) const
{
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown.at(i).key == k)
            return i;
    return -1;
}

QString PropGrid::key(int row) const
{
    // An out-of-range row, -1 included, gives an empty key, which matches neither dialog key in
    // the double-click handler.
    return row >= 0 && row < m_shown.size() ? m_shown.at(row).key : QString();
}

// Editors call in while their own row is being edited: the rows are rebuilt afterwards.
void PropGrid::scheduleRefresh()
{
    // Many requests in one event-loop pass collapse into a single rebuild, for example a setValue
    // followed by the document's changed signal.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void PropGrid::refresh()
{
    // Cleared first, so a change made while rebuilding can schedule another rebuild.
    m_pending = false;
    m_filling = true;
    // Until the next refresh, row lookups and edits use this snapshot, not the document.
    m_shown = m_props.properties();
    clearContents();
    setRowCount(int(m_shown.size()));
    for (int row = 0; row < m_shown.size(); ++row)
        fillRow(row, m_shown.at(row));
    m_filling = false;
}

void PropGrid::fillRow(int row, const Property &p)
{
    auto *caption = new QTableWidgetItem(p.caption);
    caption->setFlags(Qt::ItemIsEnabled);
    setItem(row, 0, caption);
    auto *value = new QTableWidgetItem;
    switch (p.kind) {
    case PropKind::Bool:
        // The cell is not editable; toggling the check emits itemChanged, which itemEdited turns
        // into a bool value.
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        value->setCheckState(p.value.toBool() ? Qt::Checked : Qt::Unchecked);
        break;
    case PropKind::Choice:
    case PropKind::EditableChoice:
    case PropKind::Colour: {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("Prop") + p.key);
        // Only Choice is locked to its list; EditableChoice and Colour accept typed text such as
        // "#rrggbb".
        box->setEditable(p.kind != PropKind::Choice);
        box->addItems(p.choices);
        // indexOf gives -1 for a value not in the list, which leaves no item chosen; editable
        // boxes still show the value as their edit text.
        box->setCurrentIndex(int(p.choices.indexOf(p.value.toString())));
        if (box->isEditable())
            box->setEditText(p.value.toString());
        // The key is copied because p lives in m_shown, which the next refresh replaces.
        const QString k = p.key;
        // activated fires only on a user's choice, not on the setCurrentIndex above, so filling
        // sends nothing back.
        connect(box, &QComboBox::activated, this, [this, box, k] { setValue(k, box->currentText()); });
        if (box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box, k] { setValue(k, box->currentText()); });
        setCellWidget(row, 1, box);
        // The item under the combo box stays non-editable, so the table opens no second editor in
        // that cell.
        value->setFlags(Qt::ItemIsEnabled);
        break;
    }
    case PropKind::MultiLine:
    case PropKind::Picture:
        value->setText(shownText(p));
        // Selectable but not editable: only the double-click dialogs change these values.
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        value->setToolTip(QStringLiteral("Değiştirmek için çift tıklayın"));
        break;
    default:
        value->setText(shownText(p));
        // Text and Number cells are typed directly; a number arrives as text and PropertySet
        // refuses one that does not parse.
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        break;
    }
    setItem(row, 1, value);
}

void PropGrid::itemEdited(QTableWidgetItem *item)
{
    if (m_filling || item->column() != 1)
        return;
    const int row = item->row();
    if (row < 0 || row >= m_shown.size())
        return;
    const Property &p = m_shown.at(row);
    // Other kinds change through their widgets or dialogs, so their itemChanged is ignored here.
    if (p.kind == PropKind::Bool)
        setValue(p.key, item->checkState() == Qt::Checked);
    else if (p.kind == PropKind::Text || p.kind == PropKind::Number)
        setValue(p.key, item->text());
}

bool PropGrid::setValue(const QString &k, const QVariant &value)
{
    // A refusal from the property set comes back as a false result from nvx::guarded.
    const bool ok = nvx::guarded([&] { m_props.setValue(k, value); });
    // A refused value goes back to what the document holds.
    scheduleRefresh();
    return ok;
}

void PropGrid::editText()
{
    // Returns without a dialog when the current selection has no "Text" property.
    const int row = rowOf(QStringLiteral("Text"));
    if (row < 0)
        return;
    // The selection's node name is passed as the memo name; the starting text comes from the
    // snapshot.
    TFMetinDuzenle editor(m_props.target(), m_shown.at(row).value.toString(), this);
    // The text is sent only when the dialog is accepted; a cancel changes nothing.
    if (core::RunModal(&editor) == QDialog::Accepted)
        setValue(QStringLiteral("Text"), editor.text());
}

void PropGrid::choosePicture()
{
    // Opens in the program's LOGO folder; the chosen path itself becomes the property value.
    const QString file = nvx::dialogs().openFileName(QStringLiteral("Resim"), nvx::programPath(QStringLiteral("LOGO")),
                                                     QStringLiteral("Resim (*.jpg *.jpeg *.png *.bmp)"));
    if (!file.isEmpty())
        setValue(QStringLiteral("Picture"), file);
}

} // namespace reports::design
