#pragma once

// How a window looks when the player has asked the system for high contrast,
// decided once for every run time. The design's own colours give way to the
// system's, which the run time supplies: faces in the window's and the
// buttons' colours, texts in their text colours, disabled captions in the
// grey text colour. A command button's raised edges give way to a frame of
// its text colour, and a button painted another colour than its design's (a
// winning cell, a drawn board) shows it by a heavy frame, as colour no longer
// can. A run time says only whether the player asked for it.

#include "ui/forms/form_design.h"

namespace vantrel {

enum class Contrast : std::uint8_t { AsDesigned, High };

struct ControlLook {
    Colour face;
    Colour text;
    Colour disabledText = systemColour(SystemColour::GrayText); // only in high contrast
    int frame = 0; // a frame of the text colour in pixels at 96 dpi, in place of the designed edges; 0: none
    friend constexpr bool operator==(const ControlLook&, const ControlLook&) = default;
};

inline constexpr int ContrastFrame = 1;
inline constexpr int MarkedContrastFrame = 4;

// The look of a control painted in `face` (a button's BackColor of the moment; the design's otherwise).
constexpr ControlLook controlLook(const ControlDesign& control, Colour face, Contrast contrast)
{
    if (contrast == Contrast::AsDesigned)
        return {face, control.foreColour};
    if (control.kind == ControlKind::CommandButton)
        return {systemColour(SystemColour::ButtonFace), systemColour(SystemColour::ButtonText),
                systemColour(SystemColour::GrayText), face == control.backColour ? ContrastFrame : MarkedContrastFrame};
    return {systemColour(SystemColour::Window), systemColour(SystemColour::WindowText)};
}

// The look of the window's client area and of what it prints.
constexpr ControlLook windowLook(const FormDesign& design, Contrast contrast)
{
    if (contrast == Contrast::AsDesigned)
        return {design.backColour, design.foreColour};
    return {systemColour(SystemColour::Window), systemColour(SystemColour::WindowText)};
}

} // namespace vantrel
