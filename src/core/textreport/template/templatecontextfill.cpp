/*
 * Connects each hook of the global TemplateContext to the framework's globals and routines.
 * FillTemplateContext stores lambdas and function pointers that read their values whenever the
 * template engine calls them, so nothing but the module number is captured at fill time. SQL lines
 * go through runOnSharedQuery, which runs the statement with RunSQL and wraps FSDM->q in one
 * adapter that is kept between calls.
 */
#include "core/textreport/template/templatecontextfill.h"

#include "core/dataset/ddset.h"
#include "core/forms/namedform.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/hotelname.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/template/templatecontext.h"

#include <QWidget>

#include <memory>

namespace core {

namespace {

// The SQL line's result stays open on FSDM->q after the call; the adapter over it lives as long.
RecordSource *runOnSharedQuery(const QString &sql)
{
    // One adapter at a time: the next SQL line replaces it, so a pointer returned by an earlier
    // call must not be used after that.
    static std::unique_ptr<DDSetSource> source;
    // Without the data module or FSDM->q there is no detail dataset, and the expander then writes
    // no detail records.
    if (!FSDM || !FSDM->q)
        return nullptr;
    RunSQL(sql);
    // Built only after RunSQL, so the adapter wraps FSDM->q after the statement has been run on
    // it.
    source = std::make_unique<DDSetSource>(FSDM->q);
    return source.get();
}

// The condition text of the open query form; the form publishes it as a property.
QString openQueryFormFilter()
{
    // Null when no form of that name is open, which gives an empty filter.
    QWidget *form = FindNamedForm(QStringLiteral("FFilitre"));
    return form ? form->property("ConditionText").toString() : QString();
}

} // namespace

void FillTemplateContext()
{
    TemplateContext &ctx = templateContext();
    // Checked at each call, so a null FSDM at that moment yields an empty user code.
    ctx.userCode = [] { return FSDM ? FSDM->UserCode : QString(); };
    ctx.companyName = [] {
        QString name;
        GetHotelName(name);
        return name;
    };
    ctx.reportSubtitle = [] { return ::ReportSubtitle; };
    ctx.programDate = [] { return ProgramDate(); };
    ctx.sqlProgramDate = [] { return SqlProgramDate(); };
    ctx.queryFilter = openQueryFormFilter;
    ctx.sqlServer = [] { return SqlServerMode; };
    ctx.databaseName = [] { return FSDM ? GetDatabaseName(FSDM->DB) : QString(); };
    ctx.reportConditions = [] { return ::ReportConditions; };
    ctx.setReportConditions = [](const QString &c) { ::ReportConditions = c; };
    ctx.getParam = [](const QString &s, const QString &k, const QString &d) { return GetParam(s, k, d); };
    ctx.getStationParam = [](const QString &s, const QString &k, const QString &d) {
        return GetStationParam(s, k, d);
    };
    ctx.runSql = runOnSharedQuery;
    ctx.translate = [](const QString &text) { return Translate(text); };
    // The only value copied at fill time: a later change of ProgramModule does not reach the
    // context.
    ctx.moduleNumber = ::ProgramModule;
}

} // namespace core
