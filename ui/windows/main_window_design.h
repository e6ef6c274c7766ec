/*
 * Constant data for the main form: ids, the control and menu tables, an extra shortcut, and the
 * Design record that ties them together. boardButton computes the nine cells from their index,
 * while the other controls are written out. The handlers and the presenter find controls by id,
 * plus an index for the cells, so the ids link this layout to the behaviour. Design refers to
 * Controls, Menu and Keys and must stay below them.
 */
#pragma once

// The main window as designed: the board, the two labels, the smileys, the
// "New Game" button and the menu.

#include "ui/forms/form_design.h"
#include "ui/windows/palette.h"

#include <array>

namespace vantrel::main_window {

enum Id : ControlId {
    // One id for all nine board buttons; the index, 0 to 8, tells them apart.
    cells,
    newGameButton,
    turnLabel,
    resultLabel,
    leftSmiley,
    rightSmiley,
    topRule,
    // Menu items share the numbering with the controls because click receives both as a ControlId.
    // scoreLabel, further down, is a control again, so position in this list does not tell the two
    // kinds apart.
    gameMenu,
    newGameItem,
    exitItem,
    otherMenu,
    aboutItem,
    undoItem,
    redoItem,
    opponentMenu,
    personItem,
    easyItem,
    fairItem,
    perfectItem,
    playsOItem,
    playsXItem,
    showScoreItem,
    alternateItem,
    scoreLabel,
    // Not a control: the computer's move, when it is due.
    computerMoveDue,
};

using palette::Blue;
using palette::Olive;
using palette::Orange;
using palette::Red;

inline constexpr FontDesign BoardFont{"MS Sans Serif", 1350, true};

// Row by row from the top left, in step with the button index. A changed order would make screen
// readers, and the sentences for undo and redo, name the wrong cell.
inline constexpr std::array<std::string_view, 9> CellNames{
    "Top left cell",     "Top middle cell",  "Top right cell",     "Middle left cell",  "Centre cell",
    "Middle right cell", "Bottom left cell", "Bottom middle cell", "Bottom right cell",
};

// Index 5 is column 2 of row 1: left 1920 + 960 = 2880, top 1080 + 480 = 1560. Buttons are 495
// wide but stand 480 apart, so neighbours overlap by 15. The index must be 0 to 8; in a constant
// such as Controls, a larger one reads past CellNames and does not compile.
constexpr ControlDesign boardButton(std::int16_t index)
{
    return {.kind = ControlKind::CommandButton,
            .id = cells,
            .name = "Command1",
            .index = index,
            .left = 1920 + 480 * (index % 3),
            .top = 1080 + 480 * (index / 3),
            .width = 495,
            .height = 495,
            .font = BoardFont,
            .tabIndex = index,
            .graphical = true,
            .accessibleName = CellNames[static_cast<std::size_t>(index)]};
}

// Nine cells and seven other controls. The size is written by hand: one entry too many does not
// compile, but one too few leaves a default record at the end. The bands are stacked closely: the
// board ends at 2535, the score label runs from 2565 to 2850, and the result starts at 2880. Both
// smileys must have the same .visible, which the board presenter checks at compile time.
inline constexpr std::array<ControlDesign, 16> Controls{{
    boardButton(0),
    boardButton(1),
    boardButton(2),
    boardButton(3),
    boardButton(4),
    boardButton(5),
    boardButton(6),
    boardButton(7),
    boardButton(8),
    {.kind = ControlKind::CommandButton,
     .id = newGameButton,
     .name = "Command2",
     .left = 4080,
     .top = 120,
     .width = 1095,
     .height = 315,
     .caption = "New Game",
     .backColour = Orange,
     .font = {"MS Sans Serif", 825, true},
     .tabIndex = 11,
     .graphical = true},
    {.kind = ControlKind::Label,
     .id = turnLabel,
     .name = "Label1",
     .left = 1560,
     .top = 240,
     .width = 1995,
     .height = 375,
     .backColour = Olive,
     .foreColour = Blue,
     .font = {"MS Sans Serif", 1350, true},
     .alignment = Alignment::Centre,
     .tabIndex = 9,
     .announce = Announce::Status},
    {.kind = ControlKind::Label,
     .id = resultLabel,
     .name = "Label2",
     .left = 120,
     .top = 2880,
     .width = 5175,
     .height = 975,
     .backColour = Olive,
     .foreColour = Red,
     .font = {"MS Sans Serif", 2925, true},
     .alignment = Alignment::Centre,
     .tabIndex = 10,
     .announce = Announce::Headline},
    {.kind = ControlKind::Image,
     .id = leftSmiley,
     .name = "Image1",
     .left = 600,
     .top = 1440,
     .width = 840,
     .height = 840,
     .visible = false,
     .picture = Picture::Smiley,
     .stretch = true},
    {.kind = ControlKind::Image,
     .id = rightSmiley,
     .name = "Image2",
     .left = 3840,
     .top = 1440,
     .width = 840,
     .height = 840,
     .visible = false,
     .picture = Picture::Smiley,
     .stretch = true},
    {.kind = ControlKind::Line,
     .id = topRule,
     .name = "Line1",
     .left = 0,
     .top = 0,
     .width = 5280,
     .height = 0,
     .foreColour = systemColour(SystemColour::WindowText)},
    // The score, when the player asks for it, in the band between the board and the result.
    {.kind = ControlKind::Label,
     .id = scoreLabel,
     .name = "Label3",
     .left = 120,
     .top = 2565,
     .width = 5175,
     .height = 285,
     .backColour = Olive,
     .foreColour = Blue,
     .font = {"MS Sans Serif", 825, true},
     .alignment = Alignment::Centre,
     .tabIndex = 12,
     .visible = false,
     .announce = Announce::Never}, // the window says the score itself, after what undo or redo says
}};

// What choosing another opponent or seat does beyond its caption.
inline constexpr std::string_view StartsAfresh = "Starts a new game, with a new score.";

// The number after the caption is the depth, and an entry belongs to the nearest shallower one
// above it: personItem, at 2, sits under opponentMenu, at 1. Order therefore matters as much as
// content. Separators have no control of their own and use NoControl. The four opponents carry 1
// after MenuKind::Radio and the two seats carry 2, as one choice of each kind holds at a time.
// Letters marked with & differ within a list, so a key press picks one entry.
inline constexpr std::array<MenuDesign, 21> Menu{{
    {gameMenu, "mnuGame", "&Game", 0},
    {newGameItem, "mnuGNew", "&New Game", 1, Shortcut::CtrlN},
    {NoControl, "mnuGBar1", "-", 1, Shortcut::None, MenuKind::Separator},
    {undoItem, "mnuGUndo", "&Undo", 1, Shortcut::CtrlZ},
    {redoItem, "mnuGRedo", "&Redo", 1, Shortcut::CtrlY},
    {NoControl, "mnuGBar2", "-", 1, Shortcut::None, MenuKind::Separator},
    {opponentMenu, "mnuGOpponent", "&Opponent", 1, Shortcut::None, MenuKind::Submenu},
    {personItem, "mnuGOPerson", "&Another Person", 2, Shortcut::None, MenuKind::Radio, 1, StartsAfresh},
    {easyItem, "mnuGOEasy", "Computer: &Easy", 2, Shortcut::None, MenuKind::Radio, 1, StartsAfresh},
    {fairItem, "mnuGOFair", "Computer: &Fair", 2, Shortcut::None, MenuKind::Radio, 1, StartsAfresh},
    {perfectItem, "mnuGOPerfect", "Computer: &Perfect", 2, Shortcut::None, MenuKind::Radio, 1, StartsAfresh},
    {NoControl, "mnuGOBar", "-", 2, Shortcut::None, MenuKind::Separator},
    {playsOItem, "mnuGOPlaysO", "Computer Plays &O", 2, Shortcut::None, MenuKind::Radio, 2, StartsAfresh},
    {playsXItem, "mnuGOPlaysX", "Computer Plays &X", 2, Shortcut::None, MenuKind::Radio, 2, StartsAfresh},
    {NoControl, "mnuGBar3", "-", 1, Shortcut::None, MenuKind::Separator},
    {showScoreItem, "mnuGScore", "&Show Score", 1, Shortcut::None, MenuKind::Check},
    {alternateItem, "mnuGAlternate", "&Alternate Who Starts", 1, Shortcut::None, MenuKind::Check},
    {NoControl, "mnuGBar4", "-", 1, Shortcut::None, MenuKind::Separator},
    {exitItem, "mnuGExit", "&Exit", 1},
    {otherMenu, "mnuOther", "&Other", 0},
    {aboutItem, "mnuOAbout", "&About", 1},
}};

// Redo's second key.
inline constexpr std::array<KeyDesign, 1> Keys{{
    {redoItem, Shortcut::CtrlShiftZ},
}};

// closeBoxHides is false here, unlike in the About window, which is hidden and shown again. The
// run of spaces in the caption is part of the title.
inline constexpr FormDesign Design{
    .name = "Form1",
    .caption = "Vantrel                                      Version 1.02",
    .borderStyle = BorderStyle::FixedSingle,
    .minButton = true,
    .maxButton = false,
    .showInTaskbar = true,
    .centreOnScreen = true,
    .closeBoxHides = false,
    .clientWidth = 5295,
    .clientHeight = 3975,
    .backColour = Olive,
    .foreColour = systemColour(SystemColour::ButtonText),
    .font = {"MS Sans Serif", 2400, true},
    .icon = Picture::Smiley,
    .controls = Controls,
    .menu = Menu,
    .keys = Keys,
};

// Guards the spaces in the caption: 7 letters, 38 spaces and 12 characters make 57. An editor or
// formatter that shortens the run breaks the build instead of quietly changing the title.
static_assert(Design.caption.size() == 57);

} // namespace vantrel::main_window
