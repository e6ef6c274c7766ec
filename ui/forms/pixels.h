#pragma once

// The one rounding from the designs' units to pixels, for every run time:
// twips (1440 to the inch) and points (72 to the inch) at a screen's dots per
// inch, 96 unless the run time scales by itself.

#include "ui/forms/form_design.h"

namespace vantrel {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int DesignDpi = 96;
inline constexpr int CentiPointsPerInch = 7200;

namespace pixels_detail {
constexpr int rounded(long long numerator, long long denominator)
{
    return static_cast<int>(numerator >= 0 ? (numerator + denominator / 2) / denominator
                                           : -((-numerator + denominator / 2) / denominator));
}
} // namespace pixels_detail

// A length in twips as whole pixels, halves away from zero.
constexpr int pixelsOf(int twips, int dpi = DesignDpi)
{
    return pixels_detail::rounded(static_cast<long long>(twips) * dpi, TwipsPerInch);
}

// Twips as pixels at the designs' 96 dpi, for a run time whose toolkit scales
// them for the screen itself (Qt's device-independent pixels, CSS pixels).
constexpr int designPixels(int twips)
{
    return pixelsOf(twips);
}

// A count of pixels at 96 dpi, on a screen of `dpi`.
constexpr int scaledPixels(int pixelsAt96Dpi, int dpi)
{
    return pixelsOf(pixelsAt96Dpi * TwipsPerPixelAt96Dpi, dpi);
}

// A font's character height (its point size) in whole pixels.
constexpr int fontPixels(const FontDesign& font, int dpi = DesignDpi)
{
    return pixels_detail::rounded(static_cast<long long>(font.centiPoints) * dpi, CentiPointsPerInch);
}

static_assert(pixelsOf(5295) == 353 && pixelsOf(3975) == 265 && pixelsOf(495) == 33);
static_assert(pixelsOf(5295, 144) == 530 && pixelsOf(-15) == -1);
static_assert(fontPixels({"MS Sans Serif", 825, false}) == 11 && fontPixels({"MS Sans Serif", 1350, true}) == 18);

} // namespace vantrel
