/*
 * Turns each bracketed slot of a detail line into a DetailSlot. The kind comes from the markers at
 * index 2 and 3, and scale markers are taken out. The prefix at index 1 then sets alignment,
 * totals and decimals, and a field slot's name is read from what is left. parseDetailSlots walks
 * the line with findSlot and numbers the columns from the left.
 */
#include "core/textreport/template/detailslot.h"

#include "core/textreport/template/slotscan.h"

namespace core {

namespace {

// Returns a null QChar for the last index and beyond, so a slot's closing bracket never matches a
// marker and a slot too short to hold one reads as a plain field.
QChar at(const QString &s, int i)
{
    // The closing bracket is not part of the markers.
    return i < s.size() - 1 ? s.at(i) : QChar();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int twoDigits(const QString &s, int i)
{
    bool ok = false;
    const int v = s.mid(i, 2).toInt(&ok);
    return ok ? v : 0;
}

// For "~" and "|" a digit right after the prefix sets the decimals, so "[~3Tutar]" gives right
// alignment, a total and 3 decimals. The markers are then blanked so that slotName does not read
// them as part of the name.
void readPrefix(DetailSlot &d, QString &s)
{
    const QChar c1 = at(s, 1), c2 = at(s, 2);
    bool blankDigit = false;
    if (c1 == u'^') {
        d.groupKey = true;
    } else if (c1 == u'_') {
        d.subKey = true;
    } else if (c1 == u'+') {
        d.align = Align::Right;
        d.total = true;
    } else if (c1 == u'~') {
        d.align = Align::Right;
        d.total = true;
        blankDigit = isDigit(c2);
        d.decimals = blankDigit ? c2.digitValue() : 0;
    } else if (c1 == u'$' || c1 == kEuroChar) {
        d.align = Align::Right;
        d.total = true;
        d.decimals = 2;
    } else if (c1 == u'|') {
        d.align = Align::Right;
        blankDigit = isDigit(c2);
        d.decimals = blankDigit ? c2.digitValue() : 0;
    } else if (c1 == u'>') {
        d.align = Align::Right;
    } else if (c1 == u':') {
        d.align = Align::Centre;
    } else {
        return;
    }
    s[1] = u' ';
    if (blankDigit)
        s[2] = u' ';
}

DetailSlot parseSlot(const QString &text)
{
    DetailSlot d;
    d.text = text;
    d.width = int(text.size());
    const QChar c2 = at(text, 2), c3 = at(text, 3);
    // Layouts by index: "[ #...]" is a row number; "[ &&aa bb]" reads columns at 4 and 7; "[
    // &aa+bb]" reads opA at 3, the operator at 5 and opB at 6, so "[ &01+02]" gives 1, '+' and 2.
    // Digits that do not parse give 0.
    if (c2 == u'#') {
        d.kind = DetailSlot::Kind::RowNumber;
    } else if (c2 == u'&' && c3 == u'&') {
        d.kind = DetailSlot::Kind::RunningDiff;
        d.opA = twoDigits(text, 4);
        d.opB = twoDigits(text, 7);
    } else if (c2 == u'&') {
        d.kind = DetailSlot::Kind::Operation;
        d.opA = twoDigits(text, 3);
        d.op = at(text, 5);
        d.opB = twoDigits(text, 6);
    }
    if (d.kind == DetailSlot::Kind::Operation || d.kind == DetailSlot::Kind::RunningDiff)
        d.balance = text.contains(QLatin1String("BA"));
    QString s = text;
    s[0] = u' ';
    s[s.size() - 1] = u' ';
    takeScaleMarkers(s, &d.mul, &d.div);
    readPrefix(d, s);
    if (d.kind == DetailSlot::Kind::Field)
        d.name = slotName(s);
    return d;
}

} // namespace

QList<DetailSlot> parseDetailSlots(const QString &line)
{
    QList<DetailSlot> result;
    for (SlotSpan s = findSlot(line, 0); s.valid(); s = findSlot(line, s.start + s.width)) {
        DetailSlot d = parseSlot(line.mid(s.start, s.width));
        d.start = s.start;
        // Only the first kMaxColumns slots get a column; the 201st and later get 0 and so take
        // part in no totals.
        d.column = result.size() < kMaxColumns ? int(result.size()) + 1 : 0;
        result.append(d);
    }
    return result;
}

} // namespace core
