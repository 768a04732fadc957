#pragma once
// Hooks the text-report engine to the framework: what templates read (user, company and report
// titles, business date, parameters, translation) and the shared query of SQL lines.
namespace core {

// Fills templateContext() from the framework data module and the process-wide values. The
// program block calls it once FSDM exists; the values are read at each use, so later logins and
// setting changes show.
void FillTemplateContext();

} // namespace core
