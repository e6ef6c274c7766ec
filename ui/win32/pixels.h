#pragma once

// Twips of the designs as pixels on a screen of some dots per inch.

#include "ui/forms/form_design.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int DefaultDpi = USER_DEFAULT_SCREEN_DPI;

// The one place where twips become pixels: 15 twips to a pixel at 96 dpi, more
// pixels on a screen of more dots per inch.
constexpr int pixels(int twips, int dpi)
{
    const long long scaled = static_cast<long long>(twips) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + TwipsPerInch / 2) / TwipsPerInch
                                        : -((-scaled + TwipsPerInch / 2) / TwipsPerInch));
}

static_assert(pixels(5295, DefaultDpi) == 353 && pixels(3975, DefaultDpi) == 265);
static_assert(pixels(5295, 144) == 530 && pixels(-15, DefaultDpi) == -1);

// A pixel count given for 96 dpi, on a screen of this many dots per inch.
constexpr int scaledPixels(int pixelsAt96Dpi, int dpi)
{
    return pixels(pixelsAt96Dpi * TwipsPerPixelAt96Dpi, dpi);
}

// Where a control lies in its window's client area; a line is a pixel wide at 96 dpi.
RECT pixelRect(const ControlDesign& design, int dpi);

} // namespace vantrel::win32
