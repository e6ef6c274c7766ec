#pragma once

// A window's menu bar as every run time builds it: each menu's title with its
// items, a submenu's with the items below it. Their shortcuts are in the
// window's key table.

#include "ui/forms/form_design.h"

#include <string_view>
#include <vector>

namespace vantrel {

struct MenuEntry {
    const MenuDesign* item;
    std::vector<MenuEntry> entries; // a menu's or a submenu's items, in the order of the design
};

// The menus in the order of the design. An item outside any menu (a command
// before the first title, one a level below an item that is no submenu) is
// left out.
std::vector<MenuEntry> menuTree(const FormDesign& design);

// Calls `chosen` with each item inside a menu that can be chosen (a command,
// a check or a radio item), in the order of the design.
template <typename Chosen>
void forEachMenuCommand(const FormDesign& design, Chosen chosen)
{
    const auto visit = [&](const MenuEntry& entry, const auto& self) -> void {
        for (const MenuEntry& inner : entry.entries) {
            if (isChosenItem(*inner.item))
                chosen(*inner.item);
            self(inner, self);
        }
    };
    for (const MenuEntry& menu : menuTree(design))
        visit(menu, visit);
}

// The item of `id` inside a menu that can be chosen, or null.
const MenuDesign* menuCommand(const FormDesign& design, ControlId id);

} // namespace vantrel
