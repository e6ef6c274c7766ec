#pragma once

// The game as the players understand it, written apart from the game's code:
// its own list of lines, looked at as a whole after every move. Header-only and
// toolkit-free, for every suite that checks the game against it.

#include <algorithm>
#include <array>
#include <string_view>

namespace vantrel::testing {

class Model {
public:
    static constexpr std::array<std::array<int, 3>, 8> Lines{{
        {0, 1, 2},
        {3, 4, 5},
        {6, 7, 8},
        {0, 3, 6},
        {1, 4, 7},
        {2, 5, 8},
        {0, 4, 8},
        {2, 4, 6},
    }};

    // A click on a cell: it takes the mark of the player to move if the cell
    // is empty and the game goes on.
    void click(int cell)
    {
        if (over() || m_board.at(static_cast<std::size_t>(cell)) != 0)
            return;
        m_board[static_cast<std::size_t>(cell)] = m_turn;
        m_turn = 3 - m_turn;
    }

    // A cleared board; Player-1 moves first unless `first` is 2.
    void newGame(int first = 1)
    {
        *this = Model{};
        m_turn = first;
    }

    // 0 for an empty cell, else the player 1 (X) or 2 (O).
    int mark(int cell) const { return m_board.at(static_cast<std::size_t>(cell)); }
    int turn() const { return m_turn; }

    bool lineHolds(const std::array<int, 3>& line) const
    {
        const int m = mark(line[0]);
        return m != 0 && mark(line[1]) == m && mark(line[2]) == m;
    }
    int winner() const
    {
        for (const auto& line : Lines)
            if (lineHolds(line))
                return mark(line[0]);
        return 0;
    }
    bool full() const
    {
        return std::all_of(m_board.begin(), m_board.end(), [](int c) { return c != 0; });
    }
    bool drawn() const { return full() && winner() == 0; }
    bool over() const { return winner() != 0 || full(); }

    bool onWinningLine(int cell) const
    {
        return std::any_of(Lines.begin(), Lines.end(), [&](const auto& line) {
            return std::find(line.begin(), line.end(), cell) != line.end() && lineHolds(line);
        });
    }

    // As the View of tests/support/games.h writes them.
    std::string_view caption(int cell) const { return mark(cell) == 1 ? "X" : mark(cell) == 2 ? "O" : ""; }
    char colour(int cell) const { return drawn() ? 't' : onWinningLine(cell) ? 'g' : '.'; }
    std::string_view turnText() const { return m_turn == 1 ? "Player-1" : "Player-2"; }
    std::string_view resultText() const
    {
        switch (winner()) {
        case 1: return "Player-1 Winner!";
        case 2: return "Player-2 Winner!";
        default: return full() ? "No Winners!" : "";
        }
    }
    bool smileys() const { return winner() != 0; }

private:
    std::array<int, 9> m_board{};
    int m_turn = 1;
};

} // namespace vantrel::testing
