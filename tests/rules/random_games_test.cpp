// Thousands of random games, with new games at random moments, played on the
// rules and on a deliberately plain model of them; after every event the two
// must agree on everything a player can see.

#include "rules/colours.h"
#include "rules/game_state.h"
#include "tests/support/fake_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace vantrel::testing {
namespace {

// A cell holds 0 while empty, otherwise its mark. `result` doubles as the end-of-game flag, so it
// must stay empty until a win or a draw.
struct Model {
    std::array<char, 9> cells{};
    char next = 'X';
    std::string result;
    std::array<bool, 9> green{};
    bool teal = false;

    bool over() const { return !result.empty(); }

    void newGame() { *this = Model{}; }

    void click(int cell)
    {
        // A refused click returns before the turn changes, so the same player is still to move.
        if (over() || cells[cell] != 0)
            return;
        cells[cell] = next;
        next = next == 'X' ? 'O' : 'X';
        // Lines written out by rows, columns and diagonals, not from the game's table.
        std::vector<std::array<int, 3>> lines;
        // For k = 1 this adds the row 3, 4, 5 and the column 1, 4, 7.
        for (int k = 0; k < 3; ++k) {
            lines.push_back({3 * k, 3 * k + 1, 3 * k + 2});
            lines.push_back({k, k + 3, k + 6});
        }
        lines.push_back({0, 4, 8});
        lines.push_back({2, 4, 6});
        // The loop does not stop at the first line found, because one move can finish two: a mark
        // on 0 may complete both 0, 1, 2 and 0, 3, 6, and then all five cells turn green.
        for (const auto& line : lines) {
            const char c = cells[line[0]];
            if (c != 0 && cells[line[1]] == c && cells[line[2]] == c) {
                result = c == 'X' ? "Player-1 Winner!" : "Player-2 Winner!";
                for (int i : line)
                    green[i] = true;
            }
        }
        // Testing for a win first keeps a ninth move that completes a line from being called a
        // draw.
        if (!over() && std::count(cells.begin(), cells.end(), 0) == 0) {
            result = "No Winners!";
            teal = true;
        }
    }
};

TEST(RandomGames, AgreeWithAPlainModelAfterEveryEvent)
{
    const char* fromEnvironment = std::getenv("VANTREL_SEED");
    const unsigned firstSeed = fromEnvironment ? static_cast<unsigned>(std::strtoul(fromEnvironment, nullptr, 10)) : 20261218U;
    constexpr int sequences = 5000;
    constexpr int eventsPerSequence = 60;

    // Each sequence has its own seed, shown in the failure trace. Setting VANTREL_SEED to that
    // number replays the failing sequence first.
    for (unsigned seed = firstSeed; seed < firstSeed + sequences; ++seed) {
        std::mt19937 random(seed);
        Log log;
        FakeBoard board(log);
        GameState state(board.controls());
        state.Form_Load();
        Model model;
        std::string events;

        for (int e = 0; e < eventsPerSequence; ++e) {
            // Of the 20 values, 0 starts a new game and the rest pick a cell: 9 and 18 give cell
            // 0, while 1, 10 and 19 give cell 1.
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
                    // Buttons of taken cells stay enabled until the game ends, so clicks on them
                    // reach the rules too and must also return true.
                    ASSERT_TRUE(state.Command1_Click(cell));
                }
                // The model gets the click even when the button is disabled, since it ignores
                // moves after the end by itself.
                model.click(cell);
            }

            SCOPED_TRACE("seed " + std::to_string(seed) + ", events: " + events);
            int xs = 0;
            int os = 0;
            for (std::size_t i = 0; i < CellCount; ++i) {
                const FakeButton& button = board.Command1[i];
                const std::string expectedCaption = state.cell(i) == 1 ? "X" : state.cell(i) == 2 ? "O" : "";
                ASSERT_EQ(button.caption, expectedCaption) << "cell " << i;
                ASSERT_EQ(button.caption, model.cells[i] ? std::string(1, model.cells[i]) : "") << "cell " << i;
                ASSERT_EQ(button.enabled, !model.over()) << "cell " << i;
                const Colour expectedColour = model.teal ? DrawColour : model.green[i] ? WinColour : ButtonFace;
                ASSERT_EQ(button.backColor, expectedColour) << "cell " << i;
                xs += button.caption == "X";
                os += button.caption == "O";
            }
            // X moves first and turns alternate, so X is level or one ahead.
            ASSERT_TRUE(xs - os == 0 || xs - os == 1);
            ASSERT_EQ(board.Label1.caption, state.turn() == 1 ? "Player-1" : "Player-2");
            // The turn passes even on the move that ends the game, so after a win by X the label
            // reads Player-2.
            ASSERT_EQ(board.Label1.caption, model.next == 'X' ? "Player-1" : "Player-2");
            ASSERT_EQ(board.Label2.caption, model.result);
            ASSERT_EQ(board.Image1.visible, model.over() && !model.teal);
            ASSERT_EQ(board.Image2.visible, board.Image1.visible);
            ASSERT_EQ(state.gameWon(), model.over() && !model.teal);
        }
    }
}

} // namespace
} // namespace vantrel::testing
