// Undo and redo over the whole game tree: the history itself walks to every
// position, taking each move from it back and replaying it on the way.

#include "game/history.h"
#include "tests/game/positions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vantrel::testing {
namespace {

using game::Cell;
using game::CellCount;
using game::Game;
using game::History;
using game::Outcome;
using game::Player;

// A single History is carried through the whole walk, so each step down must be undone on the way
// back. The moves made so far are kept as digits to name the path in a failure.
struct Walk {
    History history;
    std::string moves;
    std::set<std::pair<game::Board, Player>> seen;

    // Expects the history to stand at the position to explore, `depth` moves into its game, and
    // leaves it there again. A failed ASSERT returns from this call alone, not from the callers
    // above it.
    void from(std::size_t depth)
    {
        // Board and turn make the key, so a position reached by another order of moves is explored
        // only once.
        if (!seen.emplace(history.game().board(), history.game().turn()).second)
            return;
        ASSERT_EQ(history.movesMade(), depth) << moves;
        const Game before = history.game();
        for (Cell cell = 0; cell < CellCount; ++cell) {
            // On a finished game all nine cells end here, which checks that a refused move leaves
            // the game as it was.
            if (history.play(cell) != Outcome::Placed) {
                ASSERT_TRUE(history.game() == before) << moves << " then " << cell;
                continue;
            }
            const Game after = history.game();
            // From the second move tried here on, the one before it has just been undone and could
            // be redone, so this shows that placing a mark drops it.
            ASSERT_FALSE(history.canRedo()) << moves << cell;

            ASSERT_TRUE(history.undo()) << moves << cell;
            ASSERT_TRUE(history.game() == before) << "undo of " << cell << " after " << moves;
            ASSERT_TRUE(history.redo()) << moves << cell;
            ASSERT_TRUE(history.game() == after) << "redo of " << cell << " after " << moves;
            // The redone move was the last one kept, so a second redo must find nothing.
            ASSERT_FALSE(history.redo()) << moves << cell;

            moves += std::to_string(cell);
            from(depth + 1);
            moves.pop_back();
            // Takes the move back for good, so the next cell is tried from the same position.
            ASSERT_TRUE(history.undo());
            ASSERT_TRUE(history.game() == before) << "undo of " << cell << " after " << moves;
        }
        // No move was placed here, so nothing has been undone since the move that ended the game.
        if (before.over()) {
            ASSERT_FALSE(history.canRedo()) << moves;
        }
    }
};

TEST(History, UndoThenRedoRestoresEveryPositionOfEveryGame)
{
    Walk walk;
    // The set of seen positions is kept between the two rounds, so it gathers the games of both
    // starting players.
    for (const Player first : {Player::One, Player::Two}) {
        walk.history.newGame(first);
        walk.from(0);
        ASSERT_FALSE(walk.history.undo()) << "nothing before the first move";
    }
    std::size_t positions = 0;
    // forEachPosition tells positions apart by the same board and turn, so the two counts can be
    // compared.
    forEachPosition([&](const Game&) { ++positions; });
    EXPECT_EQ(walk.seen.size(), positions) << "every position is walked";
}

TEST(History, ANewMoveForgetsWhatCouldBeRedone)
{
    History history;
    playMoves(history, "408");
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    // Two of the three moves are undone but still kept, ready to be redone.
    EXPECT_EQ(history.movesKept(), 3U);
    // Cell 4 holds the first move, the one that was not undone.
    EXPECT_EQ(history.play(4), Outcome::Taken) << "a move that places nothing keeps the redo list";
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.play(2), Outcome::Placed);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo());
    // The first move on 4 and the new one on 2 remain; those on 0 and 8 are gone.
    EXPECT_EQ(history.movesKept(), 2U);
    EXPECT_EQ(history.game().board()[0], game::Mark::Empty);
    EXPECT_EQ(history.game().board()[2], game::Mark::O);
}

TEST(History, ANewGameStartsANewHistory)
{
    for (const Player first : {Player::One, Player::Two}) {
        History history;
        // The first player takes 0, 1 and 2, the top row, and wins with the fifth move.
        playMoves(history, "03142");
        ASSERT_TRUE(history.game().over());
        // Leaves a move to redo, so that the checks below show the new game clearing both
        // directions.
        ASSERT_TRUE(history.undo());
        history.newGame(first);
        EXPECT_FALSE(history.canUndo());
        EXPECT_FALSE(history.canRedo());
        EXPECT_FALSE(history.undo());
        EXPECT_FALSE(history.redo());
        EXPECT_EQ(history.game().turn(), first);
        EXPECT_EQ(history.movesKept(), 0U);
        EXPECT_EQ(history.game().board(), game::Board{});
    }
}

} // namespace
} // namespace vantrel::testing
