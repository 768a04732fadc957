/*
 * Edits a Report for the designer and keeps the current page, a selection (object names or one
 * band name), undo and redo stacks, and the saved state. Every change runs through edit(), which
 * snapshots the report as XML first, rolls back if the change throws, drops changes that leave the
 * XML identical, and records the snapshot as one undo step. Names are looked up without regard to
 * case across all pages, with objects found by scanning bands. Copied objects go to a clipboard
 * shared by all documents, stored as the XML of a one-band report plus the name of the band they
 * came from.
 */
#include "reports/designer/designdocument.h"

#include "platform/dialogs.h"
#include "reports/engine/reportxml.h"

#include <QSet>

#include <cmath>

namespace reports::design {

namespace {

// Cut or copied objects, shared by every designer of the program: a report of one band.
struct Clipboard {
    // Empty until the first copy; canPaste reports false while it is.
    QByteArray xml;
    QString band; // where they came from
};

Clipboard &clipboard()
{
    // A function-local static, so there is one clipboard for all DesignDocument objects, made on
    // first use.
    static Clipboard c;
    return c;
}

QSizeF defaultSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Memo:
        return {100, 20};
    case ObjectKind::Picture:
        return {100, 100};
    case ObjectKind::Line:
        return {100, 0};
    case ObjectKind::Shape:
        return {100, 60};
    case ObjectKind::CheckBox:
        return {16, 16};
    }
    return {100, 20};
}

std::unique_ptr<ReportObject> newObject(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Memo:
        return std::make_unique<Memo>();
    case ObjectKind::Picture:
        return std::make_unique<Picture>();
    case ObjectKind::Line:
        return std::make_unique<LineObject>();
    case ObjectKind::Shape:
        return std::make_unique<Shape>();
    case ObjectKind::CheckBox:
        return std::make_unique<CheckBox>();
    }
    return std::make_unique<Memo>();
}

bool sameName(const QString &a, const QString &b)
{
    // Names are compared without case throughout, so "Memo1" and "memo1" name the same object or
    // band.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isHeaderKind(BandKind k)
{
    return k == BandKind::ReportTitle || k == BandKind::PageHeader || k == BandKind::Header || k == BandKind::GroupHeader;
}

} // namespace

std::unique_ptr<ReportObject> cloneObject(const ReportObject &o)
{
    // Copies by the type the node reports; any node type outside these five object kinds gives
    // nullptr.
    switch (o.type()) {
    case NodeType::Memo:
        return std::make_unique<Memo>(static_cast<const Memo &>(o));
    case NodeType::Picture:
        return std::make_unique<Picture>(static_cast<const Picture &>(o));
    case NodeType::Line:
        return std::make_unique<LineObject>(static_cast<const LineObject &>(o));
    case NodeType::Shape:
        return std::make_unique<Shape>(static_cast<const Shape &>(o));
    case NodeType::CheckBox:
        return std::make_unique<CheckBox>(static_cast<const CheckBox &>(o));
    default:
        return nullptr;
    }
}

DesignDocument::DesignDocument(Report &report, QObject *parent) : QObject(parent), m_report(report) {}

ReportPage *DesignDocument::page() const
{
    // The index is clamped again here, so a stale m_page still yields a page; the result is
    // nullptr only when the report has no pages.
    if (m_report.pages.empty())
        return nullptr;
    return m_report.pages.at(size_t(qBound(0, m_page, int(m_report.pages.size()) - 1))).get();
}

void DesignDocument::setPageIndex(int index)
{
    m_page = qBound(0, index, qMax(0, int(m_report.pages.size()) - 1));
    m_selection.clear();
    m_selectedBand.clear();
    emit selectionChanged();
    emit changed();
}

Band *DesignDocument::band(const QString &name) const
{
    // Searches every page, not just the current one; the first band with the name wins.
    for (const auto &p : m_report.pages)
        for (const auto &b : p->bands)
            if (sameName(b->name, name))
                return b.get();
    return nullptr;
}

ReportObject *DesignDocument::object(const QString &name) const
{
    Band *b = bandOf(name);
    if (!b)
        return nullptr;
    for (const auto &o : b->objects)
        if (sameName(o->name, name))
            return o.get();
    return nullptr;
}

Band *DesignDocument::bandOf(const QString &objectName) const
{
    for (const auto &p : m_report.pages)
        for (const auto &b : p->bands)
            for (const auto &o : b->objects)
                if (sameName(o->name, objectName))
                    return b.get();
    return nullptr;
}

double DesignDocument::snap(double v) const
{
    // Rounds to the nearest multiple of kGrid: with a grid of 4, 13 gives 12 (3.25 rounds to 3).
    return snapToGrid ? std::round(v / kGrid) * kGrid : v;
}

// ---- selection ----

void DesignDocument::select(const QStringList &objects)
{
    // Unknown names are dropped, and each kept name takes the object's own spelling. Selecting
    // objects clears the band selection, so at most one of the two is set.
    m_selection.clear();
    for (const QString &name : objects)
        if (ReportObject *o = object(name))
            m_selection << o->name;
    m_selectedBand.clear();
    emit selectionChanged();
}

void DesignDocument::selectBand(const QString &name)
{
    m_selection.clear();
    Band *b = band(name);
    m_selectedBand = b ? b->name : QString();
    emit selectionChanged();
}

void DesignDocument::toggle(const QString &name)
{
    ReportObject *o = object(name);
    if (!o)
        return;
    // Toggling an object ends any band selection; an unknown name changes nothing and emits
    // nothing.
    m_selectedBand.clear();
    if (m_selection.contains(o->name))
        m_selection.removeAll(o->name);
    else
        m_selection << o->name;
    emit selectionChanged();
}

void DesignDocument::selectAll()
{
    QStringList all;
    if (ReportPage *p = page())
        for (const auto &b : p->bands)
            for (const auto &o : b->objects)
                all << o->name;
    select(all);
}

// ---- undo ----

DesignDocument::Snapshot DesignDocument::snapshot() const
{
    // The selection and page are stored with the XML, so undo also brings back what was selected.
    return {reportToXml(m_report), m_selection, m_selectedBand, m_page};
}

void DesignDocument::restore(const Snapshot &s)
{
    reportFromXml(s.xml, m_report, QStringLiteral("Geri Al"));
    m_page = s.page;
    m_selection = s.selection;
    m_selectedBand = s.band;
    emit changed();
    emit selectionChanged();
}

void DesignDocument::edit(const std::function<void()> &apply)
{
    // This is the rollback point if apply throws and the undo step if it succeeds.
    Snapshot before = snapshot();
    try {
        apply();
    } catch (...) {
        // A refusal half-way must not leave half an edit behind.
        reportFromXml(before.xml, m_report, QStringLiteral("Geri Al"));
        m_selection = before.selection;
        m_selectedBand = before.band;
        // The error still reaches the caller; no signal is sent and the history is left untouched.
        throw;
    }
    if (reportToXml(m_report) == before.xml) {
        // Nothing changed (a value given again): no step to undo.
        emit selectionChanged();
        return;
    }
    // The state before the first change since loading or saving is the saved one.
    if (!m_dirty)
        m_saved = before.xml;
    // Only the newest kUndoSteps snapshots are kept, and the oldest is dropped first.
    m_undo.append(std::move(before));
    if (m_undo.size() > kUndoSteps)
        m_undo.removeFirst();
    m_redo.clear();
    m_dirty = true;
    emit changed();
    emit selectionChanged();
}

void DesignDocument::undo()
{
    if (m_undo.isEmpty())
        return;
    Snapshot now = snapshot();
    // When leaving an unchanged state, that state is recorded as saved, so isModified can tell
    // when a later undo or redo returns to it.
    if (!m_dirty)
        m_saved = now.xml;
    m_redo.append(std::move(now));
    restore(m_undo.takeLast());
    // Dirty is set even if undo lands on the saved state; isModified then compares XML and reports
    // false.
    m_dirty = true;
}

void DesignDocument::redo()
{
    if (m_redo.isEmpty())
        return;
    Snapshot now = snapshot();
    if (!m_dirty)
        m_saved = now.xml;
    m_undo.append(std::move(now));
    restore(m_redo.takeLast());
    m_dirty = true;
}

void DesignDocument::reset()
{
    m_undo.clear();
    m_redo.clear();
    m_page = 0;
    m_selection.clear();
    m_selectedBand.clear();
    markSaved();
    emit changed();
    emit selectionChanged();
}

void DesignDocument::makeNew(const PageSettings &settings)
{
    const ReportKind kind = m_report.kind;
    m_report.clear();
    m_report.kind = kind;
    if (kind == ReportKind::FR3) {
        m_report.dataPage = std::make_unique<DataPage>();
        m_report.dataPage->name = QStringLiteral("Data");
    }
    m_report.addPage(QStringLiteral("Page1"));
    m_page = 0;
    ReportPage *p = page();
    p->paper = settings.paper;
    p->widthMm = settings.widthMm;
    p->heightMm = settings.heightMm;
    p->landscape = settings.landscape;
    p->marginsMm = settings.marginsMm;
    reset();
}

bool DesignDocument::isModified() const
{
    // Dirty alone is not enough. After one edit from the saved state and one undo, the XML equals
    // m_saved, so the report reads as unmodified.
    return m_dirty && reportToXml(m_report) != m_saved;
}

void DesignDocument::markSaved()
{
    // m_saved is filled lazily by the next edit, undo or redo that starts from this state.
    m_saved.clear();
    m_dirty = false;
}

void DesignDocument::revertToSaved()
{
    if (!m_dirty)
        return;
    // Reverting reloads the saved XML and drops the selection, but leaves the undo and redo stacks
    // as they are.
    reportFromXml(m_saved, m_report, QStringLiteral("Geri Al"));
    m_saved.clear();
    m_dirty = false;
    m_selection.clear();
    m_selectedBand.clear();
    emit changed();
    emit selectionChanged();
}

// ---- edits ----

ReportObject *DesignDocument::insertObject(ObjectKind kind, const QString &bandName, const QPointF &at)
{
    ReportObject *made = nullptr;
    edit([&] {
        Band *b = band(bandName);
        if (!b)
            nvx::refuse(bandName + QStringLiteral(" bandı yok."));
        std::unique_ptr<ReportObject> o = newObject(kind);
        o->name = nextFreeName(m_report, kindPrefix(kind));
        // Only the top-left corner is snapped; the size is the kind's default.
        o->rect = QRectF(snap(at), defaultSize(kind));
        made = o.get();
        b->objects.push_back(std::move(o));
        m_selection = {made->name};
        m_selectedBand.clear();
    });
    return made;
}

Memo *DesignDocument::insertField(const QString &bandName, const QPointF &at, const QString &slot,
                                  const QString &field, double width)
{
    Memo *made = nullptr;
    edit([&] {
        Band *b = band(bandName);
        if (!b)
            nvx::refuse(bandName + QStringLiteral(" bandı yok."));
        auto m = std::make_unique<Memo>();
        m->name = nextFreeName(m_report, kindPrefix(ObjectKind::Memo));
        m->rect = QRectF(snap(at), QSizeF(width, defaultSize(ObjectKind::Memo).height()));
        // For example, slot "frDB" and field "Amount" give [frDB."Amount"].
        m->text = QStringLiteral("[%1.\"%2\"]").arg(slot, field);
        made = m.get();
        b->objects.push_back(std::move(m));
        m_selection = {made->name};
        m_selectedBand.clear();
    });
    return made;
}

// A new band goes after the band selected (or the band of the object selected); headers go
// before a data band selected, since bands belong to the data band they surround. Without a
// selection titles and page headers go first, the rest last.
Band *DesignDocument::insertBand(BandKind kind, const QString &slot, const QString &condition)
{
    Band *made = nullptr;
    edit([&] {
        ReportPage *p = page();
        if (!p)
            nvx::refuse(QStringLiteral("Raporda sayfa yok."));
        Band *anchor = targetBand();
        size_t at = p->bands.size();
        if (anchor) {
            for (size_t i = 0; i < p->bands.size(); ++i)
                if (p->bands[i].get() == anchor)
                    at = (isHeaderKind(kind) && anchor->isData()) ? i : i + 1;
        } else if (kind == BandKind::ReportTitle) {
            at = 0;
        } else if (kind == BandKind::PageHeader) {
            at = 0;
            // With nothing selected, a page header goes after any leading report titles; other
            // non-title kinds keep the end position.
            while (at < p->bands.size() && p->bands[at]->kind == BandKind::ReportTitle)
                ++at;
        }
        auto b = std::make_unique<Band>();
        b->name = nextFreeName(m_report, bandKindName(kind));
        b->kind = kind;
        b->height = kind == BandKind::MasterData || kind == BandKind::DetailData ? 20 : 24;
        b->repeat = kind == BandKind::Header;
        b->slot = slot;
        b->condition = condition;
        made = b.get();
        p->bands.insert(p->bands.begin() + qint64(at), std::move(b));
        m_selection.clear();
        // The new band becomes the selection, so the next insertBand anchors on it.
        m_selectedBand = made->name;
    });
    return made;
}

Band *DesignDocument::targetBand() const
{
    // A selected band takes precedence; otherwise the band holding the first selected object is
    // used.
    if (!m_selectedBand.isEmpty())
        return band(m_selectedBand);
    if (!m_selection.isEmpty())
        return bandOf(m_selection.first());
    return nullptr;
}

void DesignDocument::deleteSelection()
{
    // Returns before edit, so an empty selection adds no undo step.
    if (m_selection.isEmpty() && m_selectedBand.isEmpty())
        return;
    edit([&] {
        if (!m_selectedBand.isEmpty()) {
            // The selected band is removed from every page along with its objects; selected
            // objects are then removed from whichever band holds them.
            for (auto &p : m_report.pages)
                std::erase_if(p->bands, [&](const std::unique_ptr<Band> &b) { return sameName(b->name, m_selectedBand); });
        }
        for (const QString &name : std::as_const(m_selection))
            if (Band *b = bandOf(name))
                std::erase_if(b->objects, [&](const std::unique_ptr<ReportObject> &o) { return sameName(o->name, name); });
        m_selection.clear();
        m_selectedBand.clear();
    });
}

void DesignDocument::place(const QList<Placement> &placements)
{
    if (placements.isEmpty())
        return;
    edit([&] {
        for (const Placement &pl : placements) {
            Band *from = bandOf(pl.object);
            // An empty band name keeps the object in its band; a placement naming an unknown
            // object or band is skipped.
            Band *to = pl.band.isEmpty() ? from : band(pl.band);
            if (!from || !to)
                continue;
            auto it = std::find_if(from->objects.begin(), from->objects.end(),
                                   [&](const std::unique_ptr<ReportObject> &o) { return sameName(o->name, pl.object); });
            (*it)->rect = pl.rect;
            if (to != from) {
                std::unique_ptr<ReportObject> moved = std::move(*it);
                from->objects.erase(it);
                // A moved object goes to the end of its new band's list.
                to->objects.push_back(std::move(moved));
            }
        }
    });
}

void DesignDocument::setBandHeight(const QString &bandName, double height)
{
    edit([&] {
        if (Band *b = band(bandName))
            b->height = qMax(0.0, height);
    });
}

void DesignDocument::rename(const QString &oldName, const QString &newName)
{
    // The comparison is case-sensitive, so a rename that changes only case is still carried out.
    if (oldName == newName)
        return;
    ReportNode *node = m_report.findObject(oldName);
    if (!node)
        return;
    // checkName runs before any snapshot is taken.
    checkName(m_report, newName, node);
    edit([&] {
        ReportNode *n = m_report.findObject(oldName);
        n->name = newName;
        // Selection entries follow the rename, so the object or band stays selected.
        for (QString &s : m_selection)
            if (sameName(s, oldName))
                s = newName;
        if (sameName(m_selectedBand, oldName))
            m_selectedBand = newName;
    });
}

void DesignDocument::change(const std::function<void(Report &)> &apply)
{
    edit([&] { apply(m_report); });
}

void DesignDocument::setVariable(const QString &name, const QString &value)
{
    if (name.trimmed().isEmpty())
        nvx::refuse(QStringLiteral("Değişken adı boş olamaz."));
    // Setting a variable to the value it already has adds no step.
    if (m_report.hasVariable(name) && m_report.variable(name) == value)
        return;
    edit([&] { m_report.setVariable(name, value); });
}

void DesignDocument::renameVariable(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return;
    if (newName.trimmed().isEmpty())
        nvx::refuse(QStringLiteral("Değişken adı boş olamaz."));
    // Compared without case, so renaming "a" to "A" is allowed, but a name held by another
    // variable is refused.
    if (!sameName(oldName, newName) && m_report.hasVariable(newName))
        nvx::refuse(QStringLiteral("Bu ad kullanılıyor: ") + newName);
    edit([&] {
        for (ReportVariable &v : m_report.variables)
            if (sameName(v.name, oldName))
                v.name = newName;
    });
}

void DesignDocument::removeVariable(const QString &name)
{
    if (!m_report.hasVariable(name))
        return;
    edit([&] { m_report.variables.removeIf([&](const ReportVariable &v) { return sameName(v.name, name); }); });
}

PageSettings DesignDocument::pageSettings() const
{
    PageSettings s;
    if (ReportPage *p = page()) {
        s.paper = p->paper;
        s.widthMm = p->widthMm;
        s.heightMm = p->heightMm;
        s.landscape = p->landscape;
        s.marginsMm = p->marginsMm;
    }
    return s;
}

void DesignDocument::setPageSettings(const PageSettings &s)
{
    // Checked before edit, so an invalid size never reaches the history.
    if (s.widthMm <= 0 || s.heightMm <= 0)
        nvx::refuse(QStringLiteral("Kağıt boyutu geçersiz."));
    edit([&] {
        if (ReportPage *p = page()) {
            p->paper = s.paper;
            p->widthMm = s.widthMm;
            p->heightMm = s.heightMm;
            p->landscape = s.landscape;
            p->marginsMm = s.marginsMm;
        }
    });
}

// ---- clipboard ----

void DesignDocument::copy()
{
    if (m_selection.isEmpty())
        return;
    // The selected objects are copied into a separate one-page, one-band report of the same kind
    // and kept as XML, so later edits here do not change the clipboard.
    Report clip;
    clip.kind = m_report.kind;
    Band *into = clip.addPage(QStringLiteral("Clipboard"))->addBand(QStringLiteral("Clipboard"), BandKind::MasterData, 0);
    for (const QString &name : std::as_const(m_selection))
        if (ReportObject *o = object(name))
            into->objects.push_back(cloneObject(*o));
    clipboard().xml = reportToXml(clip);
    Band *source = bandOf(m_selection.first());
    // Only the first selected object's band is recorded; paste falls back to it as a target and
    // uses it to decide the offset.
    clipboard().band = source ? source->name : QString();
}

void DesignDocument::cut()
{
    // Copying adds no undo step, so the cut is one step: the deletion.
    copy();
    deleteSelection();
}

bool DesignDocument::canPaste() const
{
    return !clipboard().xml.isEmpty() && page() && !page()->bands.empty();
}

// Pasted objects take the next free names; in the band they came from they sit one grid step
// lower and to the right, so they do not hide the originals.
void DesignDocument::paste()
{
    if (!canPaste())
        return;
    Report clip;
    reportFromXml(clipboard().xml, clip, QStringLiteral("Pano"));
    edit([&] {
        // The target is tried in order: the selected band or the first selected object's band,
        // then the band the objects came from, then the first band of the current page.
        Band *target = targetBand();
        if (!target)
            target = band(clipboard().band);
        if (!target)
            target = page()->bands.front().get();
        const bool sameBand = sameName(target->name, clipboard().band);
        QStringList pasted;
        for (auto &o : clip.pages.front()->bands.front()->objects) {
            o->name = nextFreeName(m_report, kindPrefix(o->type()));
            if (sameBand)
                o->rect.translate(2 * kGrid, 2 * kGrid);
            pasted << o->name;
            target->objects.push_back(std::move(o));
        }
        m_selection = pasted;
        m_selectedBand.clear();
    });
}

} // namespace reports::design
