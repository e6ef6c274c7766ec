#pragma once

// The vocabulary in which a window is designed: the window's own properties,
// its controls and its menu, all as compile-time data. Sizes are in twips.

#include "ui/forms/controls.h"
#include "ui/forms/failure.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel {

using ControlId = std::uint8_t; // a window's own enumeration of its controls and menu items
inline constexpr std::int16_t NotInArray = -1;
// The id of what is nobody's to address: a menu's separators.
inline constexpr ControlId NoControl = 0xFF;

enum class ControlKind : std::uint8_t { CommandButton, Label, Image, Line };

enum class BorderStyle : std::uint8_t {
    FixedSingle = 1,     // not resizable, with a title bar and a close box
    FixedToolWindow = 4, // a small title bar with a close box only
};

enum class Alignment : std::uint8_t { Left, Right, Centre };

enum class Picture : std::uint8_t { None, Smiley, Photograph };

enum class Shortcut : std::uint8_t { None, CtrlN, CtrlZ, CtrlShiftZ, CtrlY };

// What a screen reader hears when an event changes a control's text.
enum class Announce : std::uint8_t {
    Change,   // the control's accessible name (a label's text)
    Status,   // the same, unless a headline is announced in the same event
    Headline, // the text, standing in for the event's statuses
    Never,
};

struct FontDesign {
    std::string_view face;
    std::uint16_t centiPoints; // 13.5 pt is 1350
    bool bold;
};

// The run time's default window font, a small regular sans-serif face.
inline constexpr FontDesign DefaultFont{"MS Sans Serif", 825, false};

struct ControlDesign {
    ControlKind kind;
    ControlId id;
    std::string_view name;
    std::int16_t index = NotInArray; // position in the control array, if any
    int left = 0;
    int top = 0;
    int width = 0;  // for a line, the end point's x
    int height = 0; // for a line, the end point's y
    std::string_view caption{};
    Colour backColour = ButtonFace;
    Colour foreColour = systemColour(SystemColour::ButtonText);
    FontDesign font = DefaultFont;
    Alignment alignment = Alignment::Left;
    int tabIndex = -1;      // -1: takes no focus
    bool graphical = false; // a button painted in its BackColor
    bool visible = true;
    Picture picture = Picture::None;
    bool stretch = false;
    std::string_view accessibleName{}; // what a screen reader calls the control
    Announce announce = Announce::Change;
};

enum class MenuKind : std::uint8_t {
    Command,   // does what it says when chosen
    Check,     // a choice that is on or off, shown with a check mark
    Radio,     // one choice of its group, shown with a dot
    Submenu,   // opens the items one level below it
    Separator, // a line between groups of items
};

struct MenuDesign {
    ControlId id; // NoControl for a separator
    std::string_view name;
    std::string_view caption; // '&' marks the access key
    // 0 on the menu bar, 1 inside the menu above it, 2 inside the submenu above it.
    int level;
    Shortcut shortcut = Shortcut::None;
    MenuKind kind = MenuKind::Command;
    std::uint8_t group = 0; // a radio item's group, in which one item at a time is checked
    // What choosing it does beyond what its caption says, for a tooltip or a status line.
    std::string_view hint{};
};

constexpr bool isChosenItem(const MenuDesign& item)
{
    return item.kind == MenuKind::Command || item.kind == MenuKind::Check || item.kind == MenuKind::Radio;
}

// A key that acts without a menu item of its own: the window's handlers get
// it as a click on `id`. A second key of a menu item is `id`'s, and counts as
// the item chosen.
struct KeyDesign {
    ControlId id;
    Shortcut shortcut;
};

struct FormDesign {
    std::string_view name;
    std::string_view caption;
    BorderStyle borderStyle;
    bool minButton;
    bool maxButton;
    bool showInTaskbar;
    bool centreOnScreen;
    bool closeBoxHides; // otherwise the close box ends the program
    int clientWidth;
    int clientHeight;
    Colour backColour;
    Colour foreColour;
    FontDesign font;
    Picture icon;
    std::span<const ControlDesign> controls;
    std::span<const MenuDesign> menu;
    std::span<const KeyDesign> keys{};
};

inline constexpr int TwipsPerPixelAt96Dpi = 15;

// Where a control stands in its window's design table; a run time keeps its
// controls in the same order.
constexpr std::size_t recordOf(const FormDesign& design, ControlId id, std::int16_t index = NotInArray)
{
    for (std::size_t i = 0; i < design.controls.size(); ++i)
        if (design.controls[i].id == id && design.controls[i].index == index)
            return i;
    throw NoSuchControl("the window has no such control");
}

} // namespace vantrel
