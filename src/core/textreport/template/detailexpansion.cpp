/*
 * Expands a template's braced detail line once per detail record and inserts the results into the
 * output list at a fixed position. The constructor prepares the line, parses its slots and notes
 * group and sub keys, accounting templates, and the KODU and Font fields. run walks the records
 * and fills each slot through slotValue and fieldText, keeping column totals through count. It
 * calls DetailGroups at each record and at the end, and splits each line at the split character.
 * However run ends, the detail returns to its first record with its controls enabled.
 */
#include "core/textreport/template/detailexpansion.h"

#include "core/textreport/template/detailgroups.h"
#include "core/textreport/template/recordsource.h"
#include "core/textreport/template/slotscan.h"
#include "core/textreport/template/slottext.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QDateTime>

namespace core {

QString prepareDetailLine(const QString &raw, int *minLines, int *bracePos)
{
    QString line = raw;
    const qsizetype open = line.indexOf(u'{');
    const qsizetype close = line.indexOf(u'}');
    // bracePos counts from 1, and is 0 when the line has no opening brace.
    if (bracePos)
        *bracePos = int(open + 1);
    if (minLines) {
        bool ok = false;
        // The two characters after the closing brace give the minimum line count; a non-number or
        // 0 gives 0.
        const int n = close >= 0 ? line.mid(close + 1, 2).toInt(&ok) : 0;
        *minLines = (ok && n > 0) ? n : 0;
    }
    // Everything from the closing brace on becomes one blank. For example, "AB{x}12 tail" gives
    // "AB x " with minLines 12 and bracePos 3.
    if (close >= 0) {
        line.truncate(close);
        line += u' ';
    }
    // An opening brace that lies after the closing one was cut off above, so it is skipped.
    if (open >= 0 && open < line.size())
        line[open] = u' ';
    return line;
}

namespace {

QString escCode(const TemplateContext &ctx, const QString &key, int def)
{
    bool ok = false;
    // A value that is not a number from 0 to 255 falls back to the default byte. The code is byte
    // 27 followed by that byte through cp1254Char.
    const int v = ctx.stationParam(QStringLiteral("Printer"), key, QString::number(def)).trimmed().toInt(&ok);
    return QString(QChar(char16_t(27))) + cp1254Char(static_cast<unsigned char>((ok && v >= 0 && v <= 255) ? v : def));
}

} // namespace

QString boldOnCode(const TemplateContext &ctx)
{
    return escCode(ctx, QStringLiteral("Dos Çıktısında Koyu Yazı Modu"), 71);
}

QString boldOffCode(const TemplateContext &ctx)
{
    return escCode(ctx, QStringLiteral("Dos Çıktısında Koyu Yazı Modu İptali"), 72);
}

DetailExpansion::DetailExpansion(QStringList &out, qsizetype insertAt, const QString &rawLine,
                                 const QString &templateName, RecordSource &detail,
                                 const TemplateContext &ctx, DetailGroups &groups)
    : m_out(out)
    , m_at(insertAt)
    , m_minLines(0)
    , m_bracePos(0)
    , m_line(prepareDetailLine(rawLine, &m_minLines, &m_bracePos))
    , m_templateName(templateName)
    , m_detail(detail)
    , m_ctx(ctx)
    , m_groups(groups)
{
    // This is the split character's position counted from 1, or 0 when the line has none.
    m_splitPos = int(m_line.indexOf(kSplitChar) + 1);
    m_slots = parseDetailSlots(m_line);
    for (const DetailSlot &s : std::as_const(m_slots)) {
        m_hasGroupKey = m_hasGroupKey || s.groupKey;
        m_hasSubKey = m_hasSubKey || s.subKey;
    }
    static const QStringList accounting = {
        QStringLiteral("FMIZAN.LST"),    QStringLiteral("FMIZAN0.LST"),   QStringLiteral("FMIZAN1.LST"),
        QStringLiteral("FMIZANKUM0.LST"), QStringLiteral("FMIZAN2.LST"),  QStringLiteral("FMIZAN3.LST"),
        QStringLiteral("FMIZANX.LST"),   QStringLiteral("FMUHFISI.RPF"),  QStringLiteral("YEVDEF.RPR")};
    // Names are compared upper-cased, and for these templates count follows the accounting rule.
    m_accounting = accounting.contains(nvx::asciiUpper(templateName));
    m_koduField = m_detail.indexOf(QStringLiteral("KODU"));
    m_fontField = m_detail.indexOf(QStringLiteral("Font"));
    // Bold needs a Font field in the detail and the station parameter exactly "1".
    m_boldOn = m_fontField >= 0
        && m_ctx.stationParam(QStringLiteral("Printer"), QStringLiteral("FONT Alanina Göre Koyu Yaz"),
                              QStringLiteral("0")) == u"1";
    if (m_boldOn) {
        m_boldStart = boldOnCode(m_ctx);
        m_boldEnd = boldOffCode(m_ctx);
    }
}

void DetailExpansion::insertLine(const QString &line, bool split)
{
    // Each piece becomes its own output line, and m_at moves on so later lines follow in order.
    const QStringList parts = split ? line.split(kSplitChar) : QStringList{line};
    for (const QString &p : parts)
        m_out.insert(m_at++, p);
}

void DetailExpansion::run()
{
    // The destructor runs on any exit from run, including an exception, so the detail always goes
    // back to its first record with controls enabled.
    struct Restore {
        RecordSource &d;
        ~Restore()
        {
            d.first();
            d.enableControls();
        }
    } restore{m_detail};
    m_detail.disableControls();
    m_detail.first();
    // Field indexes are resolved once and only when a record exists, so an empty detail never asks
    // about missing fields.
    if (!m_detail.eof())
        resolveFields();
    while (!m_detail.eof()) {
        // The values of this record are cleared, so a column not filled in this record reads 0.
        for (ColumnTotals &c : m_cols)
            c.value = c.recSub = c.recGroup = 0;
        QString l = recordLine();
        m_groups.recordFilled(*this);
        insertLine(bold(l), true);
        ++records;
        // The counters rise only after recordFilled, so it sees the counts before this record.
        ++groupRecords;
        ++subRecords;
        m_detail.next();
    }
    // closing runs after the last record, with the counters holding all records.
    m_groups.closing(*this);
}

void DetailExpansion::resolveFields()
{
    m_fieldIndex.clear();
    for (const DetailSlot &s : std::as_const(m_slots)) {
        if (s.kind != DetailSlot::Kind::Field) {
            m_fieldIndex.append(-1);
            continue;
        }
        int index = -1;
        // A dotted name is read as a field number once its first dot is removed, so "1.2" becomes
        // 12. A number outside the field count leaves -1.
        if (s.name.contains(u'.')) {
            QString n = s.name;
            n.remove(n.indexOf(u'.'), 1);
            bool ok = false;
            const int i = n.toInt(&ok);
            if (ok && i >= 0 && i < m_detail.fieldCount())
                index = i;
        } else {
            index = m_detail.indexOf(s.name);
        }
        // Names starting with '3' never prompt. For any other unknown name, a No answer is refused
        // with the name, and a Yes leaves the slot printing empty.
        if (index < 0 && !s.name.startsWith(u'3')) {
            const QString q = s.name + m_ctx.tr(QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?"));
            if (nvx::dialogs().ask(q, true) != nvx::Answer::Yes)
                nvx::refuse(QStringLiteral("'%1' isimli alan bulunamadı").arg(s.name));
        }
        m_fieldIndex.append(index);
    }
}

QString DetailExpansion::recordLine()
{
    QString l = m_line;
    for (int k = 0; k < m_slots.size(); ++k) {
        const DetailSlot &s = m_slots.at(k);
        const QString text = slotValue(s, m_fieldIndex.value(k, -1));
        if (s.column > 0)
            m_cols[s.column].keyText = text;
        // Each slot is replaced at its own start and width, so later starts hold only if
        // placeInSlot returns exactly s.width characters.
        l.replace(s.start, s.width, placeInSlot(text, s.width, s.align));
        // groupKeyFilled hears each group key in slot order while the line is being filled.
        if (s.groupKey)
            m_groups.groupKeyFilled(*this, text);
        if (s.subKey)
            currentSubKey = text;
    }
    return l;
}

namespace {

QString balanceSuffix(double v)
{
    if (v > 0)
        return QStringLiteral(" (B)");
    if (v < 0)
        return QStringLiteral(" (A)");
    return QStringLiteral(" (-)");
}

double operate(double a, QChar op, double b)
{
    switch (op.unicode()) {
    case u'+':
        return a + b;
    case u'-':
        return a - b;
    case u'*':
        return a * b;
    case u'/':
        // Division by zero gives 0, and so does an unknown operator.
        return b == 0 ? 0 : a / b;
    default:
        return 0;
    }
}

bool inRange(int c)
{
    // Operand columns outside 1 to kMaxColumns read as 0.
    return c >= 1 && c <= kMaxColumns;
}

QString timeOf(const QVariant &v, const QString &text)
{
    QTime t;
    // A QDateTime or QTime keeps its time, a bare QDate gives 00:00, and other values are parsed
    // from their text. Text that parses as no time comes back unchanged; QTime(14, 5, 33) prints
    // "14:05".
    if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDate)
        t = QTime(0, 0);
    else {
        const QString s = text.trimmed();
        const qsizetype blank = s.indexOf(u' ');
        const QDate d = nvx::parseDate(blank < 0 ? s : s.left(blank));
        if (d.isValid())
            t = blank < 0 ? QTime(0, 0) : nvx::parseTime(s.mid(blank + 1));
        else
            t = nvx::parseTime(s);
    }
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : text;
}

} // namespace

QString DetailExpansion::slotValue(const DetailSlot &s, int fieldIndex)
{
    switch (s.kind) {
    case DetailSlot::Kind::RowNumber:
        // The row number is the record counter plus 1, taken before the counter rises.
        return formatSlotNumber(records + 1, 0);
    case DetailSlot::Kind::Operation: {
        // Operands are this record's column values, filled by earlier slots in slot order. For
        // example, columns 1 = 100 and 2 = 30 with '-' give 70, which is counted into s.column and
        // printed as "70.00 (B)" style text when balance is set.
        const double a = inRange(s.opA) ? m_cols[s.opA].value : 0;
        const double b = inRange(s.opB) ? m_cols[s.opB].value : 0;
        const double r = operate(a, s.op, b);
        count(s.column, r);
        QString t = formatSlotNumber(scaled(r, s.mul, s.div), 2);
        return s.balance ? t + balanceSuffix(r) : t;
    }
    case DetailSlot::Kind::RunningDiff: {
        // This slot subtracts the two columns' running totals, not this record's values.
        ColumnTotals diff;
        if (inRange(s.opA) && inRange(s.opB)) {
            const ColumnTotals &a = m_cols[s.opA], &b = m_cols[s.opB];
            diff.sub = a.sub - b.sub;
            diff.group = a.group - b.group;
            diff.grand = a.grand - b.grand;
        }
        // The difference overwrites the target column's totals instead of adding to them, so later
        // readers of that column see the current difference.
        if (s.column > 0) {
            ColumnTotals &c = m_cols[s.column];
            c.sub = diff.sub;
            c.group = diff.group;
            c.grand = diff.grand;
            if (inRange(s.opA) && inRange(s.opB)) {
                c.recSub = m_cols[s.opA].recSub - m_cols[s.opB].recSub;
                c.recGroup = m_cols[s.opA].recGroup - m_cols[s.opB].recGroup;
            }
        }
        // The line's deepest key picks the level: the sub total with a sub key, else the group
        // total with a group key, else the grand total. For example, grand totals 500 and 200 with
        // no keys print 300.
        const double p = m_hasSubKey ? diff.sub : m_hasGroupKey ? diff.group : diff.grand;
        QString t = formatSlotNumber(scaled(p, s.mul, s.div), 2);
        return s.balance ? t + balanceSuffix(p) : t;
    }
    case DetailSlot::Kind::Field:
        break;
    }
    return fieldText(s, fieldIndex);
}

QString DetailExpansion::fieldText(const DetailSlot &s, int i)
{
    if (i < 0)
        return QString();
    const bool numeric = isNumericKind(m_detail.fieldKind(i));
    const QString upper = s.name.toUpper();
    // Non-numeric fields whose name holds SAAT or TIME print as HH:mm, and a null gives an empty
    // string.
    if (!numeric && (upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"))))
        return m_detail.isNull(i) ? QString() : timeOf(m_detail.value(i), m_detail.text(i));
    if (!numeric || m_detail.isNull(i))
        return m_detail.text(i);
    bool ok = false;
    double v = m_detail.value(i).toDouble(&ok);
    // A value that does not convert counts as 0.
    if (!ok)
        v = 0;
    // The unscaled value is counted, so mul and div change only the printed text.
    count(s.column, v);
    m_lastNumericCurrency = m_detail.showsCurrency(i);
    // Currency fields print with two decimals, whatever the slot asks for.
    const int decimals = m_lastNumericCurrency ? 2 : s.decimals;
    return formatSlotNumber(scaled(v, s.mul, s.div), decimals);
}

bool DetailExpansion::accountingCounts() const
{
    // In accounting templates, a record counts only when its KODU text has exactly three
    // characters.
    return m_koduField >= 0 && m_detail.text(m_koduField).size() == 3;
}

void DetailExpansion::count(int column, double v)
{
    // A slot with column 0 or less feeds no totals.
    if (column <= 0)
        return;
    ColumnTotals &c = m_cols[column];
    c.value = v;
    // Accounting templates never touch the sub totals, and add to group and grand only for
    // counting records. The value is set either way.
    if (m_accounting) {
        if (accountingCounts()) {
            c.group += v;
            c.recGroup = v;
            c.grand += v;
        }
        return;
    }
    c.sub += v;
    c.recSub = v;
    c.group += v;
    c.recGroup = v;
    c.grand += v;
}

QString DetailExpansion::bold(const QString &line) const
{
    // The line is wrapped in the bold codes only when the record's Font value is 1.
    if (!m_boldOn || m_detail.value(m_fontField).toInt() != 1)
        return line;
    return m_boldStart + line + m_boldEnd;
}

} // namespace core
