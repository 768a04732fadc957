/*
 * Keeps the page on screen, the selection and the undo history for a report held by reference.
 * Every change goes through edit(), which serializes the whole report to XML before running it and
 * pushes that XML, with the selection, selected band and page index, onto the undo stack; undo and
 * redo swap the current snapshot with the top of the other stack. m_dirty and m_saved track the
 * saved state: the XML as of the last load or save is captured only when the first change after
 * that point happens. Bands and objects are looked up by case-insensitive name across every page.
 */
#include "reports/banddesigner/designdocument.h"

#include "reports/engine/reportxml.h"

#include <cmath>

namespace reports::design {

// A throwaway page lets the engine's own paper table judge the name; this object is written only
// after that page accepts it.
bool PageSettings::setPaper(const QString &name)
{
    ReportPage probe;
    if (!probe.setPaper(name))
        return false;
    paper = probe.paper;
    widthMm = probe.widthMm;
    heightMm = probe.heightMm;
    return true;
}

// of() and applyTo() copy the same five fields in opposite directions, so a field added to one
// must be added to the other.
PageSettings PageSettings::of(const ReportPage &page)
{
    PageSettings s;
    s.paper = page.paper;
    s.widthMm = page.widthMm;
    s.heightMm = page.heightMm;
    s.landscape = page.landscape;
    s.marginsMm = page.marginsMm;
    return s;
}

void PageSettings::applyTo(ReportPage &page) const
{
    page.paper = paper;
    page.widthMm = widthMm;
    page.heightMm = heightMm;
    page.landscape = landscape;
    page.marginsMm = marginsMm;
}

DesignDocument::DesignDocument(Report &report, QObject *parent) : QObject(parent), m_report(report) {}

ReportPage *DesignDocument::page() const
{
    if (m_report.pages.empty())
        return nullptr;
    // The stored index is clamped on read, so an index left past the end after pages were removed
    // still yields the last page.
    return m_report.pages.at(size_t(qBound(0, m_page, int(m_report.pages.size()) - 1))).get();
}

void DesignDocument::setPageIndex(int index)
{
    // qMax keeps the upper bound at 0 for a report with no pages, so qBound never gets a maximum
    // below its minimum.
    m_page = qBound(0, index, qMax(0, int(m_report.pages.size()) - 1));
    m_selection.clear();
    m_selectedBand.clear();
    emit selectionChanged();
    emit changed();
}

Band *DesignDocument::band(const QString &name) const
{
    // Searches every page, not only the one on screen; the first band whose name matches
    // regardless of case wins.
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
    return snapToGrid ? std::round(v / kGrid) * kGrid : v;
}

// ---- selection ----

void DesignDocument::select(const QStringList &objects)
{
    // Names that resolve to no object are dropped, and each kept name takes the object's own
    // spelling: "memo1" given for Memo1 is stored as Memo1.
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
    // An unknown band name clears the band selection rather than keeping an old one.
    m_selectedBand = b ? b->name : QString();
    emit selectionChanged();
}

void DesignDocument::toggle(const QString &name)
{
    ReportObject *o = object(name);
    if (!o)
        return;
    m_selectedBand.clear();
    if (m_selection.contains(o->name))
        m_selection.removeAll(o->name);
    else
        m_selection << o->name;
    emit selectionChanged();
}

void DesignDocument::selectAll()
{
    // Only objects on the page on screen are gathered.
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
    // The whole report is serialized on every snapshot, so each undo step costs a full copy of the
    // report, for at most kUndoSteps steps.
    return {reportToXml(m_report), m_selection, m_selectedBand, m_page};
}

void DesignDocument::restore(const Snapshot &s)
{
    reportFromXml(s.xml, m_report, QStringLiteral("Geri Al"));
    // The page index comes back unclamped; page() clamps it when read.
    m_page = s.page;
    m_selection = s.selection;
    m_selectedBand = s.band;
    emit changed();
    emit selectionChanged();
}

void DesignDocument::edit(const std::function<void()> &apply)
{
    Snapshot before = snapshot();
    try {
        apply();
    } catch (...) {
        // A refusal half-way must not leave half an edit behind.
        reportFromXml(before.xml, m_report, QStringLiteral("Geri Al"));
        m_selection = before.selection;
        m_selectedBand = before.band;
        throw;
    }
    // Comparing the serialized report spots an edit that changed nothing; the selection may still
    // have changed, so selectionChanged is still sent.
    if (reportToXml(m_report) == before.xml) {
        // Nothing changed (a value given again): no step to undo.
        emit selectionChanged();
        return;
    }
    // The state before the first change since loading or saving is the saved one.
    if (!m_dirty)
        m_saved = before.xml;
    m_undo.append(std::move(before));
    if (m_undo.size() > kUndoSteps)
        m_undo.removeFirst();
    // A new edit starts a new branch of history, so the steps that could be redone no longer
    // apply.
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
    // Same capture as in edit(): undoing the first step after a save records the saved state, so a
    // redo back to it compares equal and isModified() says false.
    if (!m_dirty)
        m_saved = now.xml;
    m_redo.append(std::move(now));
    restore(m_undo.takeLast());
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
    // The engine kind survives clear(); an FR3 report also gets its data page back.
    const ReportKind kind = m_report.kind;
    m_report.clear();
    m_report.kind = kind;
    if (kind == ReportKind::FR3) {
        m_report.dataPage = std::make_unique<DataPage>();
        m_report.dataPage->name = QStringLiteral("Data");
    }
    m_report.addPage(QStringLiteral("Page1"));
    m_page = 0;
    // A page was just added, so page() is not null here.
    settings.applyTo(*page());
    reset();
}

bool DesignDocument::isModified() const
{
    // Both tests are needed: while m_dirty is false, m_saved holds nothing to compare with.
    return m_dirty && reportToXml(m_report) != m_saved;
}

void DesignDocument::markSaved()
{
    m_saved.clear();
    m_dirty = false;
}

void DesignDocument::revertToSaved()
{
    // When not dirty the report already is the saved state and m_saved is empty.
    if (!m_dirty)
        return;
    reportFromXml(m_saved, m_report, QStringLiteral("Geri Al"));
    m_saved.clear();
    m_dirty = false;
    m_selection.clear();
    m_selectedBand.clear();
    emit changed();
    emit selectionChanged();
}

} // namespace reports::design
