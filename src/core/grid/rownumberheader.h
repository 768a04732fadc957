#pragma once
// The grids' vertical header. Its width is that of its widest row number, which the header works
// out from the first and last hundred rows each time rows come or go, the model resets or the view
// lays itself out. Here a number is measured once, and where the font's digits are all as wide
// as one another, once for every number of as many digits; again when the font or style changes.
#include <QHash>
#include <QHeaderView>
#include <QSize>

namespace core::grid {

class RowNumberHeader : public QHeaderView
{
public:
    explicit RowNumberHeader(QWidget *parent = nullptr);
    void setModel(QAbstractItemModel *model) override;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent *event) override;

private:
    QString keyOf(const QString &text) const;

    mutable QHash<QString, QSize> m_sizes; // row number text (or its shape) -> its section's size
    mutable int m_evenDigits = -1;          // the font's digits are as wide as one another; -1 unknown
    QMetaObject::Connection m_headerChanges;
};

} // namespace core::grid
