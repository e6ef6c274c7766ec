#pragma once

// What the main window's board, labels and smileys show for a game: the
// game's texts and colours, read off a snapshot of the model.

#include "game/game.h"
#include "ui/forms/controls.h"

#include <array>
#include <string_view>

namespace vantrel {

namespace board_texts {
inline constexpr std::string_view MarkX = "X";
inline constexpr std::string_view MarkO = "O";
inline constexpr std::string_view TurnPlayer1 = "Player-1";
inline constexpr std::string_view TurnPlayer2 = "Player-2";
inline constexpr std::string_view WinnerPlayer1 = "Player-1 Winner!";
inline constexpr std::string_view WinnerPlayer2 = "Player-2 Winner!";
inline constexpr std::string_view NoWinners = "No Winners!";
// The score of the session: {1} and {2} stand for the players' wins, {3} for the draws.
inline constexpr std::string_view Score = "Player-1 {1}, Player-2 {2}, draws {3}";
// What a screen reader hears for undo and redo: {1} stands for the moves, one or two in the order they were played.
inline constexpr std::string_view TookBack = "Took back {1}.";
inline constexpr std::string_view PlayedAgain = "Played again {1}.";
inline constexpr std::string_view TwoMoves = "{1} and {2}";
} // namespace board_texts

inline constexpr Colour WinColour{0x000FF00CU};  // red 12, green 240, blue 15: the cells of a winning line
inline constexpr Colour DrawColour{0x00C0C000U}; // red 0, green 192, blue 192: every cell of a draw

struct CellView {
    std::string_view caption;
    Colour backColour = ButtonFace;
    bool enabled = true;

    friend constexpr bool operator==(const CellView&, const CellView&) = default;
};

struct BoardView {
    std::array<CellView, game::CellCount> cells{};
    std::string_view turn;   // whose move it is; after a win, who would move next
    std::string_view result; // the winner, the draw, or nothing while the game goes on
    bool smileys = false;    // both smileys, shown on a win

    friend constexpr bool operator==(const BoardView&, const BoardView&) = default;
};

BoardView boardViewOf(const game::Game& game);

} // namespace vantrel
