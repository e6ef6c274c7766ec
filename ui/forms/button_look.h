#pragma once

// The look of a command button in graphical style, which every run time draws
// the same way: its caption's place, how it moves when pressed, the engraving
// of a disabled caption and the inset of the focus mark. In pixels at 96 dpi.

#include "ui/forms/controls.h"

namespace vantrel::button_look {

// Between the button's edge and its caption's box.
inline constexpr int captionInset = 2;
// Pressed, the caption moves this far right and down.
inline constexpr int pressedShift = 1;
// Disabled, the caption is engraved: a light copy this far right and down
// under one in a dark grey, darker than the system's grey text so that it
// still reads on the green and teal of a finished game.
inline constexpr int engravingShift = 1;
inline constexpr Colour engravedText{0x00606060};
// The dotted focus mark, inside the edge.
inline constexpr int focusInset = 3;
// A caption too wide is drawn smaller, to keep a clear pixel between it and
// the focus mark on either side.
inline constexpr int captionFitInset = focusInset + 2;

} // namespace vantrel::button_look
