// The choices of the Game menu on the recording run time: what each item
// does to the game and to the menu, what undo and redo say, and the choices
// kept between runs, whatever the store holds.

#include "tests/support/fake_runtime.h"
#include "tests/support/seed.h"
#include "ui/windows/kept_choices.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

using namespace main_window;
using Said = std::vector<std::string>;
using Stored = std::vector<StoredChoice>;

// A start as the mains make it: the kept choices, under whatever the command line asked for.
struct Start {
    // The store is filled before open, because the main window takes the kept choices while it is
    // being constructed.
    explicit Start(std::vector<StoredChoice> stored = {}, const PlayOptions& play = {}, AskedChoices asked = {})
    {
        runtime.store.choices = std::move(stored);
        open(play, asked);
    }
    // Called again on the same Start, this plays the next run of the program: the window is made
    // anew while runtime, and the store in it, live on. The window pointer changes, so take it
    // afresh after each call.
    void open(const PlayOptions& play = {}, AskedChoices asked = {})
    {
        runtime.windows.clear();
        mainWindow.emplace(runtime, play, game::seededRandom(DefaultSeed), asked);
        window = runtime.windows.back().get();
        window->setVisible(true);
    }
    void click(int cell) const { window->click(cells, static_cast<std::int16_t>(cell)); }
    // The board as nine characters, row by row, with a dot for an empty cell: X on 0, 1 and 2
    // against O on 3 and 4 reads "XXXOO....".
    std::string marks() const
    {
        std::string marks;
        for (std::int16_t cell = 0; cell < 9; ++cell) {
            const std::string& caption = window->fakeButton(cells, cell).caption;
            marks += caption.empty() ? "." : caption;
        }
        return marks;
    }

    // Declared before mainWindow, which is built on it: members are destroyed in reverse order, so
    // the main window goes first.
    FakeRuntime runtime;
    std::optional<MainWindow> mainWindow;
    // Not owned: it points at the window held in runtime.windows, and open sets it.
    FakeWindow* window = nullptr;
};

TEST(GameMenu, AtTheStartTwoPeopleAndNothingToUndo)
{
    Start start;
    const FakeWindow& window = *start.window;
    EXPECT_EQ(window.announced, Said{"Player-1."}); // whose turn it is, once the window shows
    // The pair is enabled, then checked.
    EXPECT_EQ(window.menuItemShown(undoItem), (MenuItemState{false, false}));
    EXPECT_EQ(window.menuItemShown(redoItem), (MenuItemState{false, false}));
    EXPECT_TRUE(window.menuItemShown(personItem).checked);
    for (const ControlId other : {easyItem, fairItem, perfectItem, showScoreItem, alternateItem})
        EXPECT_FALSE(window.menuItemShown(other).checked) << int{other};
    // The seat is the computer's, so it is greyed against a person; O is the one kept for it.
    EXPECT_EQ(window.menuItemShown(playsOItem), (MenuItemState{false, true}));
    EXPECT_EQ(window.menuItemShown(playsXItem), (MenuItemState{false, false}));
    EXPECT_FALSE(window.fakeLabel(scoreLabel).visible);
    // Starting with nothing stored must not write the defaults into the store.
    EXPECT_EQ(start.runtime.store.kept, 0);
}

TEST(GameMenu, EachOpponentAndSeatStartsAFreshGameAgainstIt)
{
    // No level stands for a person as the opponent.
    struct Case {
        ControlId item;
        std::optional<game::Level> level;
    };
    for (const Case& c : {Case{easyItem, game::Level::Easy}, Case{fairItem, game::Level::Fair},
                          Case{perfectItem, game::Level::Perfect}, Case{personItem, std::nullopt}}) {
        // Each case starts against a different kind of opponent from the one it will choose, since
        // choosing the current one again changes nothing and would start no new game.
        Start start(Stored{{"opponent", c.level ? "person" : "fair"}});
        FakeWindow& window = *start.window;
        // A won game on the board and in the score: the new opponent starts with neither.
        for (const int cell : {0, 3, 1, 4, 2}) {
            start.click(cell);
            // Needed for the person item's case, which starts against the fair computer, whose
            // replies wait on a timer. In the other cases two people play, and X wins with the top
            // row on the fifth click.
            start.runtime.runTimers();
        }
        // With the score showing, the announcement checked below carries it after the turn.
        ASSERT_TRUE(window.clickMenu(showScoreItem));
        ASSERT_TRUE(window.clickMenu(c.item));
        EXPECT_EQ(start.marks(), ".........") << int{c.item};
        EXPECT_EQ(window.fakeLabel(scoreLabel).caption, "Player-1 0, Player-2 0, draws 0");
        EXPECT_EQ(start.mainWindow->choices().computer, c.level);
        EXPECT_TRUE(window.menuItemShown(c.item).checked);
        // The seat items follow the opponent: enabled against a computer, greyed against a person.
        EXPECT_EQ(window.menuItemShown(playsOItem).enabled, c.level.has_value());
        EXPECT_EQ(window.announced.back(), "Player-1. Player-1 0, Player-2 0, draws 0.");
        if (c.level) {
            // The person plays X and the computer answers a moment later.
            start.click(4);
            // Exactly one timer is due, the computer's reply, so one O must stand on the board
            // after it.
            EXPECT_EQ(start.runtime.runTimers(), 1);
            const std::string marks = start.marks();
            EXPECT_EQ(std::count(marks.begin(), marks.end(), 'O'), 1);
        }
    }

    // The computer playing X moves first in the new game; back on O, the person does.
    Start start(Stored{{"opponent", "perfect"}});
    // Taking X for the computer starts a new game in which it has the first move, so a timer is
    // already waiting although no cell was clicked.
    ASSERT_TRUE(start.window->clickMenu(playsXItem));
    EXPECT_EQ(start.runtime.runTimers(), 1);
    const std::string marks = start.marks();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 'X'), 1);
    EXPECT_TRUE(start.window->menuItemShown(playsXItem).checked);
    EXPECT_FALSE(start.window->menuItemShown(playsOItem).checked);
    ASSERT_TRUE(start.window->clickMenu(playsOItem));
    // No timer may be left over from the game just dropped, or the computer would move on the
    // person's fresh board.
    EXPECT_EQ(start.runtime.runTimers(), 0);
    EXPECT_EQ(start.marks(), ".........");
}

TEST(GameMenu, ChoosingWhatIsChosenAlreadyChangesNothing)
{
    Start start;
    start.click(4);
    // A person is already the opponent here, so the X in the centre stays and the store is not
    // written.
    ASSERT_TRUE(start.window->clickMenu(personItem));
    EXPECT_EQ(start.marks(), "....X....");
    EXPECT_EQ(start.runtime.store.kept, 0);
    // The seat is greyed against a person: its items do nothing.
    EXPECT_FALSE(start.window->clickMenu(playsXItem));
    // Player Two, the seat of O, is still the computer's: the refused click did not change the
    // choice behind the greyed item.
    EXPECT_EQ(start.mainWindow->choices().computerSeat, game::Player::Two);
}

TEST(GameMenu, ScoreAndAlternationTakeEffectWithoutANewGame)
{
    Start start;
    FakeWindow& window = *start.window;
    start.click(0);
    ASSERT_TRUE(window.clickMenu(showScoreItem));
    EXPECT_TRUE(window.fakeLabel(scoreLabel).visible);
    EXPECT_EQ(window.announced.back(), "Player-1 0, Player-2 0, draws 0.");
    EXPECT_TRUE(window.menuItemShown(showScoreItem).checked);
    // The item is a toggle: the second click hides the label and clears the mark.
    ASSERT_TRUE(window.clickMenu(showScoreItem));
    EXPECT_FALSE(window.fakeLabel(scoreLabel).visible);
    EXPECT_FALSE(window.menuItemShown(showScoreItem).checked);

    // The choice waits for the next game: the X already played stays. Player-1 began this game, so
    // Player-2 begins the next and Player-1 the one after.
    ASSERT_TRUE(window.clickMenu(alternateItem));
    EXPECT_EQ(start.marks(), "X........");
    EXPECT_TRUE(window.menuItemShown(alternateItem).checked);
    window.clickMenu(newGameItem);
    EXPECT_EQ(window.fakeLabel(turnLabel).caption, "Player-2");
    window.clickMenu(newGameItem);
    EXPECT_EQ(window.fakeLabel(turnLabel).caption, "Player-1");
}

TEST(GameMenu, UndoAndRedoAreGreyedWhenThereIsNothingToDo)
{
    Start start;
    FakeWindow& window = *start.window;
    start.click(0);
    EXPECT_TRUE(window.menuItemShown(undoItem).enabled);
    EXPECT_FALSE(window.menuItemShown(redoItem).enabled);
    EXPECT_TRUE(window.clickMenu(undoItem));
    EXPECT_FALSE(window.menuItemShown(undoItem).enabled);
    EXPECT_TRUE(window.menuItemShown(redoItem).enabled);
    // The only move is already taken back, so the key finds its item greyed and is refused.
    EXPECT_FALSE(window.pressKey(Shortcut::CtrlZ));
    EXPECT_TRUE(window.pressKey(Shortcut::CtrlShiftZ));
    EXPECT_EQ(start.marks(), "X........");
    // Redo has played the one undone move again, so it is greyed once more.
    EXPECT_FALSE(window.clickMenu(redoItem));
    window.clickMenu(newGameItem);
    // A new game forgets the old one's moves: undo cannot reach back across it.
    EXPECT_FALSE(window.menuItemShown(undoItem).enabled);
}

TEST(UndoAndRedo, SayWhatTheyTookBackOrPlayedAgainThenTheTurnOrResult)
{
    Start people;
    for (const int cell : {0, 3, 1, 4, 2})
        people.click(cell);
    people.window->pressKey(Shortcut::CtrlZ);
    people.window->pressKey(Shortcut::CtrlZ);
    people.window->pressKey(Shortcut::CtrlY);
    people.window->pressKey(Shortcut::CtrlY);
    const Said& said = people.window->announced;
    // Guards the iterator arithmetic below, which would start before the beginning of a shorter
    // list.
    ASSERT_GE(said.size(), 4U);
    // The first undo takes the winning X off cell 2, so it is Player-1's turn again; the second
    // takes O off cell 4, leaving the turn to Player-2. The redos retrace this, and the last ends
    // with the result, not a turn, because it wins the game again.
    EXPECT_EQ(Said(said.end() - 4, said.end()), (Said{
                                                    "Took back Top right cell: X. Player-1.",
                                                    "Took back Centre cell: O. Player-2.",
                                                    "Played again Centre cell: O. Player-1.",
                                                    "Played again Top right cell: X. Player-1 Winner!",
                                                }));

    // Against the computer, the person's move and the computer's reply, in the order they were played.
    Start computer(Stored{{"opponent", "perfect"}});
    computer.click(8);
    computer.runtime.runTimers();
    // Which cell the computer picks is not fixed in the test, so its own announcement supplies the
    // text. Cut at the first ". ", a reply such as "Centre cell: O. Player-1." leaves "Centre
    // cell: O".
    const std::string reply = computer.window->announced.back();
    // One undo takes back both moves, so that the person is to move again.
    computer.window->pressKey(Shortcut::CtrlZ);
    EXPECT_EQ(computer.window->announced.back(),
              "Took back Bottom right cell: X and " + reply.substr(0, reply.find(". ")) + ". Player-1.");
    computer.window->pressKey(Shortcut::CtrlY);
    EXPECT_EQ(computer.window->announced.back(),
              "Played again Bottom right cell: X and " + reply.substr(0, reply.find(". ")) + ". Player-1.");
    // Redo puts the recorded reply back itself; a waiting timer here would mean that the computer
    // was about to choose a second time.
    EXPECT_EQ(computer.runtime.runTimers(), 0);
}

TEST(UndoAndRedo, UndoThatReopensTheBoardGivesItTheFocusBack)
{
    Start start;
    FakeWindow& window = *start.window;
    for (const int cell : {0, 3, 1, 4, 2}) {
        window.focusOn(cells, static_cast<std::int16_t>(cell)); // a click gives the cell the focus
        start.click(cell);
    }
    // Command2 is the New Game button: the win moved the focus there from the last cell.
    EXPECT_EQ(window.focused(), "Command2");
    window.pressKey(Shortcut::CtrlZ);
    // The focus goes to the cell the undo has just emptied, index 2, and not merely to some open
    // cell.
    EXPECT_EQ(window.focused(), "Command1(2)");
    // Space now presses the cell, not New Game: the restored position is not lost.
    start.click(2);
    EXPECT_EQ(start.marks(), "XXXOO....");
    window.focusOn(newGameButton);
    window.pressKey(Shortcut::CtrlZ);
    EXPECT_EQ(window.focused(), "Command1(2)");
    // An undo that leaves the game open leaves the focus where it is.
    window.focusOn(newGameButton);
    // The game was already open after the previous undo, so taking back O from cell 4 must not
    // pull the focus off New Game.
    window.pressKey(Shortcut::CtrlZ);
    EXPECT_EQ(window.focused(), "Command2");
}

TEST(KeptChoices, ComeBackAtTheNextStartButWhatWasAskedForOnceIsNotKept)
{
    Start start;
    start.window->clickMenu(perfectItem);
    start.window->clickMenu(playsXItem);
    start.window->clickMenu(showScoreItem);
    start.window->clickMenu(alternateItem);
    start.open();
    // In order: the computer's level, its seat, the score shown, and the first move alternating.
    PlayOptions expected{game::Level::Perfect, game::Player::One, true, true};
    EXPECT_EQ(start.mainWindow->choices(), expected);
    EXPECT_TRUE(start.window->menuItemShown(perfectItem).checked);
    EXPECT_TRUE(start.window->fakeLabel(scoreLabel).visible);

    // --computer=easy for one run: played, and the kept perfect computer comes back after it.
    PlayOptions easy;
    easy.computer = game::Level::Easy;
    // Only the opponent is marked as asked for, so the seat in easy, still at its default, must
    // not override the kept one.
    start.open(easy, AskedChoices{.opponent = true});
    EXPECT_EQ(start.mainWindow->choices().computer, game::Level::Easy);
    EXPECT_EQ(start.mainWindow->choices().computerSeat, game::Player::One);
    start.window->clickMenu(showScoreItem); // a choice of the player's own is kept, and only it
    start.open();
    // Had the click stored all the choices in play, the easy computer would come back here; the
    // expected level is still perfect.
    expected.showScore = false;
    EXPECT_EQ(start.mainWindow->choices(), expected);

    // Asking only for the seat keeps the kept computer's level; against a kept person it asks for the computer.
    PlayOptions seat;
    // The level is only a fallback: with just the seat marked as asked for, it counts when a
    // person is the kept opponent, as in the last start below.
    seat.computer = game::Level::Fair;
    seat.computerSeat = game::Player::Two;
    start.open(seat, AskedChoices{.seat = true});
    EXPECT_EQ(start.mainWindow->choices().computer, game::Level::Perfect);
    EXPECT_EQ(start.mainWindow->choices().computerSeat, game::Player::Two);
    Start person(Stored{{"opponent", "person"}}, seat, AskedChoices{.seat = true});
    EXPECT_EQ(person.mainWindow->choices().computer, game::Level::Fair);
}

TEST(KeptChoices, WhatCannotBeReadIsPlayedAtItsDefaultWithOneLineAndLeftAsItIs)
{
    // A stored value of nullopt stands for one that is not text, and an empty readFault for a
    // store that can be read.
    struct Case {
        const char* what;
        std::vector<StoredChoice> stored;
        std::string readFault;
        PlayOptions play;
        std::string line; // on stderr; empty for none
    };
    const PlayOptions defaults;
    PlayOptions perfectWithScore;
    perfectWithScore.computer = game::Level::Perfect;
    perfectWithScore.showScore = true;
    // A store that cannot be read loses all its choices, even the good opponent listed here, while
    // a bad value loses only itself. Words must match exactly, so "Perfect" is refused. In the
    // complaint a control character becomes a question mark, and the long value stops after 24
    // characters, followed by dots. Names the game does not know are passed over without a line.
    const Case cases[] = {
        {"nothing kept", {}, {}, defaults, ""},
        {"a store that cannot be read",
         {{"opponent", "perfect"}},
         "the file is not in the settings format",
         defaults,
         "vantrel: the kept choices could not be read (the file is not in the settings format): playing with the "
         "defaults\n"},
        {"values out of range and of the wrong type",
         {{"opponent", "perfect"}, {"computer-plays", "Z"}, {"show-score", "true"}, {"alternate", std::nullopt}},
         {},
         perfectWithScore,
         "vantrel: kept choices the game does not know (computer-plays=Z, alternate (not text)): playing with the "
         "defaults for them\n"},
        {"words the game does not take, cut short and made printable",
         {{"opponent", "Perfect"}, {"show-score", "1"}, {"alternate", "yes\nno\x01 and a great deal more besides"}},
         {},
         defaults,
         "vantrel: kept choices the game does not know (opponent=Perfect, show-score=1, alternate=yes?no? and a great "
         "deal...): playing with the defaults for them\n"},
        {"names of a later version",
         {{"theme", "dark"}, {"opponent", "easy"}},
         {},
         [] {
             PlayOptions easy;
             easy.computer = game::Level::Easy;
             return easy;
         }(),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        // The fault can be set only once the runtime exists, so this first start runs on an empty
        // store. It prints nothing, as the first case shows, and the captured line is therefore
        // that of the second start.
        Start start;
        start.runtime.store.choices = c.stored;
        start.runtime.store.readFault = c.readFault;
        start.open();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(start.mainWindow->choices(), c.play);
        // Bad or unknown values stay in the store as they were found.
        EXPECT_EQ(start.runtime.store.kept, 0); // nothing written back
    }
}

TEST(KeptChoices, AStoreThatCannotKeepSaysSoAndTheGameGoesOn)
{
    Start start;
    start.runtime.store.keepFault = "the folder cannot be written";
    ::testing::internal::CaptureStderr();
    // The choice takes effect even though keeping it fails: the fault costs a line on stderr, not
    // the click.
    EXPECT_TRUE(start.window->clickMenu(fairItem));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vantrel: the choice could not be kept for the next time (the folder cannot be written)\n");
    EXPECT_EQ(start.mainWindow->choices().computer, game::Level::Fair);
    EXPECT_TRUE(start.window->menuItemShown(fairItem).checked);
}

// Passes all 16 combinations through keptText and readKeptChoices directly, with no window, so
// that the words written and the words accepted cannot drift apart.
TEST(KeptChoices, EachChoiceReadsBackAsKept)
{
    for (const std::optional<game::Level> level :
         {std::optional<game::Level>{}, std::optional{game::Level::Easy}, std::optional{game::Level::Fair},
          std::optional{game::Level::Perfect}})
        for (const game::Player seat : {game::Player::One, game::Player::Two})
            for (const bool flag : {false, true}) {
                // The two flags are opposites, so a mix-up of the score and the alternation would
                // show.
                const PlayOptions play{level, seat, flag, !flag};
                StoredChoices stored;
                for (const KeptChoice choice :
                     {KeptChoice::Opponent, KeptChoice::Seat, KeptChoice::ShowScore, KeptChoice::Alternate})
                    stored.choices.push_back({std::string(keptName(choice)), keptText(choice, play)});
                const KeptChoices read = readKeptChoices(stored);
                EXPECT_EQ(read.play, play);
                EXPECT_EQ(read.complaint, "");
            }
}

} // namespace
} // namespace vantrel::testing
