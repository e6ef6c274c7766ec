#pragma once

#include <array>
#include <cstddef>

namespace vantrel {

struct WinLine {
    std::array<std::size_t, 3> compared; // the order the cells are tested in
    std::array<std::size_t, 3> painted;  // the order the cells are coloured in
};

inline constexpr std::array<WinLine, 8> WinLines{{
    {{1, 0, 2}, {0, 1, 2}}, // top row
    {{4, 3, 5}, {3, 4, 5}}, // middle row
    {{7, 6, 8}, {6, 7, 8}}, // bottom row
    {{3, 0, 6}, {0, 3, 6}}, // left column
    {{4, 1, 7}, {1, 4, 7}}, // middle column
    {{5, 2, 8}, {2, 5, 8}}, // right column
    {{4, 0, 8}, {0, 4, 8}}, // diagonal from the top left
    {{4, 2, 6}, {2, 4, 6}}, // diagonal from the top right
}};

} // namespace vantrel
