// The games of the one table, played on the model and read as the players
// would see them.

#include "game/game.h"
#include "tests/game/agreement.h"
#include "tests/support/games.h"
#include "tests/support/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

namespace vantrel::testing {

// GoogleTest finds this through the type of its argument, which would fail from inside the unnamed
// namespace below. With it, a failing case is reported by name and moves instead of raw bytes.
void PrintTo(const GameCase& game, std::ostream* out)
{
    *out << game.name << " (" << game.moves << ")";
}

namespace {

// The model's state in the terms of the games' table.
struct Shown {
    // One character for each cell in board order: X, O or a dot.
    std::string captions;
    // One character for each cell: g on a winning line, t everywhere after a draw, otherwise a
    // dot.
    std::string colours;
    bool locked;
    std::string turn;
    std::string result;
    bool smileys;
};

// Derives what a player would see from the game alone, without asking the plain model, so the
// table is a second and independent check on the game.
Shown shown(const game::Game& game)
{
    const game::Result& result = game.result();
    std::string colours(game::CellCount, result.status == game::Status::Drawn ? 't' : '.');
    // Goes through all the lines, since one move can complete two. The shared cell is then painted
    // twice with the same letter.
    for (std::size_t line = 0; line < game::WinLines.size(); ++line)
        if (result.holds(line))
            for (const game::Cell cell : game::WinLines[line].painted)
                colours[cell] = 'g';
    std::string captions;
    for (const game::Mark mark : game.board())
        captions += mark == game::Mark::X ? 'X' : mark == game::Mark::O ? 'O' : '.';
    const bool won = result.status == game::Status::Won;
    // The turn passes on with the winning move too, so after Player-1 wins the turn reads
    // "Player-2". Smileys follow a win only, not a draw.
    return {captions,
            colours,
            game.over(),
            game.turn() == game::Player::One ? "Player-1" : "Player-2",
            won ? (result.winner == game::Player::One ? "Player-1 Winner!" : "Player-2 Winner!")
            : result.status == game::Status::Drawn ? "No Winners!"
                                                   : "",
            won};
}

class ScriptedGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(ScriptedGame, EndsAsThePlayersExpect)
{
    game::Game game;
    Model model;
    std::string played;
    for (const int move : movesOf(GetParam().moves)) {
        // Collects the moves so far, so that a failure halfway names the exact sequence that led
        // to it.
        played += move == NewGame ? "N " : std::to_string(move) + " ";
        SCOPED_TRACE("after " + played);
        if (move == NewGame) {
            game.newGame();
            model.newGame();
        } else {
            const auto cell = static_cast<game::Cell>(move);
            // The expected outcome has to be asked before the model makes the move; afterwards the
            // cell would count as taken.
            EXPECT_EQ(game.play(cell), expectedOutcome(model, cell));
            // Refused moves are passed on as well: the model must ignore them by itself, or the
            // comparison below fails.
            model.click(move);
        }
        // Ends the test at the first difference, as later ones would only follow from it.
        ASSERT_TRUE(agree(game, model));
    }
    const Shown actual = shown(game);
    const View& expected = GetParam().expected;
    EXPECT_EQ(actual.captions, expected.captions);
    EXPECT_EQ(actual.colours, expected.colours);
    EXPECT_EQ(actual.locked, expected.locked);
    EXPECT_EQ(actual.turn, expected.turn);
    EXPECT_EQ(actual.result, expected.result);
    EXPECT_EQ(actual.smileys, expected.smileys);
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Games, ScriptedGame, ::testing::ValuesIn(Games),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays without looking at outcomes, so a refused move passes unnoticed. An empty text gives the
// untouched game.
game::Game played(std::string_view moves)
{
    game::Game game;
    for (const int move : movesOf(moves)) {
        if (move == NewGame)
            game.newGame();
        else
            game.play(static_cast<game::Cell>(move));
    }
    return game;
}

TEST(Game, StartsEmptyWithPlayer1ToMove)
{
    const game::Game game;
    EXPECT_TRUE(
        std::all_of(game.board().begin(), game.board().end(), [](game::Mark m) { return m == game::Mark::Empty; }));
    EXPECT_EQ(game.turn(), game::Player::One);
    EXPECT_EQ(game.result(), game::Result{});
    EXPECT_FALSE(game.over());
    EXPECT_EQ(game, played(""));
}

TEST(Game, EachMoveSaysWhatBecameOfIt)
{
    game::Game game;
    EXPECT_EQ(game.play(4), game::Outcome::Placed);
    EXPECT_EQ(game.board()[4], game::Mark::X);
    EXPECT_EQ(game.play(4), game::Outcome::Taken);
    EXPECT_EQ(game.turn(), game::Player::Two) << "a taken cell keeps the turn";
    EXPECT_EQ(game.play(0), game::Outcome::Placed);
    EXPECT_EQ(game.board()[0], game::Mark::O);
    EXPECT_EQ(game, played("4 0"));

    // X holds 0, 1 and 2, the top row. Cell 5 is still free, so only the end of the game can be
    // the reason for the refusal.
    game::Game won = played("0 3 1 4 2");
    EXPECT_EQ(won.play(5), game::Outcome::GameOver);
    EXPECT_EQ(won, played("0 3 1 4 2"));
    // Out of range is answered first, even after the end.
    EXPECT_EQ(won.play(9), game::Outcome::NoSuchCell);
}

TEST(Game, ACellOffTheBoardChangesNothing)
{
    // One game for each state: empty, in play, won and drawn.
    for (const std::string_view moves : {"", "0 4", "0 3 1 4 2", "0 1 2 4 3 5 7 6 8"}) {
        // 9 is the first cell past the board. The large values would turn negative in a narrow
        // signed type and could then slip past a check of the upper bound alone.
        for (const game::Cell cell : {game::Cell{9}, game::Cell{10}, game::Cell{255}, game::Cell{32768},
                                      std::numeric_limits<game::Cell>::max()}) {
            game::Game game = played(moves);
            EXPECT_EQ(game.play(cell), game::Outcome::NoSuchCell) << moves << " then " << cell;
            EXPECT_EQ(game, played(moves)) << moves << " then " << cell;
        }
    }
}

TEST(Game, ANewGameMayLetPlayer2MoveFirst)
{
    game::Game game = played("0 3 1 4 2");
    game.newGame(game::Player::Two);
    EXPECT_EQ(game.turn(), game::Player::Two);
    EXPECT_FALSE(game.over());
    EXPECT_EQ(game.play(4), game::Outcome::Placed);
    EXPECT_EQ(game.board()[4], game::Mark::O);
    EXPECT_EQ(game.turn(), game::Player::One);
    // Without an argument Player 1 begins, whoever began the game before.
    game.newGame();
    EXPECT_EQ(game, game::Game{});
}

// The double line of the table: one mark completes the top row and the left
// column, and the result holds both.
TEST(Judge, NamesEveryLineThatHolds)
{
    // X takes 1, 2, 3 and 6 without completing a line; the last move on 0 completes 0, 1, 2 and 0,
    // 3, 6 together.
    const game::Game game = played("1 4 2 5 3 7 6 8 0");
    EXPECT_EQ(game.result().status, game::Status::Won);
    EXPECT_EQ(game.result().winner, game::Player::One);
    // Each bit stands for a position in WinLines: 0 for the top row, 3 for the left column.
    EXPECT_EQ(game.result().lines, (1U << 0) | (1U << 3));
    EXPECT_EQ(game::judge(game.board()), game.result());
}

TEST(WinLines, AreTheEightLinesOfTheBoardEachOnce)
{
    std::array<int, 8> seen{};
    for (std::size_t line = 0; line < game::WinLines.size(); ++line) {
        const game::WinLine& winLine = game::WinLines[line];
        const std::array<int, 3>* plain = plainLine(line);
        // A null pointer must stop the test here, because the subtraction that follows is valid
        // only inside Model::Lines.
        ASSERT_NE(plain, nullptr) << "line " << line << " is no line of the board";
        ++seen[static_cast<std::size_t>(plain - Model::Lines.data())];
        // The order of comparing may differ from the order of painting, but the three cells must
        // be the same.
        EXPECT_TRUE(std::is_permutation(winLine.compared.begin(), winLine.compared.end(), winLine.painted.begin()))
            << "line " << line << " paints other cells than it compares";
        EXPECT_TRUE(std::is_sorted(winLine.painted.begin(), winLine.painted.end()))
            << "line " << line << " is painted from the top left";
    }
    // A line listed twice would show as a 2 here, and the one it displaced as a 0.
    EXPECT_EQ(seen, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace vantrel::testing
