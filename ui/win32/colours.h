#pragma once

#include "ui/forms/controls.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

// A colour of the designs as a COLORREF; system colours are the system's own.
COLORREF toColourRef(Colour colour);

} // namespace vantrel::win32
