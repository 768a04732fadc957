#pragma once
// The run-time form design windows, registered by class name so that the list forms (a library
// above) and the core's design hooks reach them without including their headers.
namespace formtools {
void registerFormToolsForms();
}
