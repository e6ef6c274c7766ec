#pragma once

#include "ui/forms/form_design.h"
#include "ui/win32/win32_api.h"

#include <string_view>

namespace vantrel::win32 {

// The designed font at the designed point size, in the designed face where
// Windows has it and otherwise in the nearest it has (ui/forms/font_faces.h);
// bold where the design asks for it, checked on the font Windows selects.
// With a text and a width: the first of those faces in which the text fits
// that width, and where none does, the last at the largest size at which it
// fits (ui/forms/text_fit.h).
OwnedFont createFont(const FontDesign& design, int dpi, std::wstring_view fitText = {}, int fitWidth = 0);

// Whether Windows has a face of this name.
bool faceInstalled(std::wstring_view face);

} // namespace vantrel::win32
