/*
 * Builds two constant form designs that differ only in whether the close box hides the window.
 * Controls and menu items draw their ids from one enumeration, and design() joins both tables with
 * fixed window settings. Tests copy one of the results and replace the members they care about.
 */
#pragma once

// A small window for the form library's tests: a button, an array of two
// named buttons, a label of each kind of announcement, a picture, a rule and a
// menu with one command.

#include "ui/forms/form_design.h"

#include <array>

namespace vantrel::testing::sample {

// Counts from 0, so command is 9, a number that expected key tables spell out as "menu 9"; a name
// inserted before it shifts that. The two buttons of the array share cells and differ by index.
enum Id : ControlId { single, cells, status, outcome, note, silent, picture, rule, menu, command };

inline constexpr std::array<ControlDesign, 9> Controls{{
    {.kind = ControlKind::CommandButton, .id = single, .name = "Single", .caption = "Go"},
    {.kind = ControlKind::CommandButton, .id = cells, .name = "Cells", .index = 0, .accessibleName = "First cell"},
    {.kind = ControlKind::CommandButton, .id = cells, .name = "Cells", .index = 1, .accessibleName = "Second cell"},
    {.kind = ControlKind::Label, .id = status, .name = "Status", .announce = Announce::Status},
    {.kind = ControlKind::Label, .id = outcome, .name = "Outcome", .announce = Announce::Headline},
    {.kind = ControlKind::Label, .id = note, .name = "Note"},
    {.kind = ControlKind::Label, .id = silent, .name = "Silent", .announce = Announce::Never},
    {.kind = ControlKind::Image, .id = picture, .name = "Picture", .picture = Picture::Smiley},
    {.kind = ControlKind::Line, .id = rule, .name = "Rule", .width = 300},
}};

// Level 0 is the title in the menu bar, level 1 the command below it.
inline constexpr std::array<MenuDesign, 2> Menu{{
    {menu, "mnuMenu", "&Menu", 0},
    {command, "mnuCommand", "&Command", 1},
}};

constexpr FormDesign design(bool closeBoxHides)
{
    return {.name = "Sample",
            .caption = "Sample",
            .borderStyle = BorderStyle::FixedSingle,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .centreOnScreen = false,
            .closeBoxHides = closeBoxHides,
            .clientWidth = 600,
            .clientHeight = 600,
            .backColour = ButtonFace,
            .foreColour = ButtonFace,
            .font = DefaultFont,
            .icon = Picture::None,
            .controls = Controls,
            .menu = Menu};
}

inline constexpr FormDesign Hiding = design(true);
inline constexpr FormDesign Ending = design(false);

} // namespace vantrel::testing::sample
