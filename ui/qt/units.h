#pragma once

#include "ui/controls.h"
#include "ui/form_design.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

namespace vantrel::qt {

// The one place where twips become pixels: 15 twips to a pixel at 96 dpi.
// These are device-independent pixels; Qt scales them on high-DPI screens.
constexpr int pixels(int twips)
{
    return (twips + TwipsPerPixelAt96Dpi / 2) / TwipsPerPixelAt96Dpi;
}

inline QRect pixelRect(const ControlDesign& design)
{
    return {pixels(design.left), pixels(design.top), pixels(design.width), pixels(design.height)};
}

// A colour of the designs as the screen shows it; system colours come from the palette.
QColor toQColor(Colour colour, const QPalette& palette);

// The nearest font this system has to the one designed.
QFont toQFont(const FontDesign& design);

} // namespace vantrel::qt
