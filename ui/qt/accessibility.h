#pragma once

namespace vantrel::qt {

// Gives the run time's own widgets the roles a screen reader expects: the main
// window a frame, a tool window a dialog, pictures images, printed lines a
// text, and the announcer a notification in a status bar. Call once, before
// the first window is made.
void installAccessibility();

} // namespace vantrel::qt
