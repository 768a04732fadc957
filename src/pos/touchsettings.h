#pragma once
// The settings the touches of a department read, read once when the department is taken up and
// in one transaction: a setting missing from CONFIG is written there with its default, not with
// a commit of its own in the middle of a touch; with the parameter cache on, the touches then
// read them from memory.
class TFDM;

namespace pos {

void ReadTouchSettings(TFDM &fdm);

} // namespace pos
