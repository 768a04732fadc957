#pragma once
// The forms of the stdforms library, registered by class name (the openers and the forms of
// lower libraries create them through the form registry).
namespace stdforms {
void registerStdForms();
}
