#pragma once
// The designed output of the text-report engine: the second engine's host makes a report from
// the text template, bound to the header dataset, keeps it as FR3\<template>.FR3 when no such
// design exists yet, and previews it.
#include <QString>

namespace core {

class DataSet;

// The design name of a template: its extension replaced by ".FR3".
QString TemplateDesignName(const QString &templateName);

// Refuses when the template is missing or the report does not prepare; the host is freed in
// every case.
void RunTemplateReport(const QString &templateName, DataSet *header);

} // namespace core
