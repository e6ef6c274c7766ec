// Thousands of random games, with new games at random moments, played on the
// rules and on a deliberately plain model of them; after every event the two
// must agree on everything a player can see.

#include "rules/colours.h"
#include "rules/game_state.h"
#include "tests/support/fake_runtime.h"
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
    constexpr int sequences = 5000;
    constexpr int eventsPerSequence = 60;

    for (unsigned seed = firstSeed; seed < firstSeed + sequences; ++seed) {
        std::mt19937 random(seed);
        Log log;
        FakeBoard board(log);
        GameState state(board.controls());
        state.Form_Load();
        Model model;
        std::string events;

        for (int e = 0; e < eventsPerSequence; ++e) {
            const int pick = static_cast<int>(random() % 20);
            if (pick == 0) {
                state.newGame();
                model.newGame();
                events += "N ";
            } else {
                const int cell = pick % 9;
                events += std::to_string(cell) + " ";
                // The run time delivers no click to a disabled button.
                if (board.Command1[static_cast<std::size_t>(cell)].enabled) {
                    ASSERT_TRUE(state.Command1_Click(cell));
                }
                model.click(cell);
            }

            SCOPED_TRACE("VANTREL_SEED=" + std::to_string(seed) + " repeats it; events: " + events);
            int xs = 0;
            int os = 0;
            for (std::size_t i = 0; i < CellCount; ++i) {
                const FakeButton& button = board.Command1[i];
                const int cell = static_cast<int>(i);
                const std::string expectedCaption = state.cell(i) == 1 ? "X" : state.cell(i) == 2 ? "O" : "";
                ASSERT_EQ(button.caption, expectedCaption) << "cell " << i;
                ASSERT_EQ(button.caption, model.caption(cell)) << "cell " << i;
                ASSERT_EQ(button.enabled, !model.over()) << "cell " << i;
                const char colour = model.colour(cell);
                const Colour expectedColour = colour == 't' ? DrawColour : colour == 'g' ? WinColour : ButtonFace;
                ASSERT_EQ(button.backColor, expectedColour) << "cell " << i;
                xs += button.caption == "X";
                os += button.caption == "O";
            }
            ASSERT_TRUE(xs - os == 0 || xs - os == 1);
            ASSERT_EQ(board.Label1.caption, state.turn() == 1 ? "Player-1" : "Player-2");
            ASSERT_EQ(board.Label1.caption, model.turnText());
            ASSERT_EQ(board.Label2.caption, model.resultText());
            ASSERT_EQ(board.Image1.visible, model.smileys());
            ASSERT_EQ(board.Image2.visible, board.Image1.visible);
            ASSERT_EQ(state.gameWon(), model.winner() != 0);
        }
    }
}

} // namespace
} // namespace vantrel::testing
