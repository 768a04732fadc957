#pragma once
// The extension buttons of tool bars and menu bars ("more items") share one icon per direction:
// the style reads it from its image files for every bar it makes, several times per form.

namespace core {

// Wraps the application's style once in one that keeps those icons. The program calls it at its
// start, before any window; the list forms call it too, for whoever makes them without it. A
// style set by the application afterwards stays as set.
void ShareBarExtensionIcons();

} // namespace core
