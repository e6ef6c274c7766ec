#pragma once

// What an owner-drawn control paints with.

#include "ui/forms/controls.h"
#include "ui/win32/gdi_cache.h"
#include "ui/win32/photograph.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

// The pictures the program carries in its resources.
struct Pictures {
    HICON smiley = nullptr;
    const Photograph* photograph = nullptr;
};

struct PaintContext {
    const DRAWITEMSTRUCT& item;
    GdiCache& gdi; // at the window's dpi
    Colour formBackColour;
    const Pictures& pictures;
};

} // namespace vantrel::win32
