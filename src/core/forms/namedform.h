#pragma once
// Forms the application owns, found by their instance name ("FFilitre") among the top-level
// windows. Unlike FindOpenForm it never creates the form host, so the text-report engine and
// the report runners may ask while no main form exists.
#include <QString>

class QWidget;

namespace core {

// The top-level form with this name (compared without regard to case), or null.
QWidget *FindNamedForm(const QString &name);

} // namespace core
