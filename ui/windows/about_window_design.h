/*
 * Constant data for one form: its control records, the lines of its text, and a Design record that
 * refers to the controls and adds the window's own settings. All of it is built at compile time,
 * and Design has to come after Controls because it refers to them. The ids are local to this
 * namespace, so a number here can mean something else in another window.
 */
#pragma once

// The About window as designed: the author's text, a photograph, the web
// address and an "OK" button.

#include "ui/forms/form_design.h"
#include "ui/windows/palette.h"

#include <array>
#include <string_view>

namespace vantrel::about_window {

// An unscoped enum over ControlId, so the names go straight into the .id fields. okButton is 0, as
// is the main window's cells.
enum Id : ControlId {
    okButton,
    webAddressLabel,
    photograph,
};

using palette::Blue;
using palette::Teal;

inline constexpr std::string_view WebAddress = "www.tolmar.example";

// The photograph's left of 2280 and width of 1695 add up to 3975, the clientWidth below, so it
// ends flush with the right edge.
inline constexpr std::array<ControlDesign, 3> Controls{{
    {.kind = ControlKind::CommandButton,
     .id = okButton,
     .name = "Command1",
     .left = 3360,
     .top = 3480,
     .width = 495,
     .height = 255,
     .caption = "OK",
     .backColour = Teal,
     .tabIndex = 0,
     .graphical = true},
    {.kind = ControlKind::Label,
     .id = webAddressLabel,
     .name = "Label1",
     .left = 120,
     .top = 3120,
     .width = 2055,
     .height = 375,
     .caption = WebAddress,
     .foreColour = Blue,
     .font = {"Comic Sans MS", 1125, true},
     .alignment = Alignment::Centre},
    {.kind = ControlKind::Image,
     .id = photograph,
     .name = "Image1",
     .left = 2280,
     .top = 2160,
     .width = 1695,
     .height = 1215,
     .picture = Picture::Photograph,
     .stretch = true},
}};

// What the window prints on itself when it loads, one line each.
inline constexpr std::array<std::string_view, 19> Letter{{
    "",
    "Hello, My name is Kelvo, I'em Crazy Programmer  :)",
    "This is my Project of First Semester on QUORBIX",
    "This is old nice game Vantrel",
    "",
    "Player-1 Play with - X",
    "Player-2 Play with - O",
    "",
    "You must build Horizontal,Vertical or Diagonal line",
    "From THREE same signs -X- or -O-.",
    "",
    "",
    "",
    "Crazy Programmer must to have",
    "Very crazy face, I have'it ------>",
    "",
    "",
    "",
    "Welcome to Home Page of Tolmar Soft Int.",
}};

// closeBoxHides fits how the main window uses this form: it makes the window once and later shows
// that same one again.
inline constexpr FormDesign Design{
    .name = "Form2",
    .caption = "About Me...",
    .borderStyle = BorderStyle::FixedToolWindow,
    .minButton = false,
    .maxButton = false,
    .showInTaskbar = false,
    .centreOnScreen = true,
    .closeBoxHides = true,
    .clientWidth = 3975,
    .clientHeight = 3780,
    .backColour = ButtonFace,
    .foreColour = systemColour(SystemColour::ButtonText),
    .font = DefaultFont,
    .icon = Picture::None,
    .controls = Controls,
    .menu = {},
};

} // namespace vantrel::about_window
