#pragma once

// The order in which Tab goes through a window's controls, the same in every
// run time: a window makes its controls in this order, and each toolkit takes
// the order of making as the order of the keyboard's focus.

#include "ui/forms/form_design.h"

#include <cstddef>
#include <vector>

namespace vantrel {

// A command button with a tab index takes the keyboard focus; nothing else does.
constexpr bool takesFocus(const ControlDesign& control)
{
    return control.kind == ControlKind::CommandButton && control.tabIndex >= 0;
}

// The design's records with a tab index, by it, then the others in the order of the design.
std::vector<std::size_t> tabOrder(const FormDesign& design);

} // namespace vantrel
