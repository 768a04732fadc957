#pragma once
// One worksheet held in memory while it is laid out: the export and the ledger layouts read cells
// back and restyle ranges before the workbook is written in one go.
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace core::excel {

enum class Align { General, Left, Centre, Right };
enum class Border { None, Thin, Double };
constexpr qint64 kNoColour = -1; // automatic font colour or no fill

struct CellStyle {
    QString font = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    qint64 colour = kNoColour; // 0xRRGGBB
    qint64 fill = kNoColour;
    Border border = Border::None;
    Align align = Align::General;
    QString numFormat; // empty: General
    QString key() const;
};

struct Cell {
    QVariant value; // QString, double, bool, QDate, QTime or QDateTime; null: blank
    CellStyle style;
};

// Rows and columns count from 1 as in "A1".
struct CellRange {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool valid() const { return row1 > 0 && col1 > 0 && row2 >= row1 && col2 >= col1; }
};
CellRange parseRange(const QString &ref); // "E6:E20", "A1:Z1" or "B3"

class SheetModel
{
public:
    QString name;

    Cell &cell(int row, int col) { return m_cells[{row, col}]; }
    const Cell *find(int row, int col) const;
    QVariant value(int row, int col) const;
    void set(int row, int col, const QVariant &v, const CellStyle &style);
    void set(const QString &ref, const QVariant &v, const CellStyle &style);
    // Changes the style of the cells written inside the range; empty cells stay empty.
    void restyle(const QString &ref, const std::function<void(CellStyle &)> &change);
    void restyle(const CellRange &r, const std::function<void(CellStyle &)> &change);

    void merge(const CellRange &r) { m_merges << r; }
    const QVector<CellRange> &merges() const { return m_merges; }
    void setColumnWidth(int col, double width) { m_widths[col] = width; }
    void hideColumns(int col1, int col2);
    QMap<int, double> widths() const { return m_widths; }
    bool hidden(int col) const { return m_hidden.contains(col); }
    QSet<int> hiddenColumns() const { return m_hidden; }
    const QMap<QPair<int, int>, Cell> &cells() const { return m_cells; }

private:
    QMap<QPair<int, int>, Cell> m_cells;
    QVector<CellRange> m_merges;
    QMap<int, double> m_widths;
    QSet<int> m_hidden;
};

} // namespace core::excel
