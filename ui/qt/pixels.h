#pragma once

#include "ui/forms/control_geometry.h"
#include "ui/forms/pixels.h"

#include <QRect>

namespace vantrel::qt {

// Where a control lies in its window's client area, in device-independent
// pixels, which Qt scales on high-DPI screens; a line is one pixel wide.
inline QRect pixelRect(const ControlDesign& design)
{
    const PixelRect r = controlRect(design, designPixels);
    return {r.left, r.top, r.width, r.height};
}

} // namespace vantrel::qt
