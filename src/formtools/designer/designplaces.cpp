/*
 * Computes where the design windows go using plain rectangle arithmetic. bestPlace tries eight
 * candidate positions, clamps each into the screen area, and scores it by how much it covers the
 * form plus a heavily weighted overlap with windows already placed. placeDesignWindows places the
 * tool window first, then the inspector against it. The script window gets the largest free region
 * those two leave, which largestFreeRect finds by splitting the area around each obstacle.
 */
#include "formtools/designer/designplaces.h"

#include <algorithm>
#include <limits>

namespace formtools {

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    // The product is taken in 64 bits, so large rectangles cannot overflow an int.
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

QRect clampedInto(QRect r, const QRect &area)
{
    // The size is bounded first so the clamp range is never inverted. In an area 0 to 1919 wide, a
    // width of 300 keeps left between 0 and 1620.
    r.setSize(r.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

// Covering a placed window weighs far more than covering the form.
QRect bestPlace(const QSize &size, const QRect &area, const QRect &form, const QList<QRect> &placed)
{
    const int w = size.width();
    const int h = size.height();
    const QList<QPoint> candidates = {
        {form.right() + 1, form.top()}, {form.left() - w, form.top()},      // right, left of the form
        {form.left(), form.top() - h},  {form.left(), form.bottom() + 1},   // above, below it
        {area.right() + 1 - w, area.top()}, {area.left(), area.top()},      // the corners
        {area.right() + 1 - w, area.bottom() + 1 - h}, {area.left(), area.bottom() + 1 - h},
    };
    QRect best;
    // The strict comparison keeps the earlier candidate on a tie, so the place right of the form
    // wins among equal costs.
    qint64 bestCost = std::numeric_limits<qint64>::max();
    for (const QPoint &at : candidates) {
        const QRect r = clampedInto(QRect(at, size), area);
        qint64 cost = overlap(r, form);
        for (const QRect &p : placed)
            cost += overlap(r, p) * 1000;
        if (cost < bestCost) {
            bestCost = cost;
            best = r;
        }
    }
    return best;
}

} // namespace

QRect largestFreeRect(const QRect &area, const QList<QRect> &obstacles, const QSize &minimum)
{
    // Each obstacle splits every region it meets into up to four overlapping strips. For an area
    // (0,0,100,100) and an obstacle (40,0,20,100), this gives left and right strips 40 wide, while
    // the above and below strips come out inverted and are dropped.
    QList<QRect> regions = {area};
    for (const QRect &o : obstacles) {
        QList<QRect> next;
        for (const QRect &r : std::as_const(regions)) {
            if (!r.intersects(o)) {
                next << r;
                continue;
            }
            // What of r lies left of, right of, above and below the obstacle.
            next << QRect(QPoint(r.left(), r.top()), QPoint(o.left() - 1, r.bottom()))
                 << QRect(QPoint(o.right() + 1, r.top()), QPoint(r.right(), r.bottom()))
                 << QRect(QPoint(r.left(), r.top()), QPoint(r.right(), o.top() - 1))
                 << QRect(QPoint(r.left(), o.bottom() + 1), QPoint(r.right(), r.bottom()));
        }
        // Strips that come out inverted or empty are dropped before the next obstacle.
        next.removeIf([](const QRect &r) { return !r.isValid() || r.isEmpty(); });
        regions = next;
    }
    QRect best;
    // best starts as a null rectangle with area 0, so any region holding the minimum beats it.
    // When no region qualifies, the null rectangle is returned, and its isEmpty is true.
    for (const QRect &r : std::as_const(regions))
        if (r.width() >= minimum.width() && r.height() >= minimum.height()
            && qint64(r.width()) * r.height() > qint64(best.width()) * best.height())
            best = r;
    return best;
}

DesignPlaces placeDesignWindows(const QRect &area, const QRect &form, const QSize &tool, const QSize &inspector,
                                const QSize &script, const QSize &scriptMinimum)
{
    DesignPlaces places;
    places.tool = bestPlace(tool, area, form, {});
    places.inspector = bestPlace(inspector, area, form, {places.tool});
    const QRect free = largestFreeRect(area, {places.tool, places.inspector}, scriptMinimum);
    if (free.isEmpty()) // no room of its own: over the others, but on the screen
        places.script = clampedInto(QRect(area.topLeft(), script), area);
    else
        places.script = QRect(free.topLeft(), script.boundedTo(free.size()));
    return places;
}

} // namespace formtools
