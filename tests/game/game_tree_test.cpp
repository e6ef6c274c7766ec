// The whole game tree, walked from the empty board with either player first:
// at every reachable position the model must agree with the plain model, the
// judge with the result, and every move must do exactly what it says, no more.

#include "game/game.h"
#include "tests/game/agreement.h"
#include "tests/support/model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <unordered_map>

namespace vantrel::testing {
namespace {

// How the games from a position end, counted over every way of playing on.
struct Endings {
    std::uint64_t firstWins = 0;
    std::uint64_t secondWins = 0;
    std::uint64_t draws = 0;

    Endings& operator+=(const Endings& other)
    {
        firstWins += other.firstWins;
        secondWins += other.secondWins;
        draws += other.draws;
        return *this;
    }
};

class TreeWalk {
public:
    explicit TreeWalk(game::Player first) : m_first(first) {}

    Endings walk(const game::Game& game, const Model& model)
    {
        const std::uint32_t key = keyOf(game.board());
        if (const auto known = m_endings.find(key); known != m_endings.end())
            return known->second;
        check(game, model);
        if (::testing::Test::HasFatalFailure())
            return {};
        Endings endings;
        if (game.result().status == game::Status::Won)
            (game.result().winner == m_first ? endings.firstWins : endings.secondWins) = 1;
        else if (game.result().status == game::Status::Drawn)
            endings.draws = 1;
        else {
            ++m_inPlay;
            for (game::Cell cell = 0; cell < game::CellCount; ++cell) {
                game::Game next = game;
                if (next.play(cell) != game::Outcome::Placed)
                    continue;
                Model nextModel = model;
                nextModel.click(static_cast<int>(cell));
                endings += walk(next, nextModel);
            }
        }
        m_endings.emplace(key, endings);
        return endings;
    }

    std::size_t positions() const { return m_endings.size(); }
    std::size_t positionsInPlay() const { return m_inPlay; }

private:
    static std::uint32_t keyOf(const game::Board& board)
    {
        std::uint32_t key = 0;
        for (const game::Mark mark : board)
            key = key * 3 + static_cast<std::uint32_t>(markNumber(mark));
        return key;
    }

    void check(const game::Game& game, const Model& model)
    {
        SCOPED_TRACE(::testing::PrintToString(game));
        ASSERT_TRUE(agree(game, model));
        ASSERT_EQ(game::judge(game.board()), game.result());

        constexpr game::Cell offTheBoard[] = {9, 10, 1000, std::numeric_limits<game::Cell>::max()};
        for (game::Cell cell = 0; cell < game::CellCount + std::size(offTheBoard); ++cell) {
            const game::Cell target = cell < game::CellCount ? cell : offTheBoard[cell - game::CellCount];
            SCOPED_TRACE("a move on cell " + std::to_string(target));
            game::Game next = game;
            const game::Outcome outcome = next.play(target);
            ASSERT_EQ(outcome, expectedOutcome(model, target));
            if (outcome != game::Outcome::Placed) {
                ASSERT_EQ(next, game) << "a move that places nothing changes nothing";
                continue;
            }
            for (game::Cell other = 0; other < game::CellCount; ++other)
                ASSERT_EQ(next.board()[other], other == target ? game::markOf(game.turn()) : game.board()[other]);
            ASSERT_EQ(next.turn(), game::opponentOf(game.turn()));
        }

        game::Game cleared = game;
        cleared.newGame(m_first);
        game::Game fresh;
        fresh.newGame(m_first);
        ASSERT_EQ(cleared, fresh);
    }

    game::Player m_first;
    std::unordered_map<std::uint32_t, Endings> m_endings;
    std::size_t m_inPlay = 0;
};

class GameTree : public ::testing::TestWithParam<game::Player> {};

// The counts are those of the game itself: 5478 positions, 958 of them
// final, and 255168 ways to play a game to its end, 131184 won by whoever
// moves first, 77904 by the other and 46080 drawn.
TEST_P(GameTree, EveryReachablePositionKeepsTheRules)
{
    const game::Player first = GetParam();
    game::Game game;
    game.newGame(first);
    Model model;
    model.newGame(playerNumber(first));

    TreeWalk walk(first);
    const Endings endings = walk.walk(game, model);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(walk.positions(), 5478U);
    EXPECT_EQ(walk.positions() - walk.positionsInPlay(), 958U);
    EXPECT_EQ(endings.firstWins, 131184U);
    EXPECT_EQ(endings.secondWins, 77904U);
    EXPECT_EQ(endings.draws, 46080U);
}

INSTANTIATE_TEST_SUITE_P(EitherPlayerFirst, GameTree, ::testing::Values(game::Player::One, game::Player::Two),
                         [](const auto& info) { return info.param == game::Player::One ? "Player1" : "Player2"; });

} // namespace
} // namespace vantrel::testing
