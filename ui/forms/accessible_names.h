#pragma once

// What a screen reader calls each control, the same in every run time: a
// named button by its place and what it holds ("Top left cell: empty", "Top
// left cell: X"), another button or a label by its text, a picture by its
// design's name or else by what it shows.

#include "ui/forms/form_design.h"

#include <string>
#include <string_view>

namespace vantrel {

std::string_view pictureName(Picture picture);

std::string accessibleName(const ControlDesign& design, std::string_view caption);

} // namespace vantrel
