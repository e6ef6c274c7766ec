#pragma once

// The state of the game in the main window and the rules that change it.

#include "controls/controls.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel {

inline constexpr std::size_t CellCount = 9;

using Cell = std::int16_t;   // 0 empty, 1 Player-1 (X), 2 Player-2 (O)
using Player = std::int16_t; // 1 or 2

inline constexpr Cell Empty = 0;
inline constexpr Player Player1 = 1;
inline constexpr Player Player2 = 2;

namespace texts {
inline constexpr std::string_view MarkX = "X";
inline constexpr std::string_view MarkO = "O";
inline constexpr std::string_view TurnPlayer1 = "Player-1";
inline constexpr std::string_view TurnPlayer2 = "Player-2";
inline constexpr std::string_view WinnerPlayer1 = "Player-1 Winner!";
inline constexpr std::string_view WinnerPlayer2 = "Player-2 Winner!";
inline constexpr std::string_view NoWinners = "No Winners!";
inline constexpr std::string_view None = "";
} // namespace texts

// The main window's controls that the rules act on.
struct BoardControls {
    std::array<CommandButton*, CellCount> Command1; // the board, cell i on Command1[i]
    Label* Label1;                                  // whose turn it is
    Label* Label2;                                  // the result
    Image* Image1;                                  // the two smileys beside the board
    Image* Image2;
};

class GameState {
public:
    explicit GameState(const BoardControls& controls);

    void Form_Load();

    // A click on board button Index. Returns false, and changes nothing, when
    // Index names no cell of the board.
    [[nodiscard]] bool Command1_Click(int Index);

    // Clears the board for the next game; Player-1 moves first.
    void newGame();

    Player turn() const { return Turn; }
    Cell cell(std::size_t index) const { return Board.at(index); }
    bool gameWon() const { return GameWon; }

private:
    void CH_NOWIN();
    void CHECK();
    void placeMark(std::size_t index, Player player);

    BoardControls m_controls;
    Player Turn = 0;
    std::array<Cell, CellCount> Board{};
    bool GameWon = false;
};

} // namespace vantrel
