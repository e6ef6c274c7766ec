#pragma once

// The colours the rules paint the board in.

#include "controls/controls.h"

namespace vantrel {

inline constexpr Colour WinColour{0x000FF00CU};  // red 12, green 240, blue 15
inline constexpr Colour DrawColour{0x00C0C000U}; // red 0, green 192, blue 192

} // namespace vantrel
