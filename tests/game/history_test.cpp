// Undo and redo over the whole game tree: the history itself walks every
// sequence of moves, taking each move back and replaying it on the way.

#include "game/history.h"
#include "tests/game/positions.h"
#include "tests/support/model.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::testing {
namespace {

using game::Cell;
using game::CellCount;
using game::Game;
using game::History;
using game::Outcome;
using game::Player;

// The sequences of moves, each ending or not, counted on a model apart from the game's code.
long sequencesOnAPlainModel(const Model& model)
{
    long sequences = 1;
    if (!model.over())
        for (int cell = 0; cell < 9; ++cell)
            if (model.mark(cell) == 0) {
                Model next = model;
                next.click(cell);
                sequences += sequencesOnAPlainModel(next);
            }
    return sequences;
}

struct Walk {
    History history;
    std::string moves;
    long positions = 0;

    void from(std::size_t depth)
    {
        ++positions;
        ASSERT_EQ(history.movesMade(), depth) << moves;
        const Game before = history.game();
        for (Cell cell = 0; cell < CellCount; ++cell) {
            if (history.play(cell) != Outcome::Placed) {
                ASSERT_TRUE(history.game() == before) << moves << " then " << cell;
                continue;
            }
            const Game after = history.game();
            ASSERT_FALSE(history.canRedo()) << moves << cell;

            ASSERT_TRUE(history.undo()) << moves << cell;
            ASSERT_TRUE(history.game() == before) << "undo of " << cell << " after " << moves;
            ASSERT_TRUE(history.redo()) << moves << cell;
            ASSERT_TRUE(history.game() == after) << "redo of " << cell << " after " << moves;
            ASSERT_FALSE(history.redo()) << moves << cell;

            moves += std::to_string(cell);
            from(depth + 1);
            moves.pop_back();
            ASSERT_TRUE(history.undo());
            ASSERT_TRUE(history.game() == before) << "undo of " << cell << " after " << moves;
        }
        if (before.over()) {
            ASSERT_FALSE(history.canRedo()) << moves;
        }
    }
};

TEST(History, UndoThenRedoRestoresEveryPositionOfEveryGame)
{
    for (const Player first : {Player::One, Player::Two}) {
        Walk walk;
        walk.history.newGame(first);
        walk.from(0);
        ASSERT_FALSE(walk.history.undo()) << "nothing before the first move";
        EXPECT_EQ(walk.positions, sequencesOnAPlainModel(Model{})) << "every sequence of moves is walked";
    }
}

TEST(History, ANewMoveForgetsWhatCouldBeRedone)
{
    History history;
    playMoves(history, "408");
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(history.movesKept(), 3U);
    EXPECT_EQ(history.play(4), Outcome::Taken) << "a move that places nothing keeps the redo list";
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.play(2), Outcome::Placed);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.movesKept(), 2U);
    EXPECT_EQ(history.game().board()[0], game::Mark::Empty);
    EXPECT_EQ(history.game().board()[2], game::Mark::O);
}

TEST(History, ANewGameStartsANewHistory)
{
    for (const Player first : {Player::One, Player::Two}) {
        History history;
        playMoves(history, "03142");
        ASSERT_TRUE(history.game().over());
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
