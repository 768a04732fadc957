#pragma once
// One expansion of a detail line over the records of the detail dataset: the record lines,
// the column values and totals, and the counters that group and total lines are made from.
#include "core/textreport/template/detailslot.h"

#include <QStringList>

#include <array>

namespace core {

class RecordSource;
struct TemplateContext;
class DetailGroups;

struct ColumnTotals {
    double value = 0; // in the current record
    double sub = 0;
    double group = 0;
    double grand = 0;
    // What the current record added to the sub-group and group totals: a group that closes in
    // the middle of a record prints its totals without them.
    double recSub = 0;
    double recGroup = 0;
    QString keyText; // the column's text in the current record before it was cut to its width
};

// The detail line as it is printed: "{" and "}" blanked and everything after "}" removed.
// minLines is the two-digit count written right after "}" (0 when there is none); bracePos the
// 1-based column of "{".
QString prepareDetailLine(const QString &raw, int *minLines = nullptr, int *bracePos = nullptr);

// The printer codes that switch bold print on and off (ESC and the characters of the station's
// bold settings).
QString boldOnCode(const TemplateContext &ctx);
QString boldOffCode(const TemplateContext &ctx);

class DetailExpansion
{
public:
    // out receives the lines at position insertAt (which moves down as lines go in); rawLine is
    // the detail line as the template wrote it.
    DetailExpansion(QStringList &out, qsizetype insertAt, const QString &rawLine, const QString &templateName, RecordSource &detail, const TemplateContext &ctx,
                    DetailGroups &groups);

    // Writes one line per record and the closing lines; leaves the dataset on its first record
    // with its controls enabled, also when it throws.
    void run();

    // Inserts a line at the current output position; a split byte makes two lines of it.
    void insertLine(const QString &line, bool split = false);

    // State read by the group and total lines.
    const QString &line() const { return m_line; }          // "{" "}" blanked, count cut off
    int width() const { return int(m_line.size()); }         // W
    int splitPos() const { return m_splitPos; }              // S (1-based; 0 without split byte)
    int bracePos() const { return m_bracePos; }              // column of "{" (1-based)
    const QList<DetailSlot> &detailSlots() const { return m_slots; }
    std::array<ColumnTotals, kMaxColumns + 1> &columns() { return m_cols; }
    int minLines() const { return m_minLines; }
    const QString &templateName() const { return m_templateName; }
    bool hasGroupKey() const { return m_hasGroupKey; }
    bool hasSubKey() const { return m_hasSubKey; }
    bool lastNumericShowsCurrency() const { return m_lastNumericCurrency; }
    RecordSource &detail() { return m_detail; }
    const TemplateContext &context() const { return m_ctx; }

    int records = 0;      // records printed so far
    int groupRecords = 0;
    int subRecords = 0;
    QString previousGroupKey;
    QString previousSubKey;
    QString currentSubKey;

private:
    void resolveFields();
    QString recordLine();
    QString slotValue(const DetailSlot &slot, int fieldIndex);
    QString fieldText(const DetailSlot &slot, int fieldIndex);
    void count(int column, double v);
    bool accountingCounts() const;
    QString bold(const QString &line) const;

    QStringList &m_out;
    qsizetype m_at;
    int m_minLines = 0; // set while m_line is made, so declared before it
    int m_bracePos = 0;
    QString m_line;
    int m_splitPos = 0;
    QString m_templateName;
    RecordSource &m_detail;
    const TemplateContext &m_ctx;
    DetailGroups &m_groups;
    QList<DetailSlot> m_slots;
    QList<int> m_fieldIndex; // per slot; -1 prints empty
    std::array<ColumnTotals, kMaxColumns + 1> m_cols{};
    bool m_hasGroupKey = false;
    bool m_hasSubKey = false;
    bool m_lastNumericCurrency = false;
    bool m_accounting = false;
    int m_koduField = -1;
    int m_fontField = -1;
    bool m_boldOn = false;
    QString m_boldStart, m_boldEnd;
};

} // namespace core
