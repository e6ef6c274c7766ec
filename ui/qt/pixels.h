#pragma once

#include "ui/forms/control_geometry.h"
#include "ui/forms/form_design.h"

#include <QRect>

namespace vantrel::qt {

// The one place where twips become pixels: 15 twips to a pixel at 96 dpi.
// These are device-independent pixels; Qt scales them on high-DPI screens.
constexpr int pixels(int twips)
{
    return (twips + TwipsPerPixelAt96Dpi / 2) / TwipsPerPixelAt96Dpi;
}

// Where a control lies in its window's client area; a line is one pixel wide.
inline QRect pixelRect(const ControlDesign& design)
{
    const PixelRect r = controlRect(design, pixels);
    return {r.left, r.top, r.width, r.height};
}

} // namespace vantrel::qt
