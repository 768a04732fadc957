/*
 * Scans a text template line by line, stopping after the line holding nine ">", and builds a
 * TemplateScan from it. Lines with report, list or analysis words give the title. Lines holding
 * both braces give the columns, with the line two above supplying captions. Each slot that
 * core::findSlot finds between the first "{" and "}" becomes an AlanR: markers right after its
 * opening character set alignment, number format and totals, the rest becomes a field name, and
 * ".nn" names are looked up by position in the field list. ParseColumnSlots clears the columns and
 * group field each time, so the last detail line read decides them.
 */
#include "reports/converter/templatecolumns.h"

#include "core/textreport/template/slotscan.h"
#include "core/textreport/template/slottext.h"
#include "platform/text/formats.h"

namespace reports {

namespace {

const QString kEndOfScan = QStringLiteral(">>>>>>>>>");

bool isDetailLine(const QString &line)
{
    // A detail line needs both braces somewhere in it; their order is checked only later, in
    // ParseColumnSlots.
    return line.contains(u'{') && line.contains(u'}');
}

bool containsAny(const QString &text, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *w : words)
        if (text.contains(QStringView(w)))
            return true;
    return false;
}

bool isTitleLine(const QString &upper)
{
    // Matches the title words written plainly or with spaces between their letters; the lists are
    // upper-case, so callers pass the upper-cased line.
    return containsAny(upper, {u"LİSTESİ", u"R A P O R U", u"RAPORU", u"L İ S T E S İ", u"L I S T", u"LIST",
                               u"R E P O R T", u"REPORT"});
}

bool isAnalysisLine(const QString &upper)
{
    return containsAny(upper, {u"A N A L İ Z İ", u"ANALİZİ"}) || containsAny(upper, {u"A N A L Y ", u"ANALY"});
}

// Out-of-range positions give a null QChar, so marker checks on a short slot simply fail instead
// of reading past the end.
QChar charAt(const QString &s, qsizetype i)
{
    return i >= 0 && i < s.size() ? s.at(i) : QChar();
}

// The word of the caption line standing at the slot's "[" up to its "]".
QString captionAt(const QString &caption, qsizetype open, qsizetype close)
{
    // A caption line shorter than the slot's start gives no caption. Otherwise the scan walks back
    // to the first space and cuts at the "]". For caption "Unit Price" and a slot at 6..9, start
    // walks back to 5 and the result is "Price".
    if (open >= caption.size())
        return QString();
    qsizetype start = open;
    while (start > 0 && caption.at(start - 1) != u' ')
        --start;
    return caption.mid(start, close - start + 1).trimmed();
}

// c1 and c2 are the slot's second and third characters. "[~3Total]" gives right alignment,
// "###,###.###" and a total; "[|x]" gives right alignment and two decimals with no total; "[>x]"
// gives right alignment and "###,###"; any other c1 gives left alignment, no format and no total.
void readMarkers(QChar c1, QChar c2, AlanR &col)
{
    const bool right = c1 == u'$' || c1 == u'+' || c1 == u'>' || c1 == u'|' || c1 == u'~' || c1 == core::kEuroChar;
    col.align = right ? HAlign::Right : HAlign::Left;
    if (c1 == u'+' || c1 == u'>' || c1 == u'|' || c1 == u'~')
        col.format = QStringLiteral("###,###");
    if (c1 == u'~' || c1 == u'|') {
        if (c2 == u'1')
            col.format = QStringLiteral("###,###.#");
        else if (c2 == u'3')
            col.format = QStringLiteral("###,###.###");
        else if (c2 == u'4')
            col.format = QStringLiteral("###,###.####");
        else
            col.format = QStringLiteral("###,###.##");
    }
    if (c1 == u'$' || c1 == core::kEuroChar)
        col.format = QStringLiteral("###,###.##");
    col.total = c1 == u'$' || c1 == u'+' || c1 == u'~';
}

// The slot with its markers taken away.
QString cleanName(QString s)
{
    const QChar c1 = charAt(s, 1);
    // The digit after ~ or | was already read by readMarkers as the decimal count, so it is
    // dropped before the name is kept.
    if ((c1 == u'~' || c1 == u'|') && charAt(s, 2).isDigit())
        s.remove(2, 1);
    // Underscores in either of the first two places go one at a time, so "[__x]" loses index 1
    // twice and becomes "[x]".
    while (charAt(s, 0) == u'_' || charAt(s, 1) == u'_')
        s.remove(charAt(s, 0) == u'_' ? 0 : 1, 1);
    s.remove(u'$');
    s.remove(core::kEuroChar);
    // A leading ":" centres the column in the text output; only a ":" further on takes the
    // character after it with it.
    if (charAt(s, 1) == u':')
        s.remove(1, 1);
    // The search restarts at p after each removal, so "[a:bc]" becomes "[ac]".
    for (qsizetype p = s.indexOf(u':'); p >= 0; p = s.indexOf(u':', p))
        s.remove(p, 2);
    // The remaining marker characters, spaces and brackets go last, so "[~3Total]" ends as
    // "Total".
    for (const char16_t c : {u'>', u'~', u'|', u'^', u'+', u' ', u'[', u']'})
        s.remove(QChar(c));
    return s;
}

// ".nn": the field at that zero-based position of frDB's dataset, or nothing.
QString resolveName(const QString &name, const QList<TemplateField> &fields)
{
    if (!name.startsWith(u'.'))
        return name;
    bool ok = false;
    // ".03" reads index 3. A name such as ".x" fails to parse and falls back to index 0, the first
    // field. An index past the list gives an empty field.
    int index = name.mid(1, 2).toInt(&ok);
    if (!ok)
        index = 0;
    return index >= 0 && index < fields.size() ? fields.at(index).name : QString();
}

// Puts the name over the slot in the line, so the columns of later slots stay where they were.
void overwriteSlot(QString &line, qsizetype start, int width, const QString &name)
{
    // A short line is padded first so replace() has the whole slot to cover. The name is padded or
    // cut to exactly the width, so the line's length stays the same.
    if (line.size() < start + width)
        line = line.leftJustified(start + width, u' ');
    line.replace(start, width, name.leftJustified(width, u' ', true));
}

} // namespace

void ParseColumnSlots(const QString &detailLine, const QString &captionLine, const QList<TemplateField> &fields,
                      TemplateScan &scan)
{
    // Both outputs start empty, so a line with misplaced braces or no slots leaves no columns and
    // no group.
    scan.groupField.clear();
    scan.columns.clear();
    // Only the first "{" and the first "}" count, and the caption line is cut at the same offsets
    // so that positions in the two copies match.
    const qsizetype open = detailLine.indexOf(u'{');
    const qsizetype close = detailLine.indexOf(u'}');
    if (open < 0 || close < open)
        return;
    QString detail = detailLine.mid(open, close - open + 1);
    QString caption = captionLine.mid(open, close - open + 1);
    // Each search restarts just past the previous slot; once kMaxTemplateColumns columns are read,
    // further slots are ignored.
    for (core::SlotSpan span = core::findSlot(detail, 0); span.valid() && scan.columns.size() < kMaxTemplateColumns;
         span = core::findSlot(detail, span.start + span.width)) {
        const QString slot = detail.mid(span.start, span.width);
        AlanR col;
        col.caption = captionAt(caption, span.start, span.start + span.width - 1);
        readMarkers(charAt(slot, 1), charAt(slot, 2), col);
        col.width = int(span.width);
        const QString name = cleanName(slot);
        col.field = resolveName(name, fields);
        // A "^" marker makes this column's field the group field; if several slots have one, the
        // last wins.
        if (charAt(slot, 1) == u'^')
            scan.groupField = col.field;
        overwriteSlot(detail, span.start, col.width, name);
        overwriteSlot(caption, span.start, col.width, name);
        scan.columns.append(col);
    }
}

TemplateScan ScanTemplate(const QStringList &lines, const QList<TemplateField> &fields)
{
    TemplateScan scan;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const bool detail = isDetailLine(line);
        const QString upper = nvx::turkishUpper(line);
        if ((!detail && isTitleLine(upper)) || isAnalysisLine(upper))
            scan.title = line.trimmed();
        if (detail)
            ParseColumnSlots(line, i >= 2 ? lines.at(i - 2) : QString(), fields, scan);
        // Tested after the line is handled, so the marker line itself can still give a title or
        // columns.
        if (line.contains(kEndOfScan))
            break;
    }
    return scan;
}

} // namespace reports
