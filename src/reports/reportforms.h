#pragma once
// The forms of the reports library, registered by class name so that lower libraries (the
// framework's check-list picker) can open them.
namespace reports {
void registerReportForms();
}
