/*
 * Splits a design's flat menu list into branches: an item of level 0 opens one, and deeper items
 * join the latest. The branches point to the design's records, so the design must outlive them.
 */
#include "ui/forms/menu_tree.h"

namespace vantrel {

std::vector<MenuBranch> menuTree(const FormDesign& design)
{
    std::vector<MenuBranch> tree;
    for (const MenuDesign& item : design.menu) {
        if (item.level == 0)
            tree.push_back({&item, {}});
        else if (!tree.empty())
            tree.back().commands.push_back(&item);
    }
    return tree;
}

} // namespace vantrel
