// Whole games played on the rules, checked by what a player would see.

#include "rules/colours.h"
#include "rules/game_state.h"
#include "tests/support/fake_runtime.h"
#include "tests/support/games.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vantrel::testing {

void PrintTo(const GameCase& game, std::ostream* out)
{
    *out << game.name << " (" << game.moves << ")";
}

namespace {

// What the board shows, in the terms of the games' table.
struct Shown {
    std::string captions;
    std::string colours;
    bool locked;
    std::string label1;
    std::string label2;
    bool smileys;
};

class Game {
public:
    Game() : board(log), state(board.controls()) { state.Form_Load(); }

    // Plays a move list as the run time delivers it: a locked button gets no click.
    void play(std::string_view moves)
    {
        for (const int move : movesOf(moves)) {
            if (move == NewGame) {
                state.newGame();
                continue;
            }
            if (board.Command1[static_cast<std::size_t>(move)].enabled) {
                EXPECT_TRUE(state.Command1_Click(move));
            }
        }
    }

    Shown view() const
    {
        Shown v{"", "", true, board.Label1.caption, board.Label2.caption, board.Image1.visible};
        int locked = 0;
        for (const FakeButton& button : board.Command1) {
            v.captions += button.caption.empty() ? "." : button.caption;
            v.colours += button.backColor == WinColour    ? 'g'
                         : button.backColor == DrawColour ? 't'
                         : button.backColor == ButtonFace ? '.'
                                                          : '?';
            locked += button.enabled ? 0 : 1;
        }
        EXPECT_TRUE(locked == 0 || locked == 9) << "the board is locked all at once";
        v.locked = locked == 9;
        EXPECT_EQ(board.Image1.visible, board.Image2.visible);
        return v;
    }

    Log log;
    FakeBoard board;
    GameState state;
};

class ScriptedGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(ScriptedGame, ShowsWhatThePlayersExpect)
{
    Game game;
    game.play(GetParam().moves);
    const Shown actual = game.view();
    const View& expected = GetParam().expected;
    EXPECT_EQ(actual.captions, expected.captions);
    EXPECT_EQ(actual.colours, expected.colours);
    EXPECT_EQ(actual.locked, expected.locked);
    EXPECT_EQ(actual.label1, expected.label1);
    EXPECT_EQ(actual.label2, expected.label2);
    EXPECT_EQ(actual.smileys, expected.smileys);
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedGame, ::testing::ValuesIn(Games),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameState, LoadSetsUpTheFirstMove)
{
    Log log;
    FakeBoard board(log);
    GameState state(board.controls());
    EXPECT_EQ(state.turn(), 0);
    state.Form_Load();
    EXPECT_EQ(log, (Log{"Label1.Caption=Player-1"}));
    EXPECT_EQ(state.turn(), Player1);
    EXPECT_FALSE(state.gameWon());
}

TEST(GameState, AMoveSetsTheCaptionBeforeTheTurnLabel)
{
    Game game;
    game.log.clear();
    game.play("4");
    EXPECT_EQ(game.log, (Log{"Command1(4).Caption=X", "Label1.Caption=Player-2"}));
    game.log.clear();
    game.play("4 0");
    EXPECT_EQ(game.log, (Log{"Command1(0).Caption=O", "Label1.Caption=Player-1"}));
}

TEST(GameState, AWinIsAnnouncedInItsOrder)
{
    Game game;
    game.play("0 3 1 4");
    game.log.clear();
    game.play("2");
    EXPECT_EQ(game.log, (Log{"Command1(2).Caption=X", "Label1.Caption=Player-2", "Label2.Caption=Player-1 Winner!",
                             "Command1(0).BackColor=&H000FF00C", "Command1(1).BackColor=&H000FF00C",
                             "Command1(2).BackColor=&H000FF00C", "Command1(0).Enabled=False",
                             "Command1(1).Enabled=False", "Command1(2).Enabled=False", "Command1(3).Enabled=False",
                             "Command1(4).Enabled=False", "Command1(5).Enabled=False", "Command1(6).Enabled=False",
                             "Command1(7).Enabled=False", "Command1(8).Enabled=False", "Image1.Visible=True",
                             "Image2.Visible=True"}));
    EXPECT_TRUE(game.state.gameWon());
}

// The tests go on after a line is found, so a double line is announced twice,
// the top row before the left column, and no draw is looked for after it.
TEST(GameState, EveryLineIsTestedAfterAMatch)
{
    Game game;
    game.play("1 4 2 5 3 7 6 8");
    game.log.clear();
    game.play("0");
    Log announcements;
    for (const std::string& entry : game.log)
        if (entry.starts_with("Label2") || entry.find("BackColor") != std::string::npos)
            announcements.push_back(entry);
    EXPECT_EQ(announcements,
              (Log{"Label2.Caption=Player-1 Winner!", "Command1(0).BackColor=&H000FF00C",
                   "Command1(1).BackColor=&H000FF00C", "Command1(2).BackColor=&H000FF00C",
                   "Label2.Caption=Player-1 Winner!", "Command1(0).BackColor=&H000FF00C",
                   "Command1(3).BackColor=&H000FF00C", "Command1(6).BackColor=&H000FF00C"}));
}

TEST(GameState, ADrawPaintsAndLocksEachCellInTurn)
{
    Game game;
    game.play("0 1 2 4 3 5 7 6");
    game.log.clear();
    game.play("8");
    Log expected{"Command1(8).Caption=X", "Label1.Caption=Player-2", "Label2.Caption=No Winners!"};
    for (int i = 0; i < 9; ++i) {
        expected.push_back("Command1(" + std::to_string(i) + ").BackColor=&H00C0C000");
        expected.push_back("Command1(" + std::to_string(i) + ").Enabled=False");
    }
    EXPECT_EQ(game.log, expected);
    EXPECT_FALSE(game.state.gameWon());
}

TEST(GameState, NewGameResetsEverythingInItsOrder)
{
    Game game;
    game.play("0 3 1 4 2");
    game.log.clear();
    game.play("N");
    Log expected;
    for (int i = 0; i < 9; ++i) {
        expected.push_back("Command1(" + std::to_string(i) + ").Caption=");
        expected.push_back("Command1(" + std::to_string(i) + ").BackColor=&H8000000F");
    }
    for (int i = 0; i < 9; ++i)
        expected.push_back("Command1(" + std::to_string(i) + ").Enabled=True");
    expected.insert(expected.end(), {"Label1.Caption=Player-1", "Label2.Caption=", "Image1.Visible=False",
                                     "Image2.Visible=False"});
    EXPECT_EQ(game.log, expected);
    EXPECT_FALSE(game.state.gameWon());
    EXPECT_EQ(game.state.turn(), Player1);
    for (std::size_t i = 0; i < CellCount; ++i)
        EXPECT_EQ(game.state.cell(i), Empty);
}

TEST(GameState, ACellThatDoesNotExistIsRefusedAndChangesNothing)
{
    Game game;
    game.play("0 4");
    game.log.clear();
    for (const int index : {-1, 9, 10, -32768, 32767}) {
        EXPECT_FALSE(game.state.Command1_Click(index)) << index;
    }
    EXPECT_TRUE(game.log.empty());
    EXPECT_EQ(game.view().captions, "X...O....");
    EXPECT_EQ(game.state.turn(), Player1);
}

} // namespace
} // namespace vantrel::testing
