// Thousands of random games, with new games at random moments (either player
// first) and cells off the board, played on the model and on a deliberately
// plain model of the game; after every event the two must agree.

#include "game/game.h"
#include "tests/game/agreement.h"
#include "tests/support/model.h"
#include "tests/support/seed.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vantrel::testing {
namespace {

TEST(RandomGames, AgreeWithAPlainModelAfterEveryEvent)
{
    const unsigned firstSeed = testSeed();
    constexpr unsigned sequences = 5000;
    constexpr int eventsPerSequence = 60;

    for (unsigned seed = firstSeed; seed < firstSeed + sequences; ++seed) {
        std::mt19937 random(seed);
        game::Game game;
        Model model;
        std::string events;

        for (int e = 0; e < eventsPerSequence; ++e) {
            const unsigned pick = random() % 24;
            if (pick < 2) {
                const game::Player first = pick == 0 ? game::Player::One : game::Player::Two;
                game.newGame(first);
                model.newGame(playerNumber(first));
                events += pick == 0 ? "N1 " : "N2 ";
            } else {
                // Mostly cells of the board, sometimes just off it.
                const game::Cell cell = pick < 22 ? pick % 9 : 9 + random() % 1000;
                events += std::to_string(cell) + " ";
                const game::Game before = game;
                const game::Outcome expected = expectedOutcome(model, cell);
                const game::Outcome outcome = game.play(cell);
                SCOPED_TRACE("VANTREL_SEED=" + std::to_string(seed) + " repeats it; events: " + events);
                ASSERT_EQ(outcome, expected);
                if (outcome != game::Outcome::Placed) {
                    ASSERT_EQ(game, before);
                } else {
                    model.click(static_cast<int>(cell));
                }
            }
            SCOPED_TRACE("VANTREL_SEED=" + std::to_string(seed) + " repeats it; events: " + events);
            ASSERT_TRUE(agree(game, model));
        }
    }
}

} // namespace
} // namespace vantrel::testing
