#pragma once

#include "ui/forms/controls.h"

#include <QColor>
#include <QPalette>

namespace vantrel::qt {

// A colour of the designs as the screen shows it; system colours come from the palette.
QColor toQColor(Colour colour, const QPalette& palette);

} // namespace vantrel::qt
