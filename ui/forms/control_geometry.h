#pragma once

// Where a control of a design lies in its window's client area, in the pixels
// of a run time's own conversion from twips.

#include "ui/forms/form_design.h"

#include <algorithm>

namespace vantrel {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// `toPixels` turns a length in twips into pixels. A line's width and height
// hold its end point; it becomes a horizontal or vertical rule at least
// `lineThickness` pixels across that, like a drawn line, stops short of its end.
template <typename ToPixels>
constexpr PixelRect controlRect(const ControlDesign& design, ToPixels toPixels, int lineThickness = 1)
{
    const int x1 = toPixels(design.left);
    const int y1 = toPixels(design.top);
    if (design.kind != ControlKind::Line)
        return {x1, y1, toPixels(design.width), toPixels(design.height)};
    const int x2 = toPixels(design.width);
    const int y2 = toPixels(design.height);
    const auto distance = [](int a, int b) { return a < b ? b - a : a - b; };
    return {std::min(x1, x2), std::min(y1, y2), std::max(lineThickness, distance(x1, x2)),
            std::max(lineThickness, distance(y1, y2))};
}

// How wide a line of text printed on the window at `top`, `lineHeight` high,
// may run from the left edge: to a pixel short of the first visible control
// beside it, or to the window's edge.
template <typename ToPixels>
constexpr int printRoom(const FormDesign& design, int top, int lineHeight, ToPixels toPixels)
{
    int room = toPixels(design.clientWidth);
    for (const ControlDesign& control : design.controls) {
        if (control.kind == ControlKind::Line || !control.visible)
            continue;
        const PixelRect rect = controlRect(control, toPixels);
        if (rect.left > 0 && rect.top < top + lineHeight && top < rect.top + rect.height)
            room = std::min(room, rect.left);
    }
    return room - 1;
}

namespace geometry_checks {
constexpr int atOneToOne(int twips)
{
    return twips;
}
constexpr ControlDesign backwardsLine{
    .kind = ControlKind::Line, .id = 0, .name = "Line", .left = 90, .top = 40, .width = 30, .height = 40};
static_assert(controlRect(backwardsLine, atOneToOne, 2) == PixelRect{30, 40, 60, 2});
} // namespace geometry_checks

} // namespace vantrel
