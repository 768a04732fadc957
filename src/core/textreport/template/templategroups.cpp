/*
 * Writes the group and sub-group blocks and the closing totals of a detail expansion.
 * TemplateGroups answers DetailExpansion's calls: groupKeyFilled when a record's group key text is
 * ready, recordFilled after a record, and closing at the end; each writes through insertLine and
 * restarts the running totals of the block it closed. totalsLine rebuilds the detail line with
 * every total slot replaced by the sum at the requested level, read from the expansion's
 * ColumnTotals. Sub and group figures leave out what the current record has already added, because
 * that record belongs to the next block.
 */
#include "core/textreport/template/templategroups.h"

#include "core/textreport/template/detailexpansion.h"
#include "core/textreport/template/recordsource.h"
#include "core/textreport/template/slotscan.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/text/formats.h"

#include <cmath>

namespace core {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isTotalCell(const DetailSlot &s)
{
    const QChar p = s.prefix();
    // Slots starting with $, +, ~ or the euro sign carry totals; all other slots are blanked in
    // totals lines.
    return p == u'$' || p == u'+' || p == u'~' || p == kEuroChar;
}

int totalDecimals(const DetailSlot &s, bool lastNumericCurrency)
{
    const QChar p = s.prefix();
    if (p == u'~') {
        // For '~' the third character of the slot text sets the decimals when the text is longer
        // than three characters: a digit 3 there gives three, anything else gives two.
        const QChar d = s.text.size() > 3 ? s.text.at(2) : QChar();
        return isDigit(d) ? d.digitValue() : 2;
    }
    // Money prefixes, balance slots and a last numeric field shown as currency give two decimals;
    // a plain '+' gives none.
    if (p == u'$' || p == kEuroChar || s.balance || lastNumericCurrency)
        return 2;
    return 0;
}

QString balanceSuffix(double v)
{
    if (v > 0)
        return QStringLiteral(" (B)");
    if (v < 0)
        return QStringLiteral(" (A)");
    return QStringLiteral(" (-)");
}

double totalOf(const ColumnTotals &c, TotalLevel level)
{
    switch (level) {
    case TotalLevel::Sub:
        // The block is written after the record that opens the next block has been added, so
        // taking out that record's share leaves the block's own total.
        return c.sub - c.recSub;
    case TotalLevel::Group:
        return c.group - c.recGroup;
    case TotalLevel::Grand:
        break;
    }
    return c.grand;
}

QString totalCell(const DetailSlot &s, const ColumnTotals &c, TotalLevel level, bool lastCurrency)
{
    double v = totalOf(c, level);
    // Group totals are nudged so that halves summed from binary fractions round up.
    const double shown = scaled(level == TotalLevel::Grand ? v : v + 1E-11, s.mul, s.div);
    QString text = formatSlotNumber(shown, totalDecimals(s, lastCurrency));
    // Sub lines get no suffix; on group and grand lines it follows the sign of the unscaled total,
    // zero included.
    if (s.balance && level != TotalLevel::Sub)
        text += balanceSuffix(v);
    return placeInSlot(text, s.width, Align::Right);
}

QString withCountLabel(const QString &line, const QString &label)
{
    // The line's first twelve characters give way to the label; both labels are twelve wide up to
    // 9999 records, for example "   Adet:%4d" is 8 + 4.
    return label + line.mid(12);
}

bool upperNameHas(const DetailExpansion &e, const char *part)
{
    return nvx::asciiUpper(e.templateName()).contains(QLatin1String(part));
}

// After a block the running totals of that level restart from what the current record added.
void restartSub(DetailExpansion &e)
{
    for (ColumnTotals &c : e.columns())
        c.sub = c.recSub;
    e.subRecords = 0;
}

void restartGroup(DetailExpansion &e)
{
    for (ColumnTotals &c : e.columns())
        c.group = c.recGroup;
    e.groupRecords = 0;
}

void writeSubClosing(DetailExpansion &e)
{
    // No sub-group has been opened yet, so there is nothing to close.
    if (e.previousSubKey.isEmpty())
        return;
    const int w = e.width();
    // Width 40: two blanks and 35 dots, cut to 37, then a leading blank and a final dot give 39
    // characters, width - 1.
    QString dots = QStringLiteral("  ") + QString(qMax(0, w - 5), u'.');
    e.insertLine(u' ' + dots.left(qMax(0, w - 3)) + u'.');
    QString totals = totalsLine(e, TotalLevel::Sub);
    // Sub-group totals stay on one line; the split byte is only dropped.
    totals.remove(QChar(kSplitChar));
    e.insertLine(withCountLabel(totals, QString::asprintf("   Adet:%4d", e.subRecords)));
    e.insertLine(QString());
}

void writeSubHeading(DetailExpansion &e)
{
    // Past the last record no sub-group follows, so there is no heading.
    if (e.detail().eof())
        return;
    const int w = e.width();
    QString head = QStringLiteral("   Alt Grup : ") + e.currentSubKey.left(qMax(0, w - 12));
    // Dotted out to width - 1; the key was already cut to width - 12 characters.
    if (head.size() < w - 1)
        head += QString(w - 1 - head.size(), u'.');
    e.insertLine(head);
}

void writeGroupClosing(DetailExpansion &e)
{
    const int s = e.splitPos();
    // The rule is run + 2 characters wide with its blank and last '_': split - 1 with a split
    // byte, width - 1 without.
    const int run = s > 0 ? s - 3 : e.width() - 3;
    e.insertLine(u' ' + QString(qMax(0, run), u'_') + u'_');
    e.insertLine(withCountLabel(totalsLine(e, TotalLevel::Group), QString::asprintf(" Adet : %4d", e.groupRecords)),
                 true);
    e.insertLine(QString());
}

void writeGroupHeading(DetailExpansion &e, const QString &key)
{
    const int w = e.width();
    QString head;
    int visible = 0;
    // Templates whose name contains YEVDEF get the bare key, bold when the station parameter is
    // "1"; all others get the labelled heading.
    if (upperNameHas(e, "YEVDEF")) {
        const QString text = key.left(qMax(0, w - 4));
        // Counts printed characters only, so the bold codes do not lengthen the dotted line below.
        visible = int(text.size()) + 1;
        const TemplateContext &ctx = e.context();
        if (ctx.stationParam(QStringLiteral("Printer"), QStringLiteral("FONT Alanina Göre Koyu Yaz"),
                             QStringLiteral("0")) == u"1")
            head = boldOnCode(ctx) + text + boldOffCode(ctx);
        else
            head = u' ' + text;
    } else {
        head = QStringLiteral(" Grup : ") + key.left(qMax(0, w - 12));
        visible = int(head.size());
    }
    e.insertLine(head);
    e.insertLine(u' ' + QString(qMax(0, visible - 1), u'.'));
}

void trialBalanceColumns(DetailExpansion &e)
{
    static const QStringList templates = {QStringLiteral("FMIZAN.LST"), QStringLiteral("FMIZAN2.LST"),
                                          QStringLiteral("FMIZANKUM0.LST"), QStringLiteral("FMIZAN3.LST"),
                                          QStringLiteral("FMIZANX.LST")};
    if (!templates.contains(nvx::asciiUpper(e.templateName())))
        return;
    // Only when the general parameter is "1".
    if (e.context().param(QStringLiteral("Genel Tanimlar"),
                          QStringLiteral("Mizanda Bakiye Sutunlarini Fark Alarak Hesapla"), QStringLiteral("0"))
        != u"1")
        return;
    auto &c = e.columns();
    // Columns 3 and 4 are read as debit and credit grand totals; 5 and 6 get the positive
    // difference each way, so 150 and 100 give 50 and 0.
    const double debit = c[3].grand, credit = c[4].grand;
    c[5].grand = qMax(debit - credit, 0.0);
    c[6].grand = qMax(credit - debit, 0.0);
}

QString underline(const DetailExpansion &e)
{
    const int s = e.splitPos();
    // With a split byte the underline ends with the first part of the line (S - 1 columns):
    // one more would wrap on a receipt printer as wide as the template.
    if (s > 0)
        return u' ' + QString(qMax(0, s - 3), u'=') + u'=';
    QString l = QStringLiteral(" ");
    // Without a split byte the rule starts at the brace column: brace 10 and width 40 give nine
    // blanks and thirty '=', 39 characters.
    if (l.size() < e.bracePos() - 1)
        l += QString(e.bracePos() - 1 - l.size(), u' ');
    if (l.size() < e.width() - 2)
        l += QString(e.width() - 2 - l.size(), u'=');
    return l + u'=';
}

} // namespace

QString totalsLine(DetailExpansion &e, TotalLevel level)
{
    QString l = e.line();
    const auto &cells = e.detailSlots();
    // Right to left, so earlier slots keep their positions even if a cell were to change width.
    for (qsizetype k = cells.size() - 1; k >= 0; --k) {
        const DetailSlot &s = cells.at(k);
        // A slot needs a total prefix and a column above 0 to get a figure; every other slot
        // becomes blanks of its width, so the line keeps its length.
        const QString cell = isTotalCell(s) && s.column > 0
            ? totalCell(s, e.columns()[s.column], level, e.lastNumericShowsCurrency())
            : QString(s.width, u' ');
        l.replace(s.start, s.width, cell);
    }
    return l;
}

void TemplateGroups::groupKeyFilled(DetailExpansion &e, const QString &keyText)
{
    // Same key as before: still inside the group, nothing to write.
    if (keyText == e.previousGroupKey)
        return;
    // The open sub-group closes first, so its totals come above the group's.
    if (e.hasSubKey() && e.subRecords > 0)
        writeSubClosing(e);
    if (!e.previousGroupKey.isEmpty())
        writeGroupClosing(e);
    // Past the last record only the closing is written; no group follows.
    if (!e.detail().eof())
        writeGroupHeading(e, keyText);
    restartGroup(e);
    // Clearing the sub key makes the next record open a new sub-group even when its key repeats
    // the last one.
    if (e.hasSubKey())
        e.previousSubKey.clear();
    e.previousGroupKey = keyText;
}

void TemplateGroups::recordFilled(DetailExpansion &e)
{
    // Acts only when the sub key has changed.
    if (!e.hasSubKey() || e.currentSubKey == e.previousSubKey)
        return;
    // With no record counted in the group yet, no sub-group of this group is open.
    if (e.groupRecords != 0)
        writeSubClosing(e);
    writeSubHeading(e);
    restartSub(e);
    e.previousSubKey = e.currentSubKey;
}

void TemplateGroups::closing(DetailExpansion &e)
{
    // No record follows, so the current-record shares are cleared and the closing lines show full
    // sums.
    for (ColumnTotals &c : e.columns())
        c.value = c.recSub = c.recGroup = 0;
    if (e.hasSubKey() && e.subRecords > 0)
        writeSubClosing(e);
    if (e.hasGroupKey() && !e.previousGroupKey.isEmpty())
        writeGroupClosing(e);
    // Order of the end: sub closing, group closing, underline, grand totals.
    e.insertLine(underline(e));
    trialBalanceColumns(e);
    e.insertLine(totalsLine(e, TotalLevel::Grand), true);
    DetailGroups::closing(e);
    // Templates whose name contains .RPF end after the padding, without the count footer.
    if (upperNameHas(e, ".RPF"))
        return;
    const TemplateContext &ctx = e.context();
    // The count footer is on by default; only a station parameter other than "1" turns it off.
    if (ctx.stationParam(QStringLiteral("Rapor Ciktisi"), QStringLiteral("Listelenen Kismi Yazsin"), QStringLiteral("1"))
        != u"1")
        return;
    e.insertLine(QStringLiteral(" "));
    e.insertLine(QStringLiteral(" _______________"));
    e.insertLine(ctx.tr(QStringLiteral(" Listelenen")) + QString::asprintf("%5d", e.records));
}

void DetailGroups::closing(DetailExpansion &e)
{
    // Three records and minLines 10 give seven blank lines; none once records reach the minimum.
    for (int i = e.records; i < e.minLines(); ++i)
        e.insertLine(QString());
}

DetailGroups &defaultDetailGroups()
{
    // One instance shared by every expansion that uses the default overload.
    static TemplateGroups g;
    return g;
}

} // namespace core
