/*
 * Stores the pages' drawing items compactly. Each DrawItem holds four place numbers, a style
 * pointer shared with other items, and an offset, a length and a value index into its page.
 * PreparedPage owns the one text buffer and the value list those point into, and only its append
 * and setText set them. The lookups check the offsets, so an item whose offsets do not fit the
 * page gives no text and no value.
 */
#include "reports/engine/prepared.h"

#include <algorithm>

namespace reports {

namespace {

// Items made without a style share this one until they are given theirs.
const QSharedDataPointer<DrawStyle> &plainStyle()
{
    static const QSharedDataPointer<DrawStyle> style(new DrawStyle);
    return style;
}

} // namespace

// Copying the shared pointer only adds a reference, so making an item allocates no style.
DrawItem::DrawItem() : m_style(plainStyle()) {}

void DrawItem::setRect(const QRectF &r)
{
    m_place[0] = r.x();
    m_place[1] = r.y();
    m_place[2] = r.width();
    m_place[3] = r.height();
}

void DrawItem::setLine(const QLineF &l)
{
    m_place[0] = l.x1();
    m_place[1] = l.y1();
    m_place[2] = l.x2();
    m_place[3] = l.y2();
}

void PreparedPage::append(DrawItem item, QStringView text, const QVariant &value)
{
    m_items.append(std::move(item));
    DrawItem &added = m_items.last();
    // The item may come from another page, so its text offset, size and value index are reset;
    // with a size of 0, the setText below appends the text at the buffer's end.
    added.m_textAt = 0;
    added.m_textSize = 0;
    added.m_value = -1;
    setText(m_items.size() - 1, text);
    if (value.isValid()) {
        added.m_value = qint32(m_values.size());
        m_values.append(value);
    }
}

void PreparedPage::setText(qsizetype item, QStringView text)
{
    if (!text.isEmpty() && text.data() >= m_texts.constData() && text.data() < m_texts.constData() + m_texts.size()) {
        // A text of this page: copied first, the buffer may move or be written over.
        const QString copy = text.toString();
        setText(item, copy);
        return;
    }
    DrawItem &it = m_items[item];
    // Example: replacing a five-character text at offset 10 with "99" writes it at 10 and sets the
    // size to 2, leaving three characters unused. A seven-character text goes to the buffer's end
    // instead, and its old place stays unused.
    if (text.size() <= qsizetype(it.m_textSize)) {
        // Not longer than the text it replaces: written over it.
        std::copy(text.begin(), text.end(), m_texts.begin() + it.m_textAt);
    } else {
        it.m_textAt = m_texts.size();
        m_texts.append(text);
    }
    it.m_textSize = quint32(text.size());
}

QStringView PreparedPage::textView(const DrawItem &item) const
{
    // An empty text, or offsets that do not fit this page's buffer, give an empty view.
    if (item.m_textSize == 0 || item.m_textAt + item.m_textSize > m_texts.size())
        return {};
    return QStringView(m_texts).mid(item.m_textAt, item.m_textSize);
}

QVariant PreparedPage::value(const DrawItem &item) const
{
    return item.m_value >= 0 && item.m_value < m_values.size() ? m_values.at(item.m_value) : QVariant();
}

void PreparedPage::reserveLike(const PreparedPage &other)
{
    m_items.reserve(other.m_items.size());
    m_texts.reserve(other.m_texts.size());
    m_values.reserve(other.m_values.size());
}

void PreparedPage::squeeze()
{
    m_items.squeeze();
    m_texts.squeeze();
    m_values.squeeze();
}

QMap<int, QList<const DrawItem *>> PreparedPage::textsByBand() const
{
    QMap<int, QList<const DrawItem *>> bands;
    for (const DrawItem &it : m_items)
        if (it.hasText())
            bands[it.band].append(&it);
    return bands;
}

QStringList PreparedReport::texts(int page, const QString &object) const
{
    QStringList out;
    if (page < 0 || page >= pages.size())
        return out;
    const PreparedPage &p = pages.at(page);
    for (const DrawItem &it : p.items())
        if (it.kind == DrawItem::Kind::Text && it.object().compare(object, Qt::CaseInsensitive) == 0)
            out << p.text(it);
    return out;
}

const DrawItem *PreparedReport::findText(int page, const QString &text) const
{
    if (page < 0 || page >= pages.size())
        return nullptr;
    const PreparedPage &p = pages.at(page);
    for (const DrawItem &it : p.items())
        if (it.kind == DrawItem::Kind::Text && p.textView(it) == text)
            return &it;
    return nullptr;
}

} // namespace reports
