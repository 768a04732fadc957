#pragma once
// The point of sale's forms in the form registry, so the main menu and others open them by
// class name.
namespace pos {

void registerPosForms();

} // namespace pos
