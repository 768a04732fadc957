/*
 * Turns a parsed Report and its data slots into the CompiledReport the layout walks. The Compiler
 * copies the slots in order, then compiles each page and finally the detail links. On a page,
 * bands are first tied to data bands by their order, and only then are their objects compiled, so
 * every band already knows its owner. Memo text is split into literal and bracketed parts;
 * expressions are parsed and bound. Field nodes get slot and column indexes, variables get their
 * values, and sums and counts get new accumulators. Any failure ends in nvx::refuse naming the
 * object and the expression.
 */
#include "reports/engine/compiledreport.h"

#include "core/textreport/template/recordsource.h"
#include "reports/engine/reportformat.h"
#include "platform/dialogs.h"

#include <QDate>
#include <QDateTime>

namespace reports::detail {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Null and invalid values share one fixed marker. Numbers go through double with 17 significant
// digits, so an integer 5 and a double 5.0 both give "5" and match across sources of different
// types.
QString keyPart(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01");
    if (isNumberValue(v))
        return QString::number(v.toDouble(), 'g', 17);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

QFont fontOf(const FontStyle &s)
{
    QFont f(s.family);
    // A size of zero or less falls back to 10 points.
    f.setPointSizeF(s.size > 0 ? s.size : 10);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    return f;
}

int flagsOf(const Memo &m)
{
    // For example, Right with Bottom and word wrap gives AlignRight | AlignBottom | TextWordWrap;
    // any other horizontal or vertical value falls to left or top.
    int flags = m.hAlign == HAlign::Center ? Qt::AlignHCenter : m.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
    flags |= m.vAlign == VAlign::Center ? Qt::AlignVCenter : m.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignTop;
    if (m.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

class Compiler
{
public:
    // Slots are appended in their given order, so slot index i always means sources[i] and
    // slotNames[i].
    Compiler(const Report &report, const DataSlots &dataSlots, CompiledReport &out)
        : m_report(report), m_out(out), m_slots(dataSlots)
    {
        for (const auto &s : dataSlots.sources) {
            m_out.slotNames << s.first;
            m_out.sources.push_back(s.second);
        }
    }

    void run()
    {
        for (const auto &page : m_report.pages)
            compilePage(*page);
        compileLinks();
    }

private:
    // Matching is case-insensitive and the first match decides: a slot of that name whose source
    // is null counts as missing, just like an unknown name.
    int slotIndex(const QString &name) const
    {
        for (int i = 0; i < m_out.slotNames.size(); ++i)
            if (sameName(m_out.slotNames.at(i), name))
                return m_out.sources[size_t(i)] ? i : -1;
        return -1;
    }

    // Ties the bands of a page to their data bands by their order (see Band).
    void compilePage(const ReportPage &page)
    {
        // Header and GroupHeader bands wait for the next data band, which takes them all. A
        // DetailData band before any master is treated as a master. A Footer goes to the last data
        // band only if it has none yet. A GroupFooter closes the innermost group still open. For
        // example, GroupHeader A, GroupHeader B, MasterData, GroupFooter, GroupFooter gives the
        // first footer to B and the second to A.
        CPage cp;
        cp.page = &page;
        CBand *pendingHeader = nullptr;
        std::vector<CBand *> pendingGroups;
        int lastMaster = -1, lastData = -1;
        m_dataByName.clear();
        for (const auto &b : page.bands) {
            auto cb = std::make_unique<CBand>();
            cb->band = b.get();
            CBand *raw = cb.get();
            cp.bands.push_back(std::move(cb));
            switch (b->kind) {
            case BandKind::ReportTitle:
                cp.title = raw;
                break;
            case BandKind::PageHeader:
                cp.pageHeader = raw;
                break;
            case BandKind::PageFooter:
                cp.pageFooter = raw;
                break;
            case BandKind::Header:
                pendingHeader = raw;
                break;
            case BandKind::GroupHeader:
                pendingGroups.push_back(raw);
                break;
            case BandKind::MasterData:
            case BandKind::DetailData: {
                const bool detail = b->kind == BandKind::DetailData && lastMaster >= 0;
                const int index = addData(raw, pendingHeader, pendingGroups, detail);
                pendingHeader = nullptr;
                pendingGroups.clear();
                if (detail)
                    m_out.data[size_t(lastMaster)].details.push_back(index);
                else {
                    cp.masters.push_back(index);
                    lastMaster = index;
                }
                lastData = index;
                break;
            }
            case BandKind::Footer:
                if (lastData >= 0 && !m_out.data[size_t(lastData)].footer) {
                    m_out.data[size_t(lastData)].footer = raw;
                    raw->owner = lastData;
                }
                break;
            case BandKind::GroupFooter:
                if (lastData >= 0) {
                    auto &groups = m_out.data[size_t(lastData)].groups;
                    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
                        if (!it->footer) {
                            it->footer = raw;
                            raw->owner = lastData;
                            break;
                        }
                }
                break;
            }
        }
        // Bands still unowned, such as the title, page header and footer, or a surplus footer,
        // default to the page's first master, so an unnamed sum there counts that master's rows.
        // On a page with no master they keep -1, and such a sum refuses.
        const int first = cp.masters.empty() ? -1 : cp.masters.front();
        for (auto &cb : cp.bands)
            if (cb->owner < 0)
                cb->owner = first;
        // Objects are compiled only now, because binding reads each band's owner and looks up
        // every data band of this page by name.
        for (auto &cb : cp.bands)
            compileBand(*cb);
        m_out.pages.push_back(std::move(cp));
    }

    // The index is the band's position in m_out.data, which runs across all pages. An empty slot
    // name leaves slot at -1 and unbound false. A named slot with no source sets unbound. Group
    // conditions are bound in the context of their group header band.
    int addData(CBand *band, CBand *header, const std::vector<CBand *> &groups, bool detail)
    {
        CData d;
        d.band = band;
        d.isDetail = detail;
        d.header = header;
        const int index = int(m_out.data.size());
        band->owner = index;
        if (header)
            header->owner = index;
        if (!band->band->slot.isEmpty()) {
            d.slot = slotIndex(band->band->slot);
            d.unbound = d.slot < 0;
        }
        for (CBand *g : groups) {
            g->owner = index;
            CGroup cg;
            cg.header = g;
            if (!g->band->condition.trimmed().isEmpty())
                cg.condition = bindStandalone(g->band->condition, *g, g->band->name);
            d.groups.push_back(std::move(cg));
        }
        // Names are stored lowercased for case-insensitive lookup; a second data band of the same
        // name on the page replaces the first here.
        m_dataByName.insert(band->band->name.toLower(), index);
        m_out.data.push_back(std::move(d));
        return index;
    }

    // Only the data band itself is skipped; its header, footer and group bands are still compiled.
    bool skipped(const CBand &cb) const
    {
        // A data band without a source never prints; its memos may name fields it lacks.
        return cb.band->isData() && cb.owner >= 0 && m_out.data[size_t(cb.owner)].band == &cb
            && m_out.data[size_t(cb.owner)].unbound;
    }

    void compileBand(CBand &cb)
    {
        if (skipped(cb))
            return;
        for (const auto &o : cb.band->objects) {
            // Invisible objects get no CObject at all, so the layout never sees them.
            if (!o->visible)
                continue;
            CObject co;
            co.object = o.get();
            switch (o->type()) {
            case NodeType::Memo:
                compileMemo(static_cast<const Memo &>(*o), cb, co);
                break;
            case NodeType::Picture: {
                const auto &p = static_cast<const Picture &>(*o);
                if (!p.data.isEmpty()) {
                    // Picture data that does not decode leaves image null.
                    QImage img = QImage::fromData(p.data);
                    if (!img.isNull())
                        co.image = std::make_shared<const QImage>(std::move(img));
                }
                break;
            }
            case NodeType::CheckBox: {
                const auto &c = static_cast<const CheckBox &>(*o);
                if (!c.expression.trimmed().isEmpty())
                    co.condition = bindStandalone(c.expression, cb, c.name);
                break;
            }
            default:
                break;
            }
            cb.objects.push_back(std::move(co));
        }
    }

    void compileMemo(const Memo &m, CBand &cb, CObject &co)
    {
        co.font = fontOf(m.font);
        co.flags = flagsOf(m);
        if (const QString fault = displayFormatFault(m.displayFormat); !fault.isEmpty())
            nvx::refuse(m.name + QStringLiteral(" : ") + m.displayFormat + QStringLiteral(" : ") + fault);
        // Both an unclosed bracket and a parse error arrive here as ExprError; refuseExpression
        // does not return, so parts is never used after a failure.
        try {
            co.parts = splitMemoText(m.text);
        } catch (const ExprError &e) {
            refuseExpression(m.name, m.text, e);
        }
        // A memo is deferred as soon as any part reads TOTALPAGES. Two passes are needed only when
        // a single bracketed part reads both TOTALPAGES and a row value. A memo with one part for
        // the page count and a separate part for a field is deferred but does not force a second
        // pass.
        bool anyTotal = false, anyTotalWithRow = false;
        for (auto &part : co.parts) {
            if (!part.expr)
                continue;
            bind(*part.expr, cb, m.name, QLatin1Char('[') + part.source + QLatin1Char(']'));
            visitExpr(*part.expr, [&part](const Expr &e) {
                switch (e.kind) {
                case Expr::Kind::TotalPages:
                    part.totalPages = true;
                    break;
                case Expr::Kind::Field:
                case Expr::Kind::Line:
                case Expr::Kind::Count:
                case Expr::Kind::Sum:
                    part.rowDependent = true;
                    break;
                default:
                    break;
                }
            });
            anyTotal = anyTotal || part.totalPages;
            anyTotalWithRow = anyTotalWithRow || (part.totalPages && part.rowDependent);
        }
        co.deferred = anyTotal;
        if (anyTotalWithRow)
            m_out.needsTwoPasses = true;
        if (!m.highlight.trimmed().isEmpty())
            co.condition = bindStandalone(m.highlight, cb, m.name);
    }

    // Parses and then binds. Because refuseExpression does not return, e is never dereferenced
    // while still null.
    std::unique_ptr<Expr> bindStandalone(const QString &text, CBand &cb, const QString &owner)
    {
        std::unique_ptr<Expr> e;
        try {
            e = parseExpression(text);
        } catch (const ExprError &err) {
            refuseExpression(owner, text, err);
        }
        bind(*e, cb, owner, text);
        return e;
    }

    void bind(Expr &root, CBand &cb, const QString &owner, const QString &text)
    {
        try {
            bindNode(root, cb, false);
        } catch (const ExprError &err) {
            refuseExpression(owner, text, err);
        }
    }

    // Children are bound before the node itself, and the flag passed down says an aggregate is
    // already open. A Sum anywhere under a Count, or under another Sum, therefore throws before
    // any accumulator is made for it.
    void bindNode(Expr &e, CBand &cb, bool insideAggregate)
    {
        const bool aggregate = e.kind == Expr::Kind::Sum || e.kind == Expr::Kind::Count;
        if (aggregate && insideAggregate)
            throw ExprError(QStringLiteral("iç içe toplam"));
        if (e.a)
            bindNode(*e.a, cb, insideAggregate || aggregate);
        if (e.b)
            bindNode(*e.b, cb, insideAggregate || aggregate);
        switch (e.kind) {
        case Expr::Kind::Field: {
            e.slot = slotIndex(e.slotName);
            if (e.slot < 0)
                throw ExprError(QStringLiteral("%1 veri kaynağı bağlı değil").arg(e.slotName));
            e.field = m_out.sources[size_t(e.slot)]->indexOf(e.name);
            if (e.field < 0)
                throw ExprError(QStringLiteral("%1 içinde \"%2\" alanı yok").arg(e.slotName, e.name));
            break;
        }
        case Expr::Kind::Variable:
            if (!m_report.hasVariable(e.name))
                throw ExprError(QStringLiteral("\"%1\" değişkeni yok").arg(e.name));
            // The variable's value is copied into the node now, once, at compile time.
            e.value = m_report.variable(e.name);
            break;
        case Expr::Kind::Count:
        case Expr::Kind::Sum: {
            // Without a name, the target is the band's owner. With a name, it is the data band of
            // that name on this page, found case-insensitively. Each occurrence gets its own
            // accumulator, listed both on the target, whose rows feed it, and on the band that
            // shows it.
            int target = cb.owner;
            if (!e.name.isEmpty()) {
                target = m_dataByName.value(e.name.toLower(), -1);
                if (target < 0)
                    throw ExprError(QStringLiteral("%1 veri bandı yok").arg(e.name));
            }
            if (target < 0)
                throw ExprError(QStringLiteral("sayılacak veri bandı yok"));
            Aggregate a;
            a.sum = e.kind == Expr::Kind::Sum;
            a.expr = e.a.get();
            a.target = target;
            e.aggregate = int(m_out.aggregates.size());
            m_out.aggregates.push_back(a);
            m_out.data[size_t(target)].aggregates.push_back(e.aggregate);
            cb.homeAggregates.push_back(e.aggregate);
            break;
        }
        default:
            break;
        }
    }

    // A link is skipped silently when its slot is unbound, it has no master, or either field list
    // is empty. It refuses on an unknown field or on lists of different lengths. A link is
    // attached to every data band of its slot that has no link yet, so the first link for a slot
    // wins.
    void compileLinks()
    {
        for (const DetailLink &l : m_slots.links) {
            const int slot = slotIndex(l.slot);
            if (slot < 0 || !l.master || l.masterFields.isEmpty() || l.detailFields.isEmpty())
                continue;
            CLink cl;
            cl.master = l.master;
            cl.slot = slot;
            for (const QString &f : l.masterFields) {
                const int i = l.master->indexOf(f.trimmed());
                if (i < 0)
                    nvx::refuse(l.slot + QStringLiteral(" : ana kayıtta \"") + f.trimmed() + QStringLiteral("\" alanı yok"));
                cl.masterFields << i;
            }
            core::RecordSource *detail = m_out.sources[size_t(slot)];
            for (const QString &f : l.detailFields) {
                const int i = detail->indexOf(f.trimmed());
                if (i < 0)
                    nvx::refuse(l.slot + QStringLiteral(" : detayda \"") + f.trimmed() + QStringLiteral("\" alanı yok"));
                cl.detailFields << i;
            }
            if (cl.masterFields.size() != cl.detailFields.size())
                nvx::refuse(l.slot + QStringLiteral(" : ana ve detay alanlarının sayısı farklı"));
            const int index = int(m_out.links.size());
            bool used = false;
            for (auto &d : m_out.data)
                if (d.slot == slot && d.link < 0) {
                    d.link = index;
                    used = true;
                }
            if (used) {
                // The key hash is built only when some data band uses the link. It walks the
                // detail source from its first record, which moves that source's cursor. Records
                // sharing a key are collected in record order.
                for (detail->first(); !detail->eof(); detail->next())
                    cl.rows[linkKey(*detail, cl.detailFields)].append(detail->recordIndex());
            }
            m_out.links.push_back(std::move(cl));
        }
    }

    const Report &m_report;
    CompiledReport &m_out;
    const DataSlots &m_slots;
    QHash<QString, int> m_dataByName; // of the page being compiled
};

} // namespace

// A 250-character expression is shown as its first 200 characters followed by an ellipsis; shorter
// text is shown whole.
void refuseExpression(const QString &owner, const QString &text, const ExprError &e)
{
    // The start of a long expression is enough to find it.
    constexpr int kShown = 200;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
    nvx::refuse(owner + QStringLiteral(" : ") + shown + QStringLiteral(" : ") + e.reason());
}

// Each part is followed by a separator, so the values "ab","c" and "a","bc" give different keys.
QString linkKey(const core::RecordSource &source, const QVector<int> &fields)
{
    QString key;
    for (int f : fields) {
        key += keyPart(source.value(f));
        key += QLatin1Char('\x1f');
    }
    return key;
}

// Scans character by character, collecting text outside brackets as literal. A ']' outside any
// bracket stays as literal text. A quote left open inside a bracket hides the closing bracket and
// so throws. For "Top: [a[1]] x", the scan ends with j just past the outer ']', giving the parts
// "Top: ", the expression "a[1]" and " x".
std::vector<MemoPart> splitMemoText(const QString &text)
{
    std::vector<MemoPart> parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // The matching ]: brackets nest; quotes hide brackets.
        int depth = 1, j = i + 1;
        QChar quote;
        for (; j < text.size() && depth > 0; ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == QLatin1Char('\'') || d == QLatin1Char('"'))
                quote = d;
            else if (d == QLatin1Char('['))
                ++depth;
            else if (d == QLatin1Char(']'))
                --depth;
        }
        if (depth > 0)
            throw ExprError(QStringLiteral("kapanmayan ["));
        if (!literal.isEmpty()) {
            MemoPart lit;
            lit.literal = literal;
            parts.push_back(std::move(lit));
            literal.clear();
        }
        MemoPart part;
        // The length j - i - 2 drops both brackets; for "[]" the source is empty and goes to
        // parseExpression as it is.
        part.source = text.mid(i + 1, j - i - 2);
        part.expr = parseExpression(part.source);
        parts.push_back(std::move(part));
        i = j;
    }
    if (!literal.isEmpty()) {
        MemoPart lit;
        lit.literal = literal;
        parts.push_back(std::move(lit));
    }
    return parts;
}

// The constructor appends to out's lists and never clears them, so out must start empty for slot
// and data indexes to line up.
void compileReport(const Report &report, const DataSlots &dataSlots, CompiledReport &out)
{
    Compiler(report, dataSlots, out).run();
}

} // namespace reports::detail
