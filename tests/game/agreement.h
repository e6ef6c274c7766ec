/*
 * Compares a game with the plain model and reports the first difference as a GoogleTest result
 * with a message. Players and marks are first turned into the plain model's numbers, and the
 * game's lines are matched to the plain ones by their cells, since the two may list them
 * differently. A second function foretells from the plain model what a move should return, so it
 * must be asked before that model takes the move. The printers give failing tests readable games.
 */
#pragma once

// Whether the game's model and the plain model of tests/support/model.h see
// the same game: the board, the turn, and the result with its lines.

#include "game/game.h"
#include "tests/support/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>

namespace vantrel::game {

// GoogleTest finds PrintTo by the namespace of the argument's type, so these printers have to
// stand in the game's namespace.
inline void PrintTo(Player player, std::ostream* out)
{
    *out << (player == Player::One ? "Player-1" : "Player-2");
}

// How a failing test prints a game: "XO..X.... Player-2 to move, in play".
inline void PrintTo(const Result& result, std::ostream* out)
{
    // Indexed by the number of the status, so the texts must keep the order of the Status values.
    static constexpr std::array<const char*, 3> Statuses{"in play", "won", "drawn"};
    *out << Statuses[static_cast<std::size_t>(result.status)];
    // The winner and the lines are printed only for a win, as they say nothing in the other
    // states.
    if (result.status == Status::Won)
        *out << " by Player-" << (result.winner == Player::One ? 1 : 2) << ", lines " << int{result.lines};
}

inline void PrintTo(const Game& game, std::ostream* out)
{
    for (const Mark mark : game.board())
        *out << (mark == Mark::X ? 'X' : mark == Mark::O ? 'O' : '.');
    *out << " Player-" << (game.turn() == Player::One ? 1 : 2) << " to move, ";
    PrintTo(game.result(), out);
}

} // namespace vantrel::game

namespace vantrel::testing {

inline int playerNumber(game::Player player)
{
    return player == game::Player::One ? 1 : 2;
}

// An empty cell is 0, and the two marks get the numbers of their players, 1 for X and 2 for O.
inline int markNumber(game::Mark mark)
{
    return mark == game::Mark::X ? 1 : mark == game::Mark::O ? 2 : 0;
}

// The plain model's line with the cells of the game's line `line`, in any
// order; null when there is none.
inline const std::array<int, 3>* plainLine(std::size_t line)
{
    std::array<int, 3> cells{};
    std::transform(game::WinLines[line].compared.begin(), game::WinLines[line].compared.end(), cells.begin(),
                   [](game::Cell cell) { return static_cast<int>(cell); });
    // The search compares whole arrays, so the cells must be in ascending order as in the plain
    // model's lines: cells compared as 4, 0, 8 would be looked up as 0, 4, 8.
    std::sort(cells.begin(), cells.end());
    const auto found = std::find(Model::Lines.begin(), Model::Lines.end(), cells);
    return found == Model::Lines.end() ? nullptr : &*found;
}

// The board is compared first, then the turn, then the result, so the message names the most basic
// difference and not one that follows from it.
inline ::testing::AssertionResult agree(const game::Game& game, const Model& model)
{
    for (game::Cell cell = 0; cell < game::CellCount; ++cell) {
        const int plainCell = static_cast<int>(cell);
        if (markNumber(game.board()[cell]) != model.mark(plainCell))
            return ::testing::AssertionFailure() << "cell " << cell << " holds " << markNumber(game.board()[cell])
                                                 << ", the plain model says " << model.mark(plainCell);
    }
    if (playerNumber(game.turn()) != model.turn())
        return ::testing::AssertionFailure()
               << "Player-" << playerNumber(game.turn()) << " to move, the plain model says Player-" << model.turn();
    const game::Result& result = game.result();
    // The winner is asked for before the draw, so a ninth move that both fills the board and
    // completes a line counts as a win.
    const game::Status expectedStatus = model.winner() != 0 ? game::Status::Won
                                        : model.drawn()     ? game::Status::Drawn
                                                            : game::Status::InPlay;
    if (result.status != expectedStatus)
        return ::testing::AssertionFailure() << "status " << static_cast<int>(result.status)
                                             << ", the plain model says " << static_cast<int>(expectedStatus);
    if (game.over() != model.over())
        return ::testing::AssertionFailure() << "over() is " << game.over();
    if (result.status == game::Status::Won && playerNumber(result.winner) != model.winner())
        return ::testing::AssertionFailure() << "the winner is Player-" << playerNumber(result.winner);
    for (std::size_t line = 0; line < game::WinLines.size(); ++line) {
        // The plain model is asked about a line only when the game is won; in play or drawn, no
        // line may hold.
        const bool expected = result.status == game::Status::Won && model.lineHolds(*plainLine(line));
        if (result.holds(line) != expected)
            return ::testing::AssertionFailure() << "line " << line << (expected ? " should hold" : " should not hold");
    }
    // The loop above looks at lines one by one through holds(); this also catches a stray value in
    // the field that holds() would not show.
    if (result.status != game::Status::Won && result.lines != 0)
        return ::testing::AssertionFailure() << "lines " << int{result.lines} << " without a win";
    for (game::Cell cell = 0; cell < game::CellCount; ++cell)
        if (result.onWinningLine(cell) != model.onWinningLine(static_cast<int>(cell)))
            return ::testing::AssertionFailure()
                   << "cell " << cell << " on a winning line: " << result.onWinningLine(cell);
    return ::testing::AssertionSuccess();
}

// What a move on `cell` comes to, by the plain model's reading.
inline game::Outcome expectedOutcome(const Model& model, game::Cell cell)
{
    // The order of these checks is the rule itself. A cell off the board is reported even after
    // the game has ended, and it must be ruled out before the plain model is asked about it: cell
    // 9 gives NoSuchCell whatever the state.
    if (cell >= game::CellCount)
        return game::Outcome::NoSuchCell;
    // Comes before the check for a mark, so a taken cell in a finished game gives GameOver and not
    // Taken.
    if (model.over())
        return game::Outcome::GameOver;
    if (model.mark(static_cast<int>(cell)) != 0)
        return game::Outcome::Taken;
    return game::Outcome::Placed;
}

} // namespace vantrel::testing
