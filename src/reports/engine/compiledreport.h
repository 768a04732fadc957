#pragma once
// The report as the layout walks it: expressions parsed and bound, bands tied to the data band
// they belong to, sums and counts given accumulators, detail links given their key hashes.
// Private to the engine.
#include "reports/engine/reportexpr.h"
#include "reports/engine/reportlayout.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QVector>

#include <memory>
#include <vector>

namespace reports::detail {

struct MemoPart {
    QString literal;            // text outside [ ]
    std::unique_ptr<Expr> expr; // or an expression
    QString source;
    bool totalPages = false;    // reads TOTALPAGES: known only after the last page
    bool rowDependent = false;  // reads fields, LINE#, sums or counts
};

struct CObject {
    const ReportObject *object = nullptr;
    std::vector<MemoPart> parts;
    bool deferred = false; // a memo waiting for TOTALPAGES
    QFont font;
    int flags = 0;
    std::unique_ptr<Expr> condition; // memo highlight, check box
    std::shared_ptr<const QImage> image;
};

struct CBand {
    const Band *band = nullptr;
    std::vector<CObject> objects;
    std::vector<int> homeAggregates; // sums shown in this band, reset when its scope opens
    int owner = -1;                  // the data band sums and counts default to
};

struct CGroup {
    CBand *header = nullptr;
    CBand *footer = nullptr;
    std::unique_ptr<Expr> condition;
    QVariant value;
};

struct CData {
    CBand *band = nullptr;
    int slot = -1;        // -1: printed once
    bool unbound = false; // names a slot that has no source: no rows
    bool isDetail = false;
    CBand *header = nullptr;
    CBand *footer = nullptr;
    std::vector<CGroup> groups; // outermost first
    std::vector<int> details;
    int link = -1;
    std::vector<int> aggregates; // accumulators fed by this band's rows
    int line = 0;
};

struct CPage {
    const ReportPage *page = nullptr;
    std::vector<std::unique_ptr<CBand>> bands;
    CBand *title = nullptr;
    CBand *pageHeader = nullptr;
    CBand *pageFooter = nullptr;
    std::vector<int> masters;
};

struct Aggregate {
    bool sum = false;
    const Expr *expr = nullptr;
    int target = -1;
    double total = 0;
    qint64 count = 0;
    bool integral = true;
    void reset()
    {
        total = 0;
        count = 0;
        integral = true;
    }
    QVariant value() const
    {
        if (!sum)
            return count;
        // A sum of whole numbers is kept as a float: beyond the 64-bit range it stays one.
        return integral && total >= -0x1p63 && total < 0x1p63 ? QVariant(qint64(total)) : QVariant(total);
    }
};

struct CLink {
    core::RecordSource *master = nullptr;
    QVector<int> masterFields;
    int slot = -1;
    QVector<int> detailFields;
    QHash<QString, QVector<int>> rows; // detail key -> record indexes
};

struct CompiledReport {
    std::vector<core::RecordSource *> sources;
    QStringList slotNames;
    std::vector<CPage> pages;
    std::vector<CData> data;
    std::vector<Aggregate> aggregates;
    std::vector<CLink> links;
    bool needsTwoPasses = false; // TOTALPAGES mixed with row values in one [ ]
};

// Throws nvx::Refusal naming the memo or band and the expression.
void compileReport(const Report &report, const DataSlots &dataSlots, CompiledReport &out);

// An expression that cannot be read, bound or evaluated: refuses with the memo or band, the
// expression and the reason.
[[noreturn]] void refuseExpression(const QString &owner, const QString &text, const ExprError &e);

// The key of a record for detail links.
QString linkKey(const core::RecordSource &source, const QVector<int> &fields);

// Splits memo text into literal parts and [expression] parts; throws ExprError.
std::vector<MemoPart> splitMemoText(const QString &text);

} // namespace reports::detail
