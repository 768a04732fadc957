// DesignDocument: cut, copy and paste.
#include "reports/banddesigner/designdocument.h"

#include "reports/engine/reportxml.h"

namespace reports::design {

namespace {

// Cut or copied objects, shared by every designer of the program: a report of one band.
struct Clipboard {
    QByteArray xml;
    QString band; // where they came from
};

Clipboard &clipboard()
{
    static Clipboard c;
    return c;
}

} // namespace

std::unique_ptr<ReportObject> cloneObject(const ReportObject &o)
{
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

void DesignDocument::copy()
{
    if (m_selection.isEmpty())
        return;
    Report clip;
    clip.kind = m_report.kind;
    Band *into = clip.addPage(QStringLiteral("Clipboard"))->addBand(QStringLiteral("Clipboard"), BandKind::MasterData, 0);
    for (const QString &name : std::as_const(m_selection))
        if (ReportObject *o = object(name))
            into->objects.push_back(cloneObject(*o));
    clipboard().xml = reportToXml(clip);
    Band *source = bandOf(m_selection.first());
    clipboard().band = source ? source->name : QString();
}

void DesignDocument::cut()
{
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
