#pragma once

// What a screen reader calls each control, the same in every run time: a
// named button by its place and what it holds ("Top left cell: empty", "Top
// left cell: X"), another button or a label by its text, a picture by its
// design's name or else by what it shows. The names are spoken in the
// translation in use, like the captions they go with.

#include "ui/forms/form_design.h"

#include <string>
#include <string_view>

namespace vantrel {

// The game's own words for what a screen reader says, before translation.
inline constexpr std::string_view EmptyCellName = "empty";
inline constexpr std::string_view SmileyName = "Smiley";
inline constexpr std::string_view PhotographName = "Photograph of a grimacing face";
// The buttons of a title bar the game draws itself.
inline constexpr std::string_view MinimiseBoxName = "Minimise";
inline constexpr std::string_view CloseBoxName = "Close";

std::string_view pictureName(Picture picture);

std::string accessibleName(const ControlDesign& design, std::string_view caption);

} // namespace vantrel
