#pragma once

#include "ui/form_design.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

inline constexpr int CentiPointsPerInch = 7200;

// The designed font at the designed point size; Windows picks the nearest face it has.
OwnedFont createFont(const FontDesign& design, int dpi);

} // namespace vantrel::win32
