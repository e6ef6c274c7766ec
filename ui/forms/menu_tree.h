#pragma once

// A window's menu bar as every run time builds it: each menu's title with the
// commands inside it, and the keys and the text of a command's shortcut.

#include "ui/forms/form_design.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vantrel {

struct MenuBranch {
    const MenuDesign* title;
    std::vector<const MenuDesign*> commands;
};

// The menus in the order of the design; a command before the first title has no menu and is left out.
std::vector<MenuBranch> menuTree(const FormDesign& design);

struct ShortcutKeys {
    bool control;
    char key;                   // an upper-case letter
    std::string_view text;      // as a menu shows it beside the command: "Ctrl+N"
    std::string_view ariaNames; // as aria-keyshortcuts names it: "Control+N"
    bool shift = false;
};

constexpr std::optional<ShortcutKeys> shortcutKeys(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::CtrlN: return ShortcutKeys{true, 'N', "Ctrl+N", "Control+N"};
    case Shortcut::CtrlZ: return ShortcutKeys{true, 'Z', "Ctrl+Z", "Control+Z"};
    case Shortcut::CtrlShiftZ: return ShortcutKeys{true, 'Z', "Ctrl+Shift+Z", "Control+Shift+Z", true};
    case Shortcut::CtrlY: return ShortcutKeys{true, 'Y', "Ctrl+Y", "Control+Y"};
    case Shortcut::None: break;
    }
    return std::nullopt;
}

} // namespace vantrel
