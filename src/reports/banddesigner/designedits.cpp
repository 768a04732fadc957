// DesignDocument: the named edits that add, remove, move and change what is in the design.
#include "reports/banddesigner/designdocument.h"

#include "platform/dialogs.h"
#include "reports/engine/reportxml.h"

namespace reports::design {

namespace {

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

bool isHeaderKind(BandKind k)
{
    return k == BandKind::ReportTitle || k == BandKind::PageHeader || k == BandKind::Header || k == BandKind::GroupHeader;
}

} // namespace

ReportObject *DesignDocument::insertObject(ObjectKind kind, const QString &bandName, const QPointF &at)
{
    ReportObject *made = nullptr;
    edit([&] {
        Band *b = band(bandName);
        if (!b)
            nvx::refuse(bandName + QStringLiteral(" bandı yok."));
        std::unique_ptr<ReportObject> o = newObject(kind);
        // Named inside the edit so the name sees everything in the report: with Memo1 to Memo3
        // present the new memo is Memo4.
        o->name = nextFreeName(m_report, kindPrefix(kind));
        // Only the position snaps to the grid; the default size is used as it is.
        o->rect = QRectF(snap(at), defaultSize(kind));
        made = o.get();
        b->objects.push_back(std::move(o));
        // The new object becomes the only selection; undoing the insert brings back the selection
        // from before it.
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
        // The width is taken as given, without snapping; the height is the memo default of 20.
        m->rect = QRectF(snap(at), QSizeF(width, defaultSize(ObjectKind::Memo).height()));
        // Slot frDB and field KODU give the text [frDB."KODU"].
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
        // The new band goes last unless a rule below moves it.
        size_t at = p->bands.size();
        if (anchor) {
            // With Title at 0, MasterData at 1 and Footer at 2 and MasterData as anchor, a
            // GroupHeader goes to 1, before the data band, and a Footer to 2, right after it.
            for (size_t i = 0; i < p->bands.size(); ++i)
                if (p->bands[i].get() == anchor)
                    at = (isHeaderKind(kind) && anchor->isData()) ? i : i + 1;
        } else if (kind == BandKind::ReportTitle) {
            at = 0;
        } else if (kind == BandKind::PageHeader) {
            at = 0;
            // Page headers go after every leading report title: with two titles at 0 and 1 the
            // page header goes to 2.
            while (at < p->bands.size() && p->bands[at]->kind == BandKind::ReportTitle)
                ++at;
        }
        auto b = std::make_unique<Band>();
        // Bands are named from the same pool as objects and pages, so a band name never clashes
        // with an object name.
        b->name = nextFreeName(m_report, bandKindName(kind));
        b->kind = kind;
        // Data bands start 20 high, every other kind 24; only a Header band repeats.
        b->height = kind == BandKind::MasterData || kind == BandKind::DetailData ? 20 : 24;
        b->repeat = kind == BandKind::Header;
        b->slot = slot;
        b->condition = condition;
        made = b.get();
        p->bands.insert(p->bands.begin() + qint64(at), std::move(b));
        m_selection.clear();
        m_selectedBand = made->name;
    });
    return made;
}

Band *DesignDocument::targetBand() const
{
    // A selected band wins over selected objects; with several objects selected the first one's
    // band is used.
    if (!m_selectedBand.isEmpty())
        return band(m_selectedBand);
    if (!m_selection.isEmpty())
        return bandOf(m_selection.first());
    return nullptr;
}

void DesignDocument::deleteSelection()
{
    // Returning early avoids a snapshot for an edit that would change nothing.
    if (m_selection.isEmpty() && m_selectedBand.isEmpty())
        return;
    edit([&] {
        if (!m_selectedBand.isEmpty()) {
            // Removing a band removes its objects with it, on every page holding a band of that
            // name.
            for (auto &p : m_report.pages)
                std::erase_if(p->bands, [&](const std::unique_ptr<Band> &b) { return sameName(b->name, m_selectedBand); });
        }
        // Names whose objects went with a deleted band are simply not found here.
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
            Band *to = pl.band.isEmpty() ? from : band(pl.band);
            // An entry with an unknown object or target band is skipped rather than refused, so
            // the remaining placements still apply.
            if (!from || !to)
                continue;
            auto it = std::find_if(from->objects.begin(), from->objects.end(),
                                   [&](const std::unique_ptr<ReportObject> &o) { return sameName(o->name, pl.object); });
            (*it)->rect = pl.rect;
            if (to != from) {
                std::unique_ptr<ReportObject> moved = std::move(*it);
                from->objects.erase(it);
                // A moved object goes to the end of the target band's list, so it is painted after
                // the objects already there.
                to->objects.push_back(std::move(moved));
            }
        }
    });
}

void DesignDocument::setBandHeight(const QString &bandName, double height)
{
    edit([&] {
        // An unknown band is ignored and a negative height becomes 0; either way edit() records no
        // step if nothing changed.
        if (Band *b = band(bandName))
            b->height = qMax(0.0, height);
    });
}

void DesignDocument::rename(const QString &oldName, const QString &newName)
{
    // The test is exact, so a change of case alone goes ahead; checkName allows it because the
    // node found under the new name is the node itself.
    if (oldName == newName)
        return;
    ReportNode *node = m_report.findObject(oldName);
    if (!node)
        return;
    // Checked before edit(), so a refused name takes no snapshot and leaves the selection alone.
    checkName(m_report, newName, node);
    edit([&] {
        ReportNode *n = m_report.findObject(oldName);
        n->name = newName;
        // The selection and the selected band follow the new name so they still resolve after the
        // rename.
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
    // A name of spaces alone is refused too, before any snapshot is taken.
    if (name.trimmed().isEmpty())
        nvx::refuse(QStringLiteral("Değişken adı boş olamaz."));
    // Giving a variable the value it already has returns without taking a snapshot.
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
    // A change of case alone is allowed even though hasVariable(newName) then finds the variable
    // being renamed.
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
    const ReportPage *p = page();
    // With no page the defaults are used: A4 portrait with 10 mm margins.
    return p ? PageSettings::of(*p) : PageSettings();
}

void DesignDocument::setPageSettings(const PageSettings &s)
{
    // Only the size is checked here; the paper name and the margins go through unchecked.
    if (s.widthMm <= 0 || s.heightMm <= 0)
        nvx::refuse(QStringLiteral("Kağıt boyutu geçersiz."));
    edit([&] {
        // The settings go to the page on screen alone; other pages keep theirs.
        if (ReportPage *p = page())
            s.applyTo(*p);
    });
}

} // namespace reports::design
