#pragma once
// The footer under a grid view: the number of shown records under the first column and the sum
// of every numeric column (auto-increment keys excepted) under it, over the rows the filter lets
// through, lined up with the columns as they move, widen and scroll.
#include <QHash>
#include <QStringList>
#include <QWidget>

namespace core::grid {

class GridView;
class StdGrid;

struct FooterTexts {
    QString count;                // under the first shown column
    QHash<QString, QString> sums; // upper-case field name -> sum as shown
};

// What the footer shows for the view as it stands.
FooterTexts footerTexts(const GridView &view);

class GridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit GridFooter(GridView *view, QWidget *parent = nullptr);

    // The text under a field's column (empty when it has none).
    QString text(const QString &fieldName) const;
    QString countText() const { return m_texts.count; }
    // Counts and sums again (the view does it on every change of its rows or filter).
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GridView *m_view;
    FooterTexts m_texts;
    bool m_pending = false;
};

// Puts a footer into the container under its view.
GridFooter *addFooter(StdGrid *grid);

} // namespace core::grid
