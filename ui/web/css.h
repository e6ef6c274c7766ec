#pragma once

// The designs' units and values in the page's terms.

#include "ui/forms/control_geometry.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"
#include "ui/forms/pixels.h"

#include <string>

namespace vantrel::web {

// A CSS colour: #rrggbb, or the browser's own system colour.
std::string cssColour(Colour colour);
// A CSS font shorthand. The page's style sheet maps the designs' faces to the fonts it ships.
std::string cssFont(const FontDesign& font);
// "left:..px;top:..px;width:..px;height:..px" of a rectangle.
std::string cssBox(const PixelRect& rect);

} // namespace vantrel::web
