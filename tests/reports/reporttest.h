#pragma once
// Small reports built in code for the engine's tests, over records held in memory.
#include "core/textreport/template/memoryrecordsource.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/reportmodel.h"

#include <QDateTime>

namespace reporttest {

// A memo in a band, left-aligned, Arial 10 without wrapping.
inline reports::Memo *memo(reports::Band *band, const QString &name, const QRectF &rect, const QString &text)
{
    reports::Memo *m = band->add<reports::Memo>(name, rect);
    m->text = text;
    m->wordWrap = false;
    return m;
}

// A fixed moment for DATE and TIME.
inline reports::PrepareOptions fixedNow()
{
    reports::PrepareOptions o;
    o.now = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));
    return o;
}

} // namespace reporttest
