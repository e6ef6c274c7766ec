#include "ui/win32/units.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel::win32 {

RECT pixelRect(const ControlDesign& design, int dpi)
{
    if (design.kind == ControlKind::Line) {
        // A horizontal or vertical rule; like a drawn line, it stops short of
        // its end point. For a line, width and height hold the end point.
        const int x1 = pixels(design.left, dpi);
        const int y1 = pixels(design.top, dpi);
        const int x2 = pixels(design.width, dpi);
        const int y2 = pixels(design.height, dpi);
        const int thickness = std::max(1, scaledPixels(1, dpi));
        return {std::min(x1, x2), std::min(y1, y2), std::min(x1, x2) + std::max(thickness, std::abs(x2 - x1)),
                std::min(y1, y2) + std::max(thickness, std::abs(y2 - y1))};
    }
    const int left = pixels(design.left, dpi);
    const int top = pixels(design.top, dpi);
    return {left, top, left + pixels(design.width, dpi), top + pixels(design.height, dpi)};
}

COLORREF toColorRef(Colour colour)
{
    // The designs number the system colours as GetSysColor does.
    if (colour.isSystem())
        return GetSysColor(colour.systemIndex());
    return RGB(colour.red(), colour.green(), colour.blue());
}

OwnedFont createFont(const FontDesign& design, int dpi)
{
    // A negative height asks for the character height, as a point size means.
    const int height = -MulDiv(design.centiPoints, dpi, CentiPointsPerInch);
    // The bitmap sans-serif face is drawn well only at its small regular size;
    // larger or bold text asks Windows for a scalable face of the same family.
    constexpr std::uint16_t bitmapSansLargest = 825;
    const bool scalable = design.face == DefaultFont.face && (design.bold || design.centiPoints > bitmapSansLargest);
    const std::wstring face = toWide(design.face);
    return OwnedFont(CreateFontW(height, 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, scalable ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

} // namespace vantrel::win32
