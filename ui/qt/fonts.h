#pragma once

#include "ui/form_design.h"

#include <QFont>

namespace vantrel::qt {

// The nearest font this system has to the one designed.
QFont toQFont(const FontDesign& design);

} // namespace vantrel::qt
