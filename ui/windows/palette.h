#pragma once

// The colours the window designs are drawn in, as the designs write them.

#include "ui/forms/controls.h"

namespace vantrel::palette {

inline constexpr Colour Olive{0x00008080U};
inline constexpr Colour Orange{0x000080FFU};
inline constexpr Colour Teal{0x00C0C000U};
inline constexpr Colour Blue{0x00FF0000U};
inline constexpr Colour Red{0x000000FFU};

} // namespace vantrel::palette
