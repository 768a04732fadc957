#pragma once
// The data grid of the older list forms (DBG, RDBD, DBD of TFStdAdo): a grid view whose columns
// carry their own title caption, width, title colour and font, cell colour, read-only switch,
// ellipsis button and the field's edit mask. It never filters or sorts by itself: a title click
// is only raised (OnTitleClick). Every cell is offered to OnDrawColumnCell before it is drawn;
// the multi-selection is kept as bookmarks of the dataset.
//
// Events for the event table (script::setEvent): OnDrawColumnCell (args: DrawCellInfo *),
// OnTitleClick (args: field name), OnColEnter, OnMouseWheel (args: WheelInfo *),
// OnEditButtonClick; OnEnter, OnExit and OnDblClick come with every widget and view.
#include "core/dataset/dataset.h"
#include "core/grid/gridview.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QPointer>

#include <optional>

class QComboBox;

namespace core::grid {

enum class ColumnButtonStyle { Auto, Ellipsis };

struct DBGridColumn {
    QString FieldName;
    QString TitleCaption;           // empty: the field's display label
    int Width = 64;                 // pixels
    QColor TitleColor;              // invalid: the header's own
    std::optional<QFont> TitleFont; // none: the grid's title font
    QColor TitleFontColor;          // invalid: the grid's title font colour
    Qt::Alignment TitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor Color;                   // cell colour; invalid: the window colour
    bool ReadOnly = false;
    ColumnButtonStyle ButtonStyle = ColumnButtonStyle::Auto;
    // Given to the column's field whenever the dataset opens, since an opening makes its
    // fields anew: the edit mask and the Boolean texts (Field::EditMask, Field::DisplayValues).
    QString EditMask;
    QString DisplayValues;
};

// What the draw hook may change before a cell is drawn as usual.
struct DrawCellInfo {
    int row = -1;       // model row
    int recNo = 0;      // record number of the row (from 1)
    int column = -1;    // index in the grid's columns (or the model column without set columns)
    QString fieldName;
    bool selected = false; // the row is multi-selected
    QColor background;
    QColor textColor;
};

// A wheel turn: delta > 0 away from the user. A handler that sets handled stops the view's own
// scrolling.
struct WheelInfo {
    int delta = 0;
    bool handled = false;
};

class DBGrid : public GridView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // --- columns; empty: one column per visible field (the default columns)
    QList<DBGridColumn> dbColumns() const { return m_dbColumns; }
    void setDbColumns(const QList<DBGridColumn> &columns);
    void clearDbColumns() { setDbColumns({}); }
    // The columns as shown: the set ones with their current widths, else the default columns.
    QList<DBGridColumn> currentColumns() const;
    // The set column of a field, or null.
    const DBGridColumn *dbColumn(const QString &fieldName) const;
    // The field of the current column (empty without one).
    QString selectedField() const;

    // --- options
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool alwaysShowSelection() const { return m_alwaysShowSelection; }
    void setAlwaysShowSelection(bool on) { m_alwaysShowSelection = on; }
    // Leaving the grid cancels an inserted record nobody typed into.
    bool cancelOnExit() const { return m_cancelOnExit; }
    void setCancelOnExit(bool on) { m_cancelOnExit = on; }
    // The title font of columns that have none of their own, and its colour.
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont &font);
    QColor titleFontColor() const { return m_titleFontColor; }
    void setTitleFontColor(const QColor &color);

    // --- multi-selection as bookmarks of the dataset
    QList<Bookmark> selectedBookmarks() const;
    bool isRowSelected(int row) const;
    void selectBookmarks(const QList<Bookmark> &bookmarks);
    // Adds the current record to the selection.
    void selectCurrentRow();

    // Drops down the list of the current cell when it shows a lookup field (Alt+Down does it):
    // the chosen row's key goes into the record's key field. False when the cell cannot change.
    bool openLookupList();
    // The list dropped down over a lookup cell; null while none is open.
    QComboBox *lookupEditor() const;

    // The cell as it will be drawn: column colour, then the draw hook (tests look at it).
    DrawCellInfo cellInfo(int row, int modelColumn);
    // Raised by the cell editor of an ellipsis column.
    void raiseEditButtonClick();
    // The grid or the cell's column is read-only (the cell editor and the lookup list ask).
    bool columnReadOnly(const QModelIndex &index) const;

signals:
    void drawColumnCell(core::grid::DrawCellInfo *cell);
    void titleClick(const QString &fieldName);
    void colEnter();
    void mouseWheel(core::grid::WheelInfo *wheel);
    void editButtonClick();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool cellReadOnly(const QModelIndex &index) const override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    void applyDbColumns();
    void applyFieldSettings();
    int dbColumnIndex(const QString &fieldName) const;

    void writeLookupKey(const QVariant &key);

    QPointer<QComboBox> m_lookupEditor;
    QList<DBGridColumn> m_dbColumns;
    QFont m_titleFont;
    QColor m_titleFontColor;
    bool m_readOnly = false;
    bool m_alwaysShowSelection = false;
    bool m_cancelOnExit = false;
};

// Registers the grid's events with the event table (once; every grid does it).
void registerDBGridEvents();

} // namespace core::grid

Q_DECLARE_METATYPE(core::grid::DrawCellInfo *)
Q_DECLARE_METATYPE(core::grid::WheelInfo *)
