#pragma once
// What the program block calls to put the framework core together: the forms of its rooms go
// into the form registry, and the rooms below learn how to open the ones they need.
namespace core {

void registerCoreForms();

} // namespace core
