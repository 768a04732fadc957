/*
 * Caches the vertical header's section sizes so that a row number is measured only once.
 * sectionSizeFromContents looks a size up by the number's key and measures it only on a miss.
 * keyOf makes that key, first working out lazily whether the digits are even-width. The cache is
 * emptied when the model is replaced, when the model reports vertical header changes, and on a
 * font or style change; the last two also make the digit check run again.
 */
#include "core/grid/rownumberheader.h"

#include <QEvent>
#include <QFontMetricsF>

namespace core::grid {

RowNumberHeader::RowNumberHeader(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
}

void RowNumberHeader::setModel(QAbstractItemModel *model)
{
    // Sizes measured against the old model must not carry over, and the old model's signal must
    // stop clearing this cache.
    m_sizes.clear();
    disconnect(m_headerChanges);
    QHeaderView::setModel(model);
    if (model)
        m_headerChanges = connect(model, &QAbstractItemModel::headerDataChanged, this,
                                  [this](Qt::Orientation orientation) {
                                      // Only vertical header changes concern row numbers;
                                      // horizontal ones leave the cache as it is.
                                      if (orientation == Qt::Vertical)
                                          m_sizes.clear();
                                  });
}

QSize RowNumberHeader::sectionSizeFromContents(int logicalIndex) const
{
    // A section with more than its text (a size, font or icon of its own) is measured every time.
    const QAbstractItemModel *m = model();
    // With no model the base class answers; sections with their own size, font or icon bypass the
    // cache.
    if (!m || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
        || m->headerData(logicalIndex, orientation(), Qt::FontRole).isValid()
        || m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QString text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QString key = keyOf(text);
    auto it = m_sizes.constFind(key);
    if (it == m_sizes.constEnd())
        it = m_sizes.insert(key, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *it;
}

// A number of even-width digits measures as any other of its length: "0" for every digit.
QString RowNumberHeader::keyOf(const QString &text) const
{
    // This check runs only when the state is unknown (-1). The digits must be even in both the
    // plain font and its bold form, otherwise every text keys by itself.
    if (m_evenDigits < 0) {
        m_evenDigits = 1;
        QFont bold = font();
        bold.setBold(true);
        for (const QFont &f : {font(), bold}) {
            const QFontMetricsF metrics(f);
            for (char16_t d = u'1'; d <= u'9'; ++d)
                if (metrics.horizontalAdvance(QChar(d)) != metrics.horizontalAdvance(QChar(u'0')))
                    m_evenDigits = 0;
        }
    }
    if (!m_evenDigits)
        return text;
    // For example, "128" and "905" both become "000" and share one measured size.
    QString shape = text;
    for (QChar &c : shape)
        if (c >= u'0' && c <= u'9')
            c = u'0';
    return shape;
}

void RowNumberHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_sizes.clear();
        // The next keyOf checks the digits again for the new font.
        m_evenDigits = -1;
    }
    QHeaderView::changeEvent(event);
}

} // namespace core::grid
