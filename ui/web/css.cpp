/*
 * Builds the CSS text for a design's colours, fonts and rectangles. Each function returns a new
 * string and keeps no state, so calls may come in any order.
 */
#include "ui/web/css.h"

#include "ui/forms/font_faces.h"

#include <array>

namespace vantrel::web {

namespace {

void appendPixels(std::string& out, std::string_view property, int value)
{
    out += property;
    out += ':';
    out += std::to_string(value);
    out += "px;";
}

} // namespace

std::string cssColour(Colour colour)
{
    // A system colour stays a CSS keyword, so the browser picks the shade; an index without a case
    // falls back to Canvas.
    if (colour.isSystem()) {
        switch (static_cast<SystemColour>(colour.systemIndex())) {
        case SystemColour::ButtonFace: return "ButtonFace";
        case SystemColour::ButtonText: return "ButtonText";
        case SystemColour::WindowText: return "CanvasText";
        case SystemColour::Window: return "Canvas";
        case SystemColour::GrayText: return "GrayText";
        }
        return "Canvas";
    }
    constexpr std::string_view digits = "0123456789abcdef";
    std::string css = "#";
    // Each channel gives two digits, high half first, so 200 (0xC8) becomes "c8" and 5 becomes
    // "05".
    for (const std::uint8_t channel : std::array{colour.red(), colour.green(), colour.blue()}) {
        css += digits[channel >> 4];
        css += digits[channel & 0xF];
    }
    return css;
}

std::string cssFont(const FontDesign& font)
{
    // Until the page's own face arrives, the text is drawn in a face that
    // stands in for it where the browser's machine has one, nearest first.
    std::string css = font.bold ? "bold " : "";
    css += std::to_string(fontPixels(font));
    css += "px \"";
    css += font.face;
    css += "\",";
    for (const std::string_view face : standInFaces(font.face)) {
        css += '"';
        css += face;
        css += "\",";
    }
    css += "sans-serif";
    return css;
}

std::string cssBox(const PixelRect& rect)
{
    std::string css;
    appendPixels(css, "left", rect.left);
    appendPixels(css, "top", rect.top);
    appendPixels(css, "width", rect.width);
    appendPixels(css, "height", rect.height);
    return css;
}

} // namespace vantrel::web
