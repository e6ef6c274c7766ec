#include "ui/forms/tab_order.h"

#include <limits>
#include <numeric>

namespace vantrel {

std::vector<std::size_t> tabOrder(const FormDesign& design)
{
    std::vector<std::size_t> order(design.controls.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto key = [&](std::size_t record) {
        const int tab = design.controls[record].tabIndex;
        return tab < 0 ? std::numeric_limits<int>::max() : tab;
    };
    // A stable insertion sort: a window has a few dozen controls, and std::stable_sort's merging costs the web
    // page's module some 4 KB.
    for (std::size_t sorted = 1; sorted < order.size(); ++sorted) {
        const std::size_t record = order[sorted];
        std::size_t place = sorted;
        for (; place > 0 && key(order[place - 1]) > key(record); --place)
            order[place] = order[place - 1];
        order[place] = record;
    }
    return order;
}

} // namespace vantrel
