#pragma once

// The game as a pure model: the board, whose turn it is, and the result. It
// answers a move with what became of it; whoever shows the game reads the
// rest from here. The standard library only: no control, no text, no colour.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel::game {

inline constexpr std::size_t CellCount = 9;

// A cell of the board, 0 to 8 row by row from the top left (3 × row + column).
using Cell = std::size_t;

enum class Mark : std::uint8_t { Empty, X, O };

// Player-1 plays X, Player-2 plays O.
enum class Player : std::uint8_t { One, Two };

constexpr Mark markOf(Player player)
{
    return player == Player::One ? Mark::X : Mark::O;
}

constexpr Player opponentOf(Player player)
{
    return player == Player::One ? Player::Two : Player::One;
}

using Board = std::array<Mark, CellCount>;

// The eight lines: the order of their cells as they are tested, and as they
// are painted once they hold.
struct WinLine {
    std::array<Cell, 3> compared;
    std::array<Cell, 3> painted;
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

enum class Status : std::uint8_t { InPlay, Won, Drawn };

struct Result {
    Status status = Status::InPlay;
    Player winner = Player::One; // when won
    std::uint8_t lines = 0;      // when won: bit i set when WinLines[i] holds for the winner

    constexpr bool holds(std::size_t line) const { return ((lines >> line) & 1U) != 0; }
    // Whether a cell lies on a line that holds.
    bool onWinningLine(Cell cell) const;

    friend constexpr bool operator==(const Result&, const Result&) = default;
};

// What the board says: a win when some line holds three equal marks (a mark
// that completes two lines at once completes both), a draw when the board is
// full without one, otherwise a game in play.
Result judge(const Board& board);

// What became of a move.
enum class Outcome : std::uint8_t {
    Placed,     // the mark is on the board; the turn or the result has changed
    Taken,      // the cell holds a mark already: nothing changes
    GameOver,   // the game has ended: nothing changes until a new one
    NoSuchCell, // not a cell of the board: nothing changes
};

class Game {
public:
    // Places the mark of the player whose turn it is.
    Outcome play(Cell cell);
    // Clears the board; `first` moves first (Player-1 unless asked otherwise).
    void newGame(Player first = Player::One);

    const Board& board() const { return m_board; }
    Player turn() const { return m_turn; }
    const Result& result() const { return m_result; }
    bool over() const { return m_result.status != Status::InPlay; }

    friend bool operator==(const Game&, const Game&) = default;

private:
    Board m_board{};
    Player m_turn = Player::One;
    Result m_result;
};

} // namespace vantrel::game
