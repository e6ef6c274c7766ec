/*
 * Rebuilds nested menus from the design's flat list by each item's level, and finds commands in
 * them by id. Entries point at the design's records, so the design must outlive the tree.
 */
#include "ui/forms/menu_tree.h"

namespace vantrel {

std::vector<MenuEntry> menuTree(const FormDesign& design)
{
    std::vector<MenuEntry> tree;
    // The entry each level's items go into: the latest menu, and the latest submenu in it.
    MenuEntry* parents[2] = {nullptr, nullptr};
    for (const MenuDesign& item : design.menu) {
        if (item.level == 0) {
            tree.push_back({&item, {}});
            // Adding an entry can move its siblings in memory, so the parent pointer is taken
            // afresh after each addition.
            parents[0] = &tree.back();
            parents[1] = nullptr;
        } else if (item.level == 1 && parents[0]) {
            parents[0]->entries.push_back({&item, {}});
            parents[1] = item.kind == MenuKind::Submenu ? &parents[0]->entries.back() : nullptr;
        } else if (item.level == 2 && parents[1]) {
            parents[1]->entries.push_back({&item, {}});
        }
    }
    return tree;
}

const MenuDesign* menuCommand(const FormDesign& design, ControlId id)
{
    const MenuDesign* found = nullptr;
    forEachMenuCommand(design, [&](const MenuDesign& item) {
        if (item.id == id && !found)
            found = &item;
    });
    return found;
}

} // namespace vantrel
