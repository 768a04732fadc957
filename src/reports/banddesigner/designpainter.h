#pragma once
// How the designer draws a design: objects as designed (memo texts as written, with their
// expressions), bands with their caption strips. The report itself is drawn by the engine's
// painter; this is the design-time picture only.
#include "reports/engine/reportmodel.h"

class QPainter;

namespace reports::design {

// Caption strip above each band, in report pixels.
constexpr double kStripHeight = 16;

// The strip's text: name, kind, and the slot or the group condition.
QString bandCaption(const Band &band);

// Draws the object into r (report pixels under the painter's transform).
void paintDesignObject(QPainter &painter, const ReportObject &object, const QRectF &r);
void paintBandStrip(QPainter &painter, const Band &band, const QRectF &strip, bool selected);
// The part of a band's body given; the grid's dots keep to the band's own origin.
void paintBandBody(QPainter &painter, const QRectF &part, bool grid, const QPointF &origin);

} // namespace reports::design
