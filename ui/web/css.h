#pragma once

// The designs' units and values in the page's terms.

#include "ui/forms/control_geometry.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"

#include <string>

namespace vantrel::web {

// The one place where twips become CSS pixels: 15 twips to a pixel, as at
// 96 dpi. The browser scales CSS pixels for its zoom and the screen's density.
constexpr int cssPixels(int twips)
{
    return (twips + TwipsPerPixelAt96Dpi / 2) / TwipsPerPixelAt96Dpi;
}

static_assert(cssPixels(5295) == 353 && cssPixels(3975) == 265 && cssPixels(495) == 33);

// A font's size in CSS pixels: points at 96 dpi.
constexpr int fontPixels(const FontDesign& font)
{
    return (font.centiPoints * 96 + 3600) / 7200;
}

static_assert(fontPixels({"MS Sans Serif", 825, false}) == 11 && fontPixels({"MS Sans Serif", 1350, true}) == 18);

// The height of a printed line: the design's face takes six fifths of its
// size (13 pixels a line at 11). Faces that stand in for it are shorter, and
// the window's layout holds only at the design's pitch.
constexpr int lineHeightPixels(const FontDesign& font)
{
    return fontPixels(font) * 6 / 5;
}

static_assert(lineHeightPixels({"MS Sans Serif", 825, false}) == 13);

// A CSS colour: #rrggbb, or the browser's own system colour.
std::string cssColour(Colour colour);
// A CSS font shorthand. The page's style sheet maps the designs' faces to the fonts it ships.
std::string cssFont(const FontDesign& font);
// "left:..px;top:..px;width:..px;height:..px" of a rectangle.
std::string cssBox(const PixelRect& rect);

} // namespace vantrel::web
