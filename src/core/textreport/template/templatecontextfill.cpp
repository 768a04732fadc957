#include "core/textreport/templatecontextfill.h"

#include "core/counters.h"
#include "core/ddset.h"
#include "core/fsdm.h"
#include "core/globals.h"
#include "core/hotelname.h"
#include "core/messages.h"
#include "core/params.h"
#include "core/sqlroutines.h"
#include "core/textreport/ddsetsource.h"
#include "core/textreport/templatecontext.h"

#include <memory>

namespace core {

namespace {

// The SQL line's result stays open on FSDM->q after the call; the adapter over it lives as long.
RecordSource *runOnSharedQuery(const QString &sql)
{
    static std::unique_ptr<DDSetSource> source;
    if (!FSDM || !FSDM->q)
        return nullptr;
    RunSQL(sql);
    source = std::make_unique<DDSetSource>(FSDM->q);
    return source.get();
}

} // namespace

void FillTemplateContext()
{
    TemplateContext &ctx = templateContext();
    ctx.userCode = [] { return FSDM ? FSDM->UserCode : QString(); };
    ctx.companyName = [] {
        QString name;
        GetHotelName(name);
        return name;
    };
    ctx.reportSubtitle = [] { return ::ReportSubtitle; };
    ctx.programDate = [] { return ProgramDate(); };
    ctx.sqlProgramDate = [] { return SqlProgramDate(); };
    ctx.databaseName = [] { return FSDM ? GetDatabaseName(FSDM->DB) : QString(); };
    ctx.reportConditions = [] { return ::ReportConditions; };
    ctx.setReportConditions = [](const QString &c) { ::ReportConditions = c; };
    ctx.getParam = [](const QString &s, const QString &k, const QString &d) { return GetParam(s, k, d); };
    ctx.getStationParam = [](const QString &s, const QString &k, const QString &d) {
        return GetStationParam(s, k, d);
    };
    ctx.runSql = runOnSharedQuery;
    ctx.translate = [](const QString &text) { return Translate(text); };
    ctx.moduleNumber = ::ProgramModule;
}

} // namespace core
