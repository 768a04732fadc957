#pragma once
// A grid of equal touch cells over an item model: cell i of the visible page shows model row
// page * cells + i, left to right, then top to bottom. Each cell is filled with the row's
// Qt::BackgroundRole colour, shows its Qt::DisplayRole text centred in a large font and a second
// text on its bottom line. Only the visible page is painted, so long lists cost nothing extra.
// Names wrap at blanks and the font shrinks until they fit; a word is never cut.
#include "pos/widgets/fittext.h"

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class QAbstractItemModel;

namespace pos {

class TouchGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int fontPointSize READ fontPointSize WRITE setFontPointSize)
    Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY currentRowChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)

public:
    static constexpr int SecondTextRole = Qt::UserRole + 1;

    explicit TouchGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    // Column whose texts and colours the cells show (default 0).
    void setModelColumn(int column);
    int modelColumn() const { return m_column; }
    // The bottom text: the role on the model column (default SecondTextRole), or, when a column is
    // set, the display text of that column.
    void setSecondTextRole(int role);
    void setSecondTextColumn(int column); // -1: use the role
    int secondTextRole() const { return m_secondRole; }
    int secondTextColumn() const { return m_secondColumn; }

    void setColumns(int columns);
    void setRows(int rows);
    void setGridSize(int columns, int rows);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int cellsPerPage() const { return m_columns * m_rows; }

    void setFontPointSize(int size);
    int fontPointSize() const { return m_fontSize; }

    int rowCount() const;
    int page() const { return m_page; }
    int pageCount() const;
    void setPage(int page);
    void pageUp();
    void pageDown();

    int currentRow() const { return m_current; }
    // Selects a row (-1: none) and turns to its page.
    void setCurrentRow(int row);

    // Model row under a point of the widget, -1 for none (an empty cell or outside).
    int rowAt(const QPoint &pos) const;
    // Rectangle of a row's cell on the visible page; empty when the row is not on it.
    QRect cellRect(int row) const;
    // The row's text as its cell shows it: font and lines (empty when the row is not on the page).
    FittedText cellText(int row) const;

    QSize sizeHint() const override;

signals:
    void cellTouched(int row);
    void cellDoubleTouched(int row);
    void currentRowChanged(int row);
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void modelChanged();
    QRect slotRect(int slot) const;
    void paintCell(class QPainter &p, int row, const QRect &r) const;
    QRect innerRect(const QRect &slot) const;
    QFont secondFont() const;
    QString secondText(int row) const;
    QRect nameArea(const QRect &textArea, const QString &second) const;
    FittedText fitName(int row, const QRect &area) const;

    QPointer<QAbstractItemModel> m_model;
    int m_column = 0;
    int m_secondRole = SecondTextRole;
    int m_secondColumn = -1;
    int m_columns = 4;
    int m_rows = 8;
    int m_fontSize = 12;
    int m_page = 0;
    int m_current = -1;
    int m_pressed = -1;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace pos
