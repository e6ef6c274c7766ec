#pragma once

#include "ui/forms/form_design.h"
#include "ui/win32/win32_api.h"

#include <string_view>

namespace vantrel::win32 {

inline constexpr int CentiPointsPerInch = 7200;

// The designed font at the designed point size, in the designed face where
// Windows has it and otherwise in the nearest it has; bold where the design
// asks for it, checked on the font Windows selects. With a text and a width,
// the first of those faces in which the text fits that width.
OwnedFont createFont(const FontDesign& design, int dpi, std::wstring_view fitText = {}, int fitWidth = 0);

// Whether Windows has a face of this name.
bool faceInstalled(std::wstring_view face);

// The height of a line of text in the design's font, in pixels at a dpi: the
// face's own metric, whatever face stands in for it (Wine draws "MS Sans
// Serif" at 8.25 pt in Liberation Sans, a pixel short of the face's 13). Zero
// where the face's metric is not known here.
double designLineHeight(const FontDesign& font, int dpi);

} // namespace vantrel::win32
