#pragma once

// A window's menu bar as every run time builds it: each menu's title with the
// commands inside it. Their shortcuts are in the window's key table.

#include "ui/forms/form_design.h"

#include <string_view>
#include <vector>

namespace vantrel {

struct MenuBranch {
    const MenuDesign* title;
    std::vector<const MenuDesign*> commands;
};

// The menus in the order of the design; a command before the first title has no menu and is left out.
std::vector<MenuBranch> menuTree(const FormDesign& design);

// Calls `command` with each command inside a menu, in the order of the design.
template <typename Command>
void forEachMenuCommand(const FormDesign& design, Command command)
{
    bool inMenu = false;
    for (const MenuDesign& item : design.menu) {
        if (item.level == 0)
            inMenu = true;
        else if (inMenu)
            command(item);
    }
}

} // namespace vantrel
