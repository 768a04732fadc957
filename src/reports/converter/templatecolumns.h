#pragma once
// Reading a text template for the converter: its title, its group field and the columns of its
// detail line with their captions, widths, alignments, number formats and totals. A pure
// function of the template's lines and the fields of the dataset behind frDB.
#include "core/textreport/template/recordsource.h"
#include "reports/engine/reportmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// A field of frDB's dataset, in its order.
struct TemplateField {
    QString name;
    core::ValueKind kind = core::ValueKind::Text;
};

// One column of the detail line.
struct AlanR {
    QString caption;
    QString field;               // empty: the slot names no field and gets no memo
    HAlign align = HAlign::Left; // only Left or Right
    QString format;              // "###,###", "###,###.#" ... "###,###.####" or empty
    int width = 0;               // the slot's characters, brackets included
    bool total = false;
};

constexpr int kMaxTemplateColumns = 51;

struct TemplateScan {
    QString title;
    QString groupField; // empty: no group
    QList<AlanR> columns;
    int lastColumn() const { return int(columns.size()) - 1; }
};

// Every line up to the first one holding nine ">" (later lines are not read).
TemplateScan ScanTemplate(const QStringList &lines, const QList<TemplateField> &fields);

// The slots of one detail line with the line two above it as captions; the columns and the
// group field of `scan` start again from nothing.
void ParseColumnSlots(const QString &detailLine, const QString &captionLine, const QList<TemplateField> &fields,
                      TemplateScan &scan);

} // namespace reports
