#include "ui/forms/tab_order.h"

#include <algorithm>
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
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

} // namespace vantrel
