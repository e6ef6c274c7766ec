#pragma once

// The designs' twips as pixels on a screen of some dots per inch.

#include "ui/forms/form_design.h"
#include "ui/forms/pixels.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

inline constexpr int DefaultDpi = USER_DEFAULT_SCREEN_DPI;
static_assert(DefaultDpi == DesignDpi);

// Where a control lies in its window's client area; a line is a pixel wide at 96 dpi.
RECT pixelRect(const ControlDesign& design, int dpi);

} // namespace vantrel::win32
