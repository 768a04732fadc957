#pragma once
// Where the windows of design mode go: side by side within the screen, beside the designed form
// as far as the screen leaves room, none covering another.
#include <QList>
#include <QRect>

namespace formtools {

struct DesignPlaces {
    QRect tool;
    QRect inspector;
    QRect script;
};

// The tool window first, then the inspector, each at the place beside the form (right, left,
// above, below) or in a corner of the area that covers no window already placed and as little of
// the form as can be; the script window takes the largest part of the area the other two leave
// that holds its minimum, at most its own size. Every rectangle is a frame within the area.
DesignPlaces placeDesignWindows(const QRect &area, const QRect &form, const QSize &tool, const QSize &inspector,
                                const QSize &script, const QSize &scriptMinimum = QSize());

// The largest rectangle of the area that meets none of the obstacles and holds the minimum;
// empty when there is none.
QRect largestFreeRect(const QRect &area, const QList<QRect> &obstacles, const QSize &minimum = QSize());

} // namespace formtools
