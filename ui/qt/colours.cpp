/*
 * Turns a design's colour into a QColor: a plain one by its own red, green and blue, a system one
 * by its role in the palette the caller passes.
 */
#include "ui/qt/colours.h"

namespace vantrel::qt {

QColor toQColor(Colour colour, const QPalette& palette)
{
    if (!colour.isSystem())
        return {colour.red(), colour.green(), colour.blue()};
    switch (static_cast<SystemColour>(colour.systemIndex())) {
    case SystemColour::ButtonFace: return palette.color(QPalette::Button);
    case SystemColour::ButtonText: return palette.color(QPalette::ButtonText);
    case SystemColour::WindowText: return palette.color(QPalette::WindowText);
    case SystemColour::Window: return palette.color(QPalette::Window);
    case SystemColour::GrayText: return palette.color(QPalette::Disabled, QPalette::WindowText);
    }
    // A system index without a case above is drawn as the window's background.
    return palette.color(QPalette::Window);
}

} // namespace vantrel::qt
