// The computer's three levels, judged on every position a game can reach
// against a solver of the whole game tree written apart from the game's code.

#include "game/opponent.h"
#include "tests/game/positions.h"
#include "tests/support/model.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace vantrel::testing {
namespace {

using game::Board;
using game::Cell;
using game::CellCount;
using game::Game;
using game::Level;
using game::Mark;
using game::Opponent;
using game::Player;

// Serves as the text of a failure and as the key of the memo in worstAgainstEveryReply. The turn
// is part of it because the same board can occur with either player to move.
std::string shown(const Game& game)
{
    std::string text;
    for (const Mark mark : game.board())
        text += mark == Mark::X ? 'X' : mark == Mark::O ? 'O' : '.';
    return text + (game.turn() == Player::One ? " X to move" : " O to move");
}

// Reads the plain model's lines and not the game's own judge, so a mistake there cannot hide
// itself here. Empty means that no line is complete.
Mark winnerOf(const Board& board)
{
    for (const auto& line : Model::Lines) {
        const Mark mark = board[static_cast<std::size_t>(line[0])];
        if (mark != Mark::Empty && board[static_cast<std::size_t>(line[1])] == mark &&
            board[static_cast<std::size_t>(line[2])] == mark)
            return mark;
    }
    return Mark::Empty;
}

std::set<Cell> emptyCells(const Board& board)
{
    std::set<Cell> cells;
    for (Cell cell = 0; cell < CellCount; ++cell)
        if (board[cell] == Mark::Empty)
            cells.insert(cell);
    return cells;
}

// The cells where `mark` completes a line at once.
std::set<Cell> winningCells(const Board& board, Mark mark)
{
    std::set<Cell> cells;
    for (const Cell cell : emptyCells(board)) {
        // The mark is tried on a copy, whoever's turn it is, so the same function finds a player's
        // wins and the cells where the opponent threatens to win.
        Board after = board;
        after[cell] = mark;
        if (winnerOf(after) == mark)
            cells.insert(cell);
    }
    return cells;
}

// For a player's mark only: Empty would come back as X.
Mark other(Mark mark)
{
    return mark == Mark::X ? Mark::O : Mark::X;
}

// What best play by both gives `toMove`: 1 a win, 0 a draw, -1 a loss.
int solved(const Board& board, Mark toMove)
{
    // Kept for the whole run and shared by all calls, which is sound because the value depends on
    // nothing but the board and the mark to move.
    static std::map<std::pair<Board, Mark>, int> known;
    if (const auto found = known.find({board, toMove}); found != known.end())
        return found->second;
    // Stays 0 when neither branch below applies: a full board without a line is a draw.
    int best = 0;
    if (const Mark winner = winnerOf(board); winner != Mark::Empty) {
        best = winner == toMove ? 1 : -1;
    } else if (const auto cells = emptyCells(board); !cells.empty()) {
        // Starts from a loss, the lowest value, so the first cell tried can only equal or raise
        // it.
        best = -1;
        for (const Cell cell : cells) {
            Board after = board;
            after[cell] = toMove;
            // The value after the move is the opponent's, so its sign is turned: a position the
            // opponent loses, -1, counts as 1 here.
            best = std::max(best, -solved(after, other(toMove)));
        }
    }
    known[{board, toMove}] = best;
    return best;
}

// A chance that always answers `pick`, to try every choice a level can make.
game::RandomSource always(std::size_t pick)
{
    // The number of choices offered is ignored, so `pick` may lie beyond the last of them, and a
    // level must still answer with an empty cell.
    return [pick](std::size_t) { return pick; };
}

// The worst a level gets from a position against every possible sequence of
// replies: 1 a win, 0 a draw, -1 a loss, for the player `seat` it plays.
int worstAgainstEveryReply(const Game& game, Player seat, Opponent& computer, std::map<std::string, int>& known)
{
    if (game.over())
        return game.result().status == game::Status::Drawn ? 0 : game.result().winner == seat ? 1 : -1;
    // The memo holds values for one seat and one computer, so a caller must not share it between
    // seats.
    const std::string key = shown(game);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    // Starts from a win, the highest value, and each reply can only lower it.
    int worst = 1;
    if (game.turn() == seat) {
        Game next = game;
        // On its own turn the level gets one move, the one it chooses, while the other side tries
        // all cells. One answer per position is enough only for a level that repeats its move, as
        // the perfect one is shown to do below.
        EXPECT_EQ(next.play(computer.move(game)), game::Outcome::Placed) << key;
        worst = worstAgainstEveryReply(next, seat, computer, known);
    } else {
        for (Cell cell = 0; cell < CellCount; ++cell) {
            Game next = game;
            if (next.play(cell) == game::Outcome::Placed)
                worst = std::min(worst, worstAgainstEveryReply(next, seat, computer, known));
        }
    }
    known[key] = worst;
    return worst;
}

TEST(PerfectComputer, NeverLosesFromTheEmptyBoardAsXOrAsOWhoeverStarts)
{
    for (const Player seat : {Player::One, Player::Two}) {
        for (const Player first : {Player::One, Player::Two}) {
            Opponent perfect(Level::Perfect, game::seededRandom(1));
            // A fresh memo for each pairing, since the values are those of the current seat.
            std::map<std::string, int> known;
            Game game;
            game.newGame(first);
            // Exactly 0: it never loses, and some line of replies holds it to a draw.
            EXPECT_EQ(worstAgainstEveryReply(game, seat, perfect, known), 0)
                << "playing " << (seat == Player::One ? "X" : "O") << ", "
                << (first == seat ? "moving first" : "moving second");
        }
    }
}

TEST(PerfectComputer, GetsTheBestOutcomeOfEveryPositionAgainstEveryReply)
{
    int forcedWins = 0;
    Opponent perfect(Level::Perfect, game::seededRandom(1));
    // One memo per seat, indexed by the player's number, so the Player values must be 0 and 1.
    // Kept across positions, it spares walking the same endings again.
    std::map<std::string, int> known[2];
    forEachPosition([&](const Game& game) {
        if (game.over())
            return;
        const Player seat = game.turn();
        const int best = solved(game.board(), game::markOf(seat));
        // Adds 1 for a position the player to move can force to a win.
        forcedWins += best == 1;
        // Inside the lambda a failed ASSERT leaves only this visit, and the walk goes on with the
        // next position.
        ASSERT_EQ(worstAgainstEveryReply(game, seat, perfect, known[static_cast<int>(seat)]), best) << shown(game);
    });
    // Guards against a test that passes because few winning positions were ever compared.
    EXPECT_GT(forcedWins, 1000) << "the walk reaches the positions where a win can be forced";
}

TEST(PerfectComputer, PlaysTheSameMoveWhateverItsChance)
{
    // The lowest and highest index of a nine-cell board, so a move that depended on chance would
    // have room to differ.
    Opponent one(Level::Perfect, always(0));
    Opponent other(Level::Perfect, always(8));
    forEachPosition([&](const Game& game) {
        if (!game.over()) {
            ASSERT_EQ(one.move(game), other.move(game)) << shown(game);
        }
    });
}

TEST(FairComputer, TakesAWinInOneElseBlocksALossInOneElsePlaysAnyEmptyCell)
{
    forEachPosition([&](const Game& game) {
        if (game.over())
            return;
        const Mark mine = game::markOf(game.turn());
        const std::set<Cell> wins = winningCells(game.board(), mine);
        const std::set<Cell> blocks = winningCells(game.board(), other(mine));
        std::set<Cell> played;
        // Nine picks reach each choice even when all nine cells are open, so the set gathers the
        // full range of moves this level can make.
        for (std::size_t pick = 0; pick < CellCount; ++pick) {
            Opponent fair(Level::Fair, always(pick));
            const Cell cell = fair.move(game);
            ASSERT_TRUE(emptyCells(game.board()).contains(cell)) << shown(game) << " took " << cell;
            played.insert(cell);
        }
        // A win goes before a block. With X on 0 and 1, O on 3 and 4 and X to move, the wins are
        // {2} and the blocks {5}, so only 2 may be played. The last choice is a temporary, which
        // the const reference keeps alive.
        const std::set<Cell>& expected = !wins.empty() ? wins : !blocks.empty() ? blocks : emptyCells(game.board());
        ASSERT_EQ(played, expected) << shown(game);
    });
}

TEST(EasyComputer, PlaysOnlyEmptyCellsAndCanPlayEachOfThem)
{
    forEachPosition([&](const Game& game) {
        if (game.over())
            return;
        std::set<Cell> played;
        // Goes three picks past the last cell, to 11, to check that an index beyond the choices
        // still lands on an empty cell.
        for (std::size_t pick = 0; pick < CellCount + 3; ++pick) {
            Opponent easy(Level::Easy, always(pick));
            played.insert(easy.move(game));
        }
        ASSERT_EQ(played, emptyCells(game.board())) << shown(game);
    });
}

TEST(Computer, HasNoMoveOnceTheGameIsOver)
{
    for (const Level level : {Level::Easy, Level::Fair, Level::Perfect}) {
        Opponent computer(level, always(0));
        forEachPosition([&](const Game& game) {
            if (game.over()) {
                // CellCount is one past the last cell and so stands for no move.
                ASSERT_EQ(computer.move(game), CellCount) << shown(game);
            }
        });
    }
}

TEST(SeededRandom, StaysInRangeAndRepeatsItsSeed)
{
    for (std::size_t count = 1; count <= CellCount; ++count) {
        // Two generators with the same seed are drawn in step, so each value can be compared with
        // its twin.
        game::RandomSource first = game::seededRandom(7);
        game::RandomSource again = game::seededRandom(7);
        std::set<std::size_t> drawn;
        for (int draw = 0; draw < 500; ++draw) {
            const std::size_t value = first(count);
            ASSERT_LT(value, count);
            ASSERT_EQ(value, again(count));
            drawn.insert(value);
        }
        // With 500 draws for at most nine values, a value left out would point to a range cut
        // short. The fixed seed makes the outcome the same on each run.
        EXPECT_EQ(drawn.size(), count) << "every value of " << count << " is drawn";
    }
}

} // namespace
} // namespace vantrel::testing
