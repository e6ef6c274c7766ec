#include "ui/win32/units.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel::win32 {

std::wstring toWide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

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
    const std::wstring face = toWide(design.face);
    return OwnedFont(CreateFontW(height, 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

} // namespace vantrel::win32
