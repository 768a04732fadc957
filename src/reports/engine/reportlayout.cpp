/*
 * Lays a compiled report out into prepared pages. prepareReport saves every bound record source in
 * a SourceGuard, compiles, and runs a Layouter. When the compiled report needs two passes, it runs
 * a second Layouter that knows the first pass's page count. Layouter walks each design page's
 * master data; for each record it places headers, group breaks, the band and its nested detail
 * data, and place() opens a new page when a body band does not fit above the page footer. The
 * Layouter is also the EvalEnv that expressions read from, and it defers page-count memos until
 * the last page exists.
 */
#include "reports/engine/reportlayout.h"

#include "core/textreport/template/recordsource.h"
#include "reports/engine/compiledreport.h"
#include "reports/engine/reportformat.h"

#include <QDate>
#include <QHash>
#include <QTime>

namespace reports {

using namespace detail;

void DataSlots::bind(const QString &slot, core::RecordSource *source)
{
    // Slot names match without case; binding a name again replaces its source instead of adding a
    // second entry.
    for (auto &s : sources)
        if (s.first.compare(slot, Qt::CaseInsensitive) == 0) {
            s.second = source;
            return;
        }
    sources.append({slot, source});
}

core::RecordSource *DataSlots::source(const QString &slot) const
{
    // Null when no slot has that name.
    for (const auto &s : sources)
        if (s.first.compare(slot, Qt::CaseInsensitive) == 0)
            return s.second;
    return nullptr;
}

namespace {

// Each source walked is put back where it was, with its controls on again, also after a refusal.
class SourceGuard
{
public:
    explicit SourceGuard(const std::vector<core::RecordSource *> &sources)
    {
        for (core::RecordSource *s : sources) {
            // Null sources are skipped, and a source bound under two slot names is saved once, so
            // it is restored once.
            if (!s || std::find_if(m_saved.begin(), m_saved.end(), [s](const auto &p) { return p.first == s; }) != m_saved.end())
                continue;
            s->disableControls();
            // The record index is taken after controls are disabled, and the destructor seeks back
            // to it.
            m_saved.push_back({s, s->recordIndex()});
        }
    }
    ~SourceGuard()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            // An index below zero is not restored; sources are re-enabled in the reverse of the
            // order they were disabled.
            if (it->second >= 0)
                it->first->seek(it->second);
            it->first->enableControls();
        }
    }

private:
    std::vector<std::pair<core::RecordSource *, int>> m_saved;
};

// A memo waiting for the page count.
struct Deferred {
    // Index into the prepared pages; item is the index of the text item on that page.
    int page = -1;
    int item = -1;
    const CObject *object = nullptr;
    // One entry per part; page-count parts hold an empty text until resolveDeferred fills them.
    QStringList texts; // parts already known
    // The page number when the memo was laid out, restored so PAGE# reads the same when resolved.
    int pageNumber = 0;
};

class Layouter : public EvalEnv
{
public:
    // totalPages is 0 on the first pass, which makes emitMemo defer page-count memos; on the
    // second pass it is the first pass's count.
    Layouter(CompiledReport &c, const PrepareOptions &options, int totalPages)
        : m_c(c), m_date(options.now.date()), m_time(options.now.time()), m_totalPages(totalPages)
    {
    }

    PreparedReport run()
    {
        // Both passes share one CompiledReport, so aggregates start again from zero here.
        for (auto &a : m_c.aggregates)
            a.reset();
        for (auto &cp : m_c.pages)
            runPage(cp);
        // Runs after every page exists, so the page count is final.
        resolveDeferred();
        return std::move(m_out);
    }

    // EvalEnv
    QVariant fieldValue(int slot, int field) const override { return m_c.sources[size_t(slot)]->value(field); }
    QVariant aggregateValue(int aggregate) const override { return m_c.aggregates[size_t(aggregate)].value(); }
    int page() const override { return m_pageNumber; }
    int totalPages() const override { return m_totalPages; }
    int line() const override { return m_line; }
    QDate date() const override { return m_date; }
    QTime time() const override { return m_time; }

private:
    // ---- pages ----

    void runPage(CPage &cp)
    {
        m_page = &cp;
        m_left = cp.page->printablePx().left();
        // Only the first page of each design page gets the title.
        startPage(true);
        for (int m : cp.masters)
            walk(m_c.data[size_t(m)]);
        finishPage();
    }

    void startPage(bool first)
    {
        PreparedPage p;
        p.size = m_page->page->paperPx();
        p.landscape = m_page->page->landscape;
        // Pages of a report are mostly alike: one the size of the last grows without copies.
        if (!m_out.pages.isEmpty())
            p.reserveLike(m_out.pages.last());
        m_out.pages.append(std::move(p));
        m_bandOnPage = -1;
        // Page numbers run on across design pages, not from 1 for each.
        ++m_pageNumber;
        const QRectF area = m_page->page->printablePx();
        m_y = area.top();
        // m_bottom leaves room for the page footer, which finishPage draws at the bottom of the
        // page.
        m_bottom = area.bottom() - (m_page->pageFooter ? m_page->pageFooter->band->height : 0);
        // Aggregates homed on the page header or footer start again on every page.
        if (m_page->pageHeader)
            resetHome(*m_page->pageHeader);
        if (m_page->pageFooter)
            resetHome(*m_page->pageFooter);
        if (first && m_page->title)
            place(*m_page->title, false);
        if (m_page->pageHeader)
            place(*m_page->pageHeader, false);
        // Headers still open from the previous page are printed again below the page header.
        for (CBand *h : m_repeat)
            place(*h, false);
        // With no body yet, the first body band is placed even if it is too tall, and gets cut.
        m_hasBody = false;
    }

    void finishPage()
    {
        if (m_page->pageFooter) {
            // The footer always sits at the printable bottom, however much of the page is used.
            m_y = m_page->page->printablePx().bottom() - m_page->pageFooter->band->height;
            m_bottom = m_page->page->printablePx().bottom();
            emitBand(*m_page->pageFooter);
        }
        page().squeeze();
    }

    // A band goes below the last one; when it does not fit above the page footer it starts a new
    // page, unless the page holds nothing of the body yet: then it is cut at the page bottom.
    void place(CBand &cb, bool body = true)
    {
        const double h = cb.band->height;
        // With body already on the page, m_y 900, h 150 and m_bottom 1000 start a new page. Title,
        // page header and repeated headers pass body = false and never break.
        if (body && m_y + h > m_bottom && m_hasBody) {
            finishPage();
            startPage(false);
        }
        emitBand(cb);
        if (body)
            m_hasBody = true;
    }

    // ---- data ----

    void walk(CData &d)
    {
        // Aggregates of the band, header and footer restart on each walk, so a detail's sums start
        // again for each master record.
        resetHome(*d.band);
        if (d.header)
            resetHome(*d.header);
        if (d.footer)
            resetHome(*d.footer);
        // LINE# counts from 1 on each walk.
        d.line = 0;
        core::RecordSource *src = d.slot >= 0 ? m_c.sources[size_t(d.slot)] : nullptr;
        int last = -1;
        // Unbound data prints no rows; with last still -1 only the footer may print, and only when
        // it is not a detail.
        if (d.unbound) {
        } else if (!src) {
            // Data with no source prints one row.
            row(d, nullptr, 0, -1);
            last = 0;
        } else if (d.link >= 0) {
            const CLink &l = m_c.links[size_t(d.link)];
            // Linked details take the record indexes stored for the master's current key; a key
            // with no rows prints none.
            const auto it = l.rows.constFind(linkKey(*l.master, l.masterFields));
            if (it != l.rows.constEnd())
                for (int index : *it) {
                    src->seek(index);
                    row(d, src, index, last);
                    last = index;
                }
        } else {
            src->first();
            // Walks until eof, counting the index itself rather than reading it from the source.
            for (int index = 0; !src->eof(); ++index) {
                row(d, src, index, last);
                last = index;
                if (src->recordIndex() != index) // a detail moved it
                    src->seek(index);
                src->next();
            }
        }
        const bool any = last >= 0;
        // Footers read the last record walked, not the end of the data.
        if (any && src)
            src->seek(last);
        if (any) {
            // Group footers close innermost first, before the data footer.
            for (auto it = d.groups.rbegin(); it != d.groups.rend(); ++it)
                if (it->footer)
                    place(*it->footer);
            // Headers of finished data stop repeating on later pages.
            if (d.header)
                m_repeat.removeOne(d.header);
            for (const CGroup &g : d.groups)
                m_repeat.removeOne(g.header);
        }
        // Titles and footers print even without rows; details without rows print nothing.
        if (d.footer && (any || !d.isDetail))
            place(*d.footer);
    }

    void row(CData &d, core::RecordSource *src, int index, int previous)
    {
        const bool first = previous < 0;
        // The data header prints only before the first row.
        if (first && d.header) {
            place(*d.header);
            if (d.header->band->repeat)
                m_repeat.append(d.header);
        }
        // Breaks come first, so group footers and headers print before this row.
        groupBreaks(d, src, index, previous);
        m_line = ++d.line;
        // Accumulates before placing the band, so a SUM shown in the band includes its own row.
        accumulate(d);
        place(*d.band);
        for (int detail : d.details) {
            walk(m_c.data[size_t(detail)]);
            // A detail walk changes m_line, so it is set back to this data's line.
            m_line = d.line;
        }
    }

    // A change of a group's value closes that group and those inside it (their footers read the
    // group's last record) and opens them again.
    void groupBreaks(CData &d, core::RecordSource *src, int index, int previous)
    {
        if (d.groups.empty())
            return;
        const bool first = previous < 0;
        // On the first row every group opens (from = 0). Later, from is the outermost group whose
        // value changed, and every group inside it breaks too: with groups Country and City, a row
        // where only City changed gives from = 1.
        int from = first ? 0 : -1;
        std::vector<QVariant> values(d.groups.size());
        for (size_t g = 0; g < d.groups.size(); ++g) {
            CGroup &grp = d.groups[g];
            // A group with no condition holds a null value and never breaks after the first row.
            values[g] = grp.condition ? evalOr(*grp.condition, grp.header->band->name, grp.header->band->condition)
                                      : QVariant();
            if (from < 0 && !(values[g] == grp.value))
                from = int(g);
        }
        if (from < 0)
            return;
        if (!first) {
            // Seeks back to the previous row so the closing footers read the group's last record,
            // then returns to the current one.
            if (src)
                src->seek(previous);
            // Innermost footers print first.
            for (int g = int(d.groups.size()) - 1; g >= from; --g)
                if (d.groups[size_t(g)].footer)
                    place(*d.groups[size_t(g)].footer);
            for (size_t g = size_t(from); g < d.groups.size(); ++g)
                m_repeat.removeOne(d.groups[g].header);
            if (src)
                src->seek(index);
        }
        for (size_t g = size_t(from); g < d.groups.size(); ++g) {
            CGroup &grp = d.groups[g];
            // The new value is kept for the next row's comparison; aggregates homed on the header
            // and footer restart.
            grp.value = values[g];
            resetHome(*grp.header);
            if (grp.footer)
                resetHome(*grp.footer);
            place(*grp.header);
            if (grp.header->band->repeat)
                m_repeat.append(grp.header);
        }
    }

    void accumulate(CData &d)
    {
        for (int id : d.aggregates) {
            Aggregate &a = m_c.aggregates[size_t(id)];
            // Count aggregates count every row, with no expression.
            if (!a.sum) {
                ++a.count;
                continue;
            }
            const QVariant v = evalOr(*a.expr, d.band->band->name, QStringLiteral("SUM"));
            // Null values are skipped and not counted.
            if (v.isNull() || !v.isValid())
                continue;
            // One value that is not a whole number clears integral for the rest of the run.
            if (!isNumberValue(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                a.integral = false;
            try {
                // Text that reads as no number goes to refuseExpression with the band name and
                // "SUM".
                a.total += toNumber(v);
            } catch (const ExprError &err) {
                refuseExpression(d.band->band->name, QStringLiteral("SUM"), err);
            }
            ++a.count;
        }
    }

    void resetHome(CBand &cb)
    {
        for (int id : cb.homeAggregates)
            m_c.aggregates[size_t(id)].reset();
    }

    QVariant evalOr(const Expr &e, const QString &owner, const QString &text) const
    {
        // An ExprError goes to refuseExpression with the owner's name and the expression text, so
        // the refusal names where the expression sits.
        try {
            return evaluate(e, *this);
        } catch (const ExprError &err) {
            refuseExpression(owner, text, err);
        }
    }

    // ---- primitives ----

    void emitBand(CBand &cb)
    {
        // Object rects are offsets from the page's left margin and the current y.
        const QPointF origin(m_left, m_y);
        const double h = cb.band->height;
        QRectF clip;
        // A band running past m_bottom by more than 0.01 gets a clip from m_y to m_bottom across
        // the whole paper width; a band that fits leaves clip null.
        if (m_y + h > m_bottom + 0.01)
            clip = QRectF(0, m_y, m_page->page->paperPx().width(), qMax(0.0, m_bottom - m_y));
        // The band's index on this page, stamped on every item by add.
        ++m_bandOnPage;
        for (const CObject &co : cb.objects)
            emitObject(co, origin, clip);
        m_y += h;
    }

    PreparedPage &page() { return m_out.pages.last(); }

    // What a kind of item drawn from one design object looks like, made once and shared by every
    // item it draws (source: the object or its part, variant: which of its items).
    template <typename Make>
    DrawItem styled(const void *source, int variant, Make make)
    {
        // Keyed by object pointer and variant, so the plain and highlighted looks of one object
        // have separate entries; make runs only on first use.
        const auto key = std::make_pair(source, variant);
        auto found = m_styles.constFind(key);
        if (found == m_styles.cend())
            found = m_styles.insert(key, make());
        return *found;
    }

    void add(DrawItem item, const QRectF &clip, QStringView text = {}, const QVariant &value = {})
    {
        if (!clip.isNull()) {
            // With a clip, a line is measured by its end points' box and anything else by its
            // rect.
            const QRectF bounds = item.kind == DrawItem::Kind::Line ? QRectF(item.line().p1(), item.line().p2()).normalized()
                                                                    : item.rect();
            // An item starting at or below the clip bottom is dropped; one crossing it keeps the
            // clip in its style.
            if (bounds.top() >= clip.bottom())
                return;
            if (bounds.bottom() > clip.bottom())
                item.editStyle().clip = clip;
        }
        item.band = m_bandOnPage;
        page().append(std::move(item), text, value);
    }

    void emitObject(const CObject &co, const QPointF &origin, const QRectF &clip)
    {
        const ReportObject &o = *co.object;
        // The design rect moved into page coordinates.
        const QRectF r = o.rect.translated(origin);
        switch (o.type()) {
        case NodeType::Memo:
            emitMemo(static_cast<const Memo &>(o), co, r, clip);
            break;
        case NodeType::Picture: {
            const auto &p = static_cast<const Picture &>(o);
            // A picture with no image still gets its frame.
            if (co.image) {
                DrawItem it = styled(&co, 0, [&] {
                    DrawItem s(DrawItem::Kind::Image);
                    s.editStyle().image = co.image;
                    s.editStyle().object = o.name;
                    return s;
                });
                it.setRect(p.keepAspect ? fitted(r, co.image->size()) : r);
                add(std::move(it), clip);
            }
            emitFrame(p.frame, r, clip, o.name);
            break;
        }
        case NodeType::Line: {
            const auto &l = static_cast<const LineObject &>(o);
            DrawItem it = styled(&co, 0, [&] {
                DrawItem s(DrawItem::Kind::Line);
                s.editStyle().color = l.color;
                s.editStyle().width = l.width;
                s.editStyle().object = o.name;
                return s;
            });
            it.setLine(QLineF(r.topLeft(), r.bottomRight()));
            add(std::move(it), clip);
            break;
        }
        case NodeType::Shape: {
            const auto &s = static_cast<const Shape &>(o);
            DrawItem it = styled(&co, 0, [&] {
                DrawItem d(s.kind == ShapeKind::Ellipse     ? DrawItem::Kind::Ellipse
                           : s.kind == ShapeKind::RoundRect ? DrawItem::Kind::RoundRect
                                                            : DrawItem::Kind::Frame);
                d.editStyle().color = s.penColor;
                d.editStyle().fill = s.fill;
                d.editStyle().width = s.penWidth;
                d.editStyle().object = o.name;
                return d;
            });
            it.setRect(r);
            add(std::move(it), clip);
            break;
        }
        case NodeType::CheckBox:
            emitCheckBox(static_cast<const CheckBox &>(o), co, r, clip);
            break;
        default:
            break;
        }
    }

    static QRectF fitted(const QRectF &box, const QSize &image)
    {
        // An empty image size leaves the box as it is. Otherwise the image is scaled to fit and
        // centred: 200x100 in a 100x100 box gives 100x50 around the box's middle.
        if (image.isEmpty())
            return box;
        const QSizeF s = QSizeF(image).scaled(box.size(), Qt::KeepAspectRatio);
        return QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
    }

    void emitFrame(const FrameStyle &f, const QRectF &r, const QRectF &clip, const QString &name)
    {
        // A frame with no sides draws nothing.
        if (!f.any())
            return;
        const DrawItem style = styled(&f, 0, [&] {
            DrawItem s(DrawItem::Kind::Line);
            s.editStyle().color = f.color;
            s.editStyle().width = f.width;
            s.editStyle().object = name;
            return s;
        });
        auto line = [&](QPointF a, QPointF b) {
            DrawItem it = style;
            it.setLine(QLineF(a, b));
            add(std::move(it), clip);
        };
        if (f.top)
            line(r.topLeft(), r.topRight());
        if (f.bottom)
            line(r.bottomLeft(), r.bottomRight());
        if (f.left)
            line(r.topLeft(), r.bottomLeft());
        if (f.right)
            line(r.topRight(), r.bottomRight());
    }

    void emitCheckBox(const CheckBox &c, const CObject &co, const QRectF &r, const QRectF &clip)
    {
        // A square box at the top left of the rect, as wide as the rect's shorter side.
        const double side = qMin(r.width(), r.height());
        const QRectF box(r.left(), r.top(), side, side);
        DrawItem frame = styled(&co, 0, [&] {
            DrawItem s(DrawItem::Kind::Frame);
            s.editStyle().color = c.color;
            s.editStyle().object = c.name;
            return s;
        });
        frame.setRect(box);
        add(std::move(frame), clip);
        // With no condition, or a false one, only the empty box is drawn.
        if (!co.condition || !isTrue(evalOr(*co.condition, c.name, c.expression)))
            return;
        // The tick is two lines at fractions of the side: for side 20, from (4,11) to (8.4,15.6)
        // to (16,4.4), offset by the box corner, with width side/8 but at least 1.
        const QPointF p1(box.left() + side * 0.2, box.top() + side * 0.55);
        const QPointF p2(box.left() + side * 0.42, box.top() + side * 0.78);
        const QPointF p3(box.left() + side * 0.8, box.top() + side * 0.22);
        const DrawItem mark = styled(&co, 1, [&] {
            DrawItem s(DrawItem::Kind::Line);
            s.editStyle().color = c.color;
            s.editStyle().width = qMax(1.0, side / 8);
            s.editStyle().object = c.name;
            return s;
        });
        for (const QLineF &l : {QLineF(p1, p2), QLineF(p2, p3)}) {
            DrawItem it = mark;
            it.setLine(l);
            add(std::move(it), clip);
        }
    }

    QString partText(const Memo &m, const MemoPart &part, QVariant *value = nullptr) const
    {
        // A literal part is returned as written.
        if (!part.expr)
            return part.literal;
        QVariant v;
        try { // the "[...]" the error names is made only for an error
            v = evaluate(*part.expr, *this);
        } catch (const ExprError &err) {
            refuseExpression(m.name, QLatin1Char('[') + part.source + QLatin1Char(']'), err);
        }
        // The raw value is handed back for shownValue.
        if (value)
            *value = v;
        return formatValue(v, m.displayFormat, m.hideZeros);
    }

    // The number or date a memo made of one expression (blanks around it allowed) shows.
    static bool shownValue(const CObject &co, const std::vector<QVariant> &values, QVariant *out)
    {
        // Any non-blank literal disqualifies the memo, and exactly one expression part must
        // remain. " [SUM(x)] " qualifies, while "Total: [SUM(x)]" does not. Only numbers, dates
        // and times count; text and booleans give no shown value.
        int expressions = 0;
        for (size_t i = 0; i < co.parts.size(); ++i) {
            const MemoPart &part = co.parts[i];
            if (part.expr) {
                ++expressions;
                *out = values[i];
            } else if (!part.literal.trimmed().isEmpty()) {
                return false;
            }
        }
        if (expressions != 1)
            return false;
        switch (out->typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime:
            return true;
        default:
            return false;
        }
    }

    // Spaces reserved for each page-count part on the first pass.
    static constexpr qsizetype kPageCountRoom = 12;

    // Variants of a memo's items: its fill and its text, each plain or highlighted.
    enum MemoStyle { MemoFill, MemoFillHighlighted, MemoText, MemoTextHighlighted };

    void emitMemo(const Memo &m, const CObject &co, const QRectF &r, const QRectF &clip)
    {
        QColor fill = m.fill;
        QColor colour = m.font.color;
        bool fillHighlighted = false;
        bool textHighlighted = false;
        // The highlight colours apply separately, each only when it is a valid colour.
        if (co.condition && isTrue(evalOr(*co.condition, m.name, m.highlight))) {
            if (m.highlightFill.isValid()) {
                fill = m.highlightFill;
                fillHighlighted = true;
            }
            if (m.highlightColor.isValid()) {
                colour = m.highlightColor;
                textHighlighted = true;
            }
        }
        if (fill.isValid()) {
            // The variant picks the cache entry; the fill colour is read only when the entry is
            // made.
            DrawItem it = styled(&co, fillHighlighted ? MemoFillHighlighted : MemoFill, [&] {
                DrawItem s(DrawItem::Kind::Fill);
                s.editStyle().fill = fill;
                s.editStyle().object = m.name;
                return s;
            });
            it.setRect(r);
            add(std::move(it), clip);
        }
        DrawItem it = styled(&co, textHighlighted ? MemoTextHighlighted : MemoText, [&] {
            DrawItem s(DrawItem::Kind::Text);
            DrawStyle &style = s.editStyle();
            style.font = co.font;
            style.color = colour;
            style.flags = co.flags;
            style.object = m.name;
            style.valueFormat = m.displayFormat;
            return s;
        });
        it.setRect(r);
        QString text;
        QVariant shown;
        Deferred deferred;
        // Deferral happens only on the first pass; the second pass knows the count and evaluates
        // everything at once.
        if (co.deferred && m_totalPages == 0) {
            // TOTALPAGES parts wait for the last page; the rest is known now.
            deferred.object = &co;
            deferred.pageNumber = m_pageNumber;
            for (const MemoPart &part : co.parts)
                deferred.texts << (part.totalPages ? QString() : partText(m, part));
            // Room on the page for the whole text, so it is written in place when the count is
            // known instead of every page's texts growing again at the end.
            qsizetype room = 0;
            for (size_t i = 0; i < co.parts.size(); ++i)
                room += co.parts[i].totalPages ? kPageCountRoom : deferred.texts.at(int(i)).size();
            // Placeholder spaces: "Page ", PAGE# as "3", " of " and a TOTALPAGES part give 5 + 1 +
            // 4 + 12 = 22.
            text.fill(QLatin1Char(' '), room);
        } else {
            std::vector<QVariant> values(co.parts.size());
            for (size_t i = 0; i < co.parts.size(); ++i)
                text += partText(m, co.parts[i], &values[i]);
            // A shown value is kept only for a non-empty memo made of a single expression.
            if (text.isEmpty() || !shownValue(co, values, &shown))
                shown = QVariant();
        }
        // Counted before add so that an item the clip dropped leaves nothing to defer.
        const int before = int(page().items().size());
        add(std::move(it), clip, text, shown);
        if (deferred.object && page().items().size() > before) {
            deferred.page = int(m_out.pages.size()) - 1;
            deferred.item = before;
            m_deferred.append(deferred);
        }
        emitFrame(m.frame, r, clip, m.name);
    }

    void resolveDeferred()
    {
        // The count is final now, so page-count parts evaluate to the real number.
        m_totalPages = int(m_out.pages.size());
        for (const Deferred &d : m_deferred) {
            const Memo &m = static_cast<const Memo &>(*d.object->object);
            // PAGE# inside a page-count part reads the memo's own page.
            m_pageNumber = d.pageNumber;
            QString text;
            for (size_t i = 0; i < d.object->parts.size(); ++i) {
                const MemoPart &part = d.object->parts[i];
                text += part.totalPages ? partText(m, part) : d.texts.at(int(i));
            }
            // Replaces the placeholder text in place.
            m_out.pages[d.page].setText(d.item, text);
        }
    }

    CompiledReport &m_c;
    PreparedReport m_out;
    QDate m_date;
    QTime m_time;
    // 0 means not known yet.
    int m_totalPages = 0;
    int m_pageNumber = 0;
    int m_bandOnPage = -1;
    int m_line = 0;
    CPage *m_page = nullptr;
    double m_left = 0;
    double m_y = 0;
    double m_bottom = 0;
    bool m_hasBody = false;
    // Headers and group headers printed again on each new page.
    QList<CBand *> m_repeat; // headers and group headers printed again on each new page
    QList<Deferred> m_deferred;
    // DrawItem styles, one per design object and variant.
    QHash<std::pair<const void *, int>, DrawItem> m_styles;
};

} // namespace

PreparedReport prepareReport(const Report &report, const DataSlots &dataSlots, const PrepareOptions &options)
{
    CompiledReport compiled;
    std::vector<core::RecordSource *> walked;
    for (const auto &s : dataSlots.sources)
        walked.push_back(s.second);
    // Created before compiling, so the sources are restored however this function ends, after both
    // passes.
    SourceGuard guard(walked);
    compileReport(report, dataSlots, compiled);
    // The first pass runs with the page count unknown.
    PreparedReport first = Layouter(compiled, options, 0).run();
    // When no memo needs the count alongside row values, one pass is enough.
    if (!compiled.needsTwoPasses)
        return first;
    // A [ ] that mixes the page count with row values is laid out again knowing the count.
    return Layouter(compiled, options, int(first.pages.size())).run();
}

} // namespace reports
