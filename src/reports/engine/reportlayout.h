#pragma once
// Laying a report out once into pages of drawing primitives. Data come only through
// core::RecordSource, one per slot name ("frDB", "frDB2" ...); a detail link gives the band
// walking a slot only the rows whose key fields equal the master's current key fields.
#include "reports/engine/prepared.h"
#include "reports/engine/reportmodel.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace core {
class RecordSource;
}

namespace reports {

struct DetailLink {
    QString slot;                       // the detail slot
    core::RecordSource *master = nullptr; // read at its current record
    QStringList masterFields;
    QStringList detailFields;
};

class DataSlots
{
public:
    // Binds (or with null unbinds) a slot; names are compared without regard to case.
    void bind(const QString &slot, core::RecordSource *source);
    core::RecordSource *source(const QString &slot) const;
    void link(const DetailLink &link) { links.append(link); }

    QList<QPair<QString, core::RecordSource *>> sources;
    QList<DetailLink> links;
};

struct PrepareOptions {
    QDateTime now = QDateTime::currentDateTime(); // DATE and TIME
};

// Lays the report out. A missing slot or field, a bad expression or a bad link refuses
// (nvx::Refusal) naming the memo or band and the expression. The sources are walked with their
// controls off and left on the record they were on.
PreparedReport prepareReport(const Report &report, const DataSlots &dataSlots, const PrepareOptions &options = {});

} // namespace reports
