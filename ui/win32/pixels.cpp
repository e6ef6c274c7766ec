/*
 * Converts a control's designed place to a Win32 rectangle, turning width and height into right
 * and bottom edges and keeping a line at least one pixel thick.
 */
#include "ui/win32/pixels.h"

#include "ui/forms/control_geometry.h"

#include <algorithm>

namespace vantrel::win32 {

RECT pixelRect(const ControlDesign& design, int dpi)
{
    const PixelRect r = controlRect(
        design, [dpi](int twips) { return pixelsOf(twips, dpi); }, std::max(1, scaledPixels(1, dpi)));
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

} // namespace vantrel::win32
