// The main window beyond two people at one board, on the recording run time:
// undo and redo at every position, the computer's move a moment after the
// person's, and the score below the board.

#include "tests/game/positions.h"
#include "tests/support/fake_runtime.h"
#include "tests/support/seed.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::testing {
namespace {

using namespace std::chrono_literals;

// A main window played on its own recording run time, opened the moment it is built. Clicks go in
// through the fake window as a player's would. What comes back is read from the fake controls,
// from the run time's log, or from its list of timers, which run only when a test calls
// runTimers(). Two sittings share no run time, so one can serve as the yardstick for another.
struct Sitting {
    // The default chance source starts from a fixed seed, so a computer opponent that draws on it
    // repeats its choices from run to run.
    explicit Sitting(const PlayOptions& play = {}, game::RandomSource chance = game::seededRandom(DefaultSeed))
        : mainWindow(runtime, play, std::move(chance)), window(*runtime.windows.front())
    {
        // The first showing runs the window's load, which writes the turn label; before it the
        // label still holds its designed text.
        window.setVisible(true);
    }

    // Const, yet it hands out a changeable button: the window is a reference member, and the
    // constness of the sitting does not reach through it.
    FakeButton& cell(int index) const
    {
        return window.fakeButton(main_window::cells, static_cast<std::int16_t>(index));
    }
    // Does not check that the cell is free or unlocked, so tests can also click where a move must
    // be refused.
    void click(int index) { window.click(main_window::cells, static_cast<std::int16_t>(index)); }
    // Nine characters in cell order, with "." for an empty cell: after 0, 3, 1, 4 it gives
    // "XX.OO....". A character's index is therefore its cell's number, which the computer test
    // uses to find the reply.
    std::string marks() const
    {
        std::string marks;
        for (int i = 0; i < 9; ++i)
            marks += cell(i).caption.empty() ? "." : cell(i).caption;
        return marks;
    }

    // Members are initialised in the order they are declared, and this order matters. The main
    // window is built on the run time, and the reference below it is bound to the run time's first
    // window, which exists only once the MainWindow constructor has created it.
    FakeRuntime runtime;
    MainWindow mainWindow;
    FakeWindow& window;
};

// Everything each control of the main window shows, and the window's title.
struct Display {
    struct Button {
        std::string caption;
        Colour backColour;
        bool enabled;
        friend bool operator==(const Button&, const Button&) = default;
    };
    std::string title;
    std::vector<Button> buttons;
    std::vector<std::string> labels; // the hidden ones as "(hidden)"
    std::vector<bool> images;
    // Compares field by field, vector lengths included, so one wrong colour or one hidden label
    // makes two displays differ.
    friend bool operator==(const Display&, const Display&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Display. Without it a failed comparison would print raw bytes.
void PrintTo(const Display& shown, std::ostream* out)
{
    *out << "title \"" << shown.title << "\";";
    for (const Display::Button& button : shown.buttons)
        *out << " [" << button.caption << " " << hex(button.backColour) << (button.enabled ? "" : " off") << "]";
    for (const std::string& label : shown.labels)
        *out << " \"" << label << "\"";
    for (const bool image : shown.images)
        *out << (image ? " shown" : " hidden");
}

// Takes a snapshot by walking the design's control table, so a button, label or image added there
// joins the comparison without a change here. The fixed order of the table lets snapshots of two
// different windows be compared position by position.
Display display(const FakeWindow& window)
{
    Display shown{window.caption, {}, {}, {}};
    for (const ControlDesign& control : main_window::Controls) {
        switch (control.kind) {
        case ControlKind::CommandButton: {
            // The cells share one id, so the index is needed to tell them apart.
            const FakeButton& button = window.fakeButton(control.id, control.index);
            shown.buttons.push_back({button.caption, button.backColour, button.enabled});
            break;
        }
        case ControlKind::Label: {
            const FakeLabel& label = window.fakeLabel(control.id);
            // The text of a hidden label cannot be seen, so a change to it must not make two
            // displays differ.
            shown.labels.push_back(label.visible ? label.caption : "(hidden)");
            break;
        }
        case ControlKind::Image: shown.images.push_back(window.fakeImage(control.id).visible); break;
        case ControlKind::Line: break;
        }
    }
    return shown;
}

// The key of a position, such as "X........ Player-2": the marks and whose turn the label says it
// is.
std::string positionOf(const Sitting& sitting)
{
    return sitting.marks() + " " + sitting.window.fakeLabel(main_window::turnLabel).caption;
}

// Every position of the game, reached by clicks, each move taken back by
// Ctrl+Z and replayed by Ctrl+Y or Ctrl+Shift+Z on the way.
struct UndoWalk {
    Sitting& sitting;
    std::set<std::string> seen;

    // Walks depth first from the position on display and leaves that position on display when it
    // returns, which the caller's next Ctrl+Z relies on. It returns void because GoogleTest's
    // ASSERT macros leave the function with a plain return.
    void from()
    {
        const std::string position = positionOf(sitting);
        // Different orders of moves can meet: 0, 4, 8 and 8, 4, 0 give the same key. The second
        // arrival stops here, which keeps the walk to one visit for each position.
        if (!seen.insert(position).second)
            return;
        // Nothing in the walk reads the log; clearing it keeps it from growing through thousands
        // of positions.
        sitting.runtime.log.clear();
        const Display before = display(sitting.window);
        for (int cell = 0; cell < 9; ++cell) {
            // A finished game locks its cells, so the recursion ends there by itself.
            if (!sitting.cell(cell).enabled || !sitting.cell(cell).caption.empty())
                continue;
            sitting.click(cell);
            const Display after = display(sitting.window);
            ASSERT_NE(after, before) << "cell " << cell << " at " << position;
            // Both redo keys, from cell to cell.
            const Shortcut redo = cell % 2 == 0 ? Shortcut::CtrlY : Shortcut::CtrlShiftZ;
            ASSERT_TRUE(sitting.window.pressKey(Shortcut::CtrlZ));
            ASSERT_EQ(display(sitting.window), before) << "Ctrl+Z of cell " << cell << " at " << position;
            ASSERT_TRUE(sitting.window.pressKey(redo));
            ASSERT_EQ(display(sitting.window), after) << "redo of cell " << cell << " at " << position;
            // Going deeper from the redone move, not the clicked one, shows that play carries on
            // normally after a redo.
            from();
            // By now everything below this move has been played and taken back, so this undo
            // checks that the deeper moves left the history before them whole.
            sitting.window.pressKey(Shortcut::CtrlZ);
            ASSERT_EQ(display(sitting.window), before) << "Ctrl+Z of cell " << cell << " at " << position;
        }
    }
};

TEST(MainWindowUndo, RestoresEveryCaptionColourAndStateAtEveryPosition)
{
    // With the score in the title, which an undone win takes back too.
    PlayOptions play;
    // The score label is part of the compared display, so undoing a win has to take its point back
    // as well.
    play.showScore = true;
    Sitting sitting(play);
    const Display start = display(sitting.window);
    // A new game on an untouched board must leave no step behind that the next two keys could undo
    // or redo.
    ASSERT_TRUE(sitting.window.pressKey(Shortcut::CtrlN)) << "Ctrl+N chooses the menu's New Game";
    sitting.window.pressKey(Shortcut::CtrlZ);
    sitting.window.pressKey(Shortcut::CtrlY);
    EXPECT_EQ(display(sitting.window), start) << "nothing to undo or redo";

    UndoWalk walk{sitting, {}};
    walk.from();
    // Player-1 moves first: X has as many marks as O, or one more, and whose turn it is follows.
    std::size_t positions = 0;
    // The enumeration also offers positions that play from an empty board cannot reach, such as an
    // empty board with Player-2 to move. The filter keeps those whose turn fits the marks: one X
    // and no O counts only with Player-2 to move. Each match adds 1, since the condition is a
    // bool.
    forEachPosition([&](const game::Game& game) {
        const auto xs = std::count(game.board().begin(), game.board().end(), game::Mark::X);
        const auto os = std::count(game.board().begin(), game.board().end(), game::Mark::O);
        positions +=
            (xs == os && game.turn() == game::Player::One) || (xs == os + 1 && game.turn() == game::Player::Two);
    });
    EXPECT_EQ(walk.seen.size(), positions);
    EXPECT_TRUE(sitting.runtime.timers.empty()) << "two people: no computer to wait for";
}

TEST(MainWindowUndo, UndoingTheWinningMoveBringsBackTheBoardAsItWas)
{
    Sitting sitting;
    // X holds 0 and 1, O holds 3 and 4, so X at 2 completes the top row.
    for (const int cell : {0, 3, 1, 4})
        sitting.click(cell);
    const auto before = display(sitting.window);
    sitting.click(2);
    ASSERT_TRUE(sitting.window.fakeImage(main_window::leftSmiley).visible);
    ASSERT_EQ(sitting.window.fakeLabel(main_window::resultLabel).caption, "Player-1 Winner!");
    sitting.window.pressKey(Shortcut::CtrlZ);
    EXPECT_EQ(display(sitting.window), before);
    // It is Player-1's turn again, so this puts an X on 5. Had the undone move stayed in the redo
    // history, the Ctrl+Y below would add an X at 2.
    sitting.click(5);
    EXPECT_EQ(sitting.marks(), "XX.OOX...") << "the reopened board takes moves";
    sitting.window.pressKey(Shortcut::CtrlY);
    EXPECT_EQ(sitting.marks(), "XX.OOX...") << "a new move leaves nothing to redo";
}

TEST(MainWindowComputer, MovesAMomentAfterThePersonAndTheBoardWaitsForIt)
{
    PlayOptions play;
    play.computer = game::Level::Fair;
    Sitting sitting(play);
    EXPECT_TRUE(sitting.runtime.timers.empty()) << "the person plays X and moves first";
    sitting.click(4);
    EXPECT_EQ(sitting.marks(), "....X....") << "the person sees their own mark first";
    ASSERT_EQ(sitting.runtime.timers.size(), 1U);
    EXPECT_EQ(sitting.runtime.timers.front().delay, 400ms);
    const auto waiting = display(sitting.window);
    // Tries all nine cells, the taken centre among them; none may change the display while the
    // reply is pending.
    for (int cell = 0; cell < 9; ++cell)
        sitting.click(cell);
    EXPECT_EQ(display(sitting.window), waiting) << "clicks on the board wait for the computer";

    // From here the log holds only what the computer's move changes, ready to be compared with a
    // person's move below.
    sitting.runtime.log.clear();
    EXPECT_EQ(sitting.runtime.runTimers(), 1);
    const Log computersMove = sitting.runtime.log;
    const std::string marks = sitting.marks();
    // Asserted before the search below, so find() surely has an O to report.
    ASSERT_EQ(std::count(marks.begin(), marks.end(), 'O'), 1) << marks;
    const auto reply = static_cast<int>(marks.find('O'));

    // Its move is shown and said as a person's would be.
    Sitting twoPeople;
    twoPeople.click(4);
    // Drops the entries for creating the window, loading it and the first click, leaving the reply
    // alone to compare.
    twoPeople.runtime.log.clear();
    twoPeople.click(reply);
    EXPECT_EQ(computersMove, twoPeople.runtime.log);
    EXPECT_EQ(display(sitting.window), display(twoPeople.window));
}

TEST(MainWindowComputer, PlayingXOpensEachGameAndNewGameStaysLive)
{
    PlayOptions play;
    play.computer = game::Level::Perfect;
    play.computerSeat = game::Player::One;
    Sitting sitting(play);
    EXPECT_EQ(sitting.marks(), ".........");
    // The opening move waits for a timer too, so the board is still empty before this call. The
    // perfect player opens on cell 0, and the test pins that choice.
    EXPECT_EQ(sitting.runtime.runTimers(), 1);
    EXPECT_EQ(sitting.marks(), "X........");
    EXPECT_EQ(sitting.window.fakeLabel(main_window::turnLabel).caption, "Player-2");

    sitting.click(4);
    // A reply to the centre move is now pending, and New Game is pressed before it can run.
    ASSERT_EQ(sitting.runtime.timers.size(), 1U);
    sitting.window.click(main_window::newGameButton);
    EXPECT_EQ(sitting.marks(), ".........") << "New Game does not wait for the computer";
    EXPECT_EQ(sitting.runtime.runTimers(), 1) << "the request of the game left behind gives way to the new one";
    EXPECT_EQ(sitting.marks(), "X........");

    sitting.window.clickMenu(main_window::aboutItem);
    EXPECT_NE(sitting.mainWindow.aboutWindow(), nullptr);
    sitting.window.clickMenu(main_window::exitItem);
    EXPECT_TRUE(sitting.runtime.ended);
}

TEST(MainWindowComputer, NewGameWhileItThinksLeavesThePersonToMove)
{
    PlayOptions play;
    play.computer = game::Level::Easy;
    Sitting sitting(play);
    sitting.click(0);
    sitting.window.clickMenu(main_window::newGameItem);
    // The count is left unchecked; what matters is that no O from the abandoned game lands on the
    // new board.
    sitting.runtime.runTimers();
    EXPECT_EQ(sitting.marks(), ".........");
    sitting.click(8);
    EXPECT_EQ(sitting.marks(), "........X");
}

// Every game a person can play against the perfect computer, as either mark:
// one Ctrl+Z takes back the reply with the person's move, Ctrl+Y replays both.
struct UndoAgainstTheComputer {
    Sitting& sitting;
    int personMoves = 0;

    // Unlike UndoWalk it remembers no positions, so it follows every order of the person's moves.
    // Like it, it returns with the display it started from.
    void from()
    {
        // When the computer plays X, this makes its opening move, so that the snapshot below is
        // taken with the person to move.
        sitting.runtime.runTimers();
        sitting.runtime.log.clear();
        const Display before = display(sitting.window);
        for (int cell = 0; cell < 9; ++cell) {
            if (!sitting.cell(cell).enabled || !sitting.cell(cell).caption.empty())
                continue;
            ++personMoves;
            sitting.click(cell);
            // Lets the reply land before the snapshot. A person's move that ends the game has no
            // reply, and then the one Ctrl+Z has a single mark to take back.
            sitting.runtime.runTimers();
            const Display after = display(sitting.window);
            const std::string position = positionOf(sitting);
            sitting.window.pressKey(Shortcut::CtrlZ);
            ASSERT_EQ(display(sitting.window), before) << "one Ctrl+Z at " << position;
            // An undo that stops at the person's turn must not ask the computer to move again.
            ASSERT_TRUE(sitting.runtime.timers.empty());
            sitting.window.pressKey(Shortcut::CtrlY);
            ASSERT_EQ(display(sitting.window), after) << "one Ctrl+Y at " << position;
            from();
            sitting.window.pressKey(Shortcut::CtrlZ);
            ASSERT_EQ(display(sitting.window), before) << "one Ctrl+Z at " << position;
        }
    }
};

TEST(MainWindowComputer, OneUndoTakesBackTheReplyWithThePersonsMove)
{
    for (const game::Player seat : {game::Player::Two, game::Player::One}) {
        PlayOptions play;
        play.computer = game::Level::Perfect;
        play.computerSeat = seat;
        play.showScore = true;
        Sitting sitting(play);
        UndoAgainstTheComputer walk{sitting};
        walk.from();
        // Keeps the test from passing on a walk that stopped early or found no cell to click.
        EXPECT_GT(walk.personMoves, 50);
        // Every finished game on the way was undone again, so no point may be left over.
        EXPECT_EQ(sitting.window.fakeLabel(main_window::scoreLabel).caption, "Player-1 0, Player-2 0, draws 0");
    }
}

TEST(MainWindowScore, CountsBelowTheBoardOnlyWhenAskedFor)
{
    PlayOptions scored;
    scored.showScore = true;
    Sitting sitting(scored);
    // A reference to the live label, so each check below reads the caption of that moment.
    const FakeLabel& score = sitting.window.fakeLabel(main_window::scoreLabel);
    const std::string designed(main_window::Design.caption);
    EXPECT_TRUE(score.visible);
    EXPECT_EQ(score.caption, "Player-1 0, Player-2 0, draws 0");
    for (const int cell : {0, 3, 1, 4})
        sitting.click(cell);
    sitting.window.focusOn(main_window::cells, 2); // as the player's click does
    sitting.click(2);
    EXPECT_EQ(score.caption, "Player-1 1, Player-2 0, draws 0");
    // A screen reader hears the result before the focus leaves the board, and the new score after it.
    ASSERT_GE(sitting.window.announced.size(), 3U);
    const auto last = sitting.window.announced.end();
    EXPECT_EQ(*(last - 3), "Centre cell: O. Player-1.");
    EXPECT_EQ(*(last - 2), "Top right cell: X. Player-1 Winner!");
    EXPECT_EQ(*(last - 1), "Player-1 1, Player-2 0, draws 0.");
    sitting.window.pressKey(Shortcut::CtrlZ);
    EXPECT_EQ(score.caption, "Player-1 0, Player-2 0, draws 0");
    EXPECT_EQ(sitting.window.announced.back(),
              "Took back Top right cell: X. Player-1. Player-1 0, Player-2 0, draws 0.");
    // The redo brings the win and its point back, and New Game keeps the score: the final line
    // still counts that win once, beside the draw.
    sitting.window.pressKey(Shortcut::CtrlY);
    sitting.window.click(main_window::newGameButton);
    // Fills the board without a line: X on 0, 2, 3, 7, 8 and O on 1, 4, 5, 6.
    for (const int cell : {0, 1, 2, 4, 3, 5, 7, 6, 8})
        sitting.click(cell);
    EXPECT_EQ(score.caption, "Player-1 1, Player-2 0, draws 1");
    EXPECT_EQ(sitting.window.caption, designed);

    Sitting plain;
    for (const int cell : {0, 3, 1, 4, 2})
        plain.click(cell);
    plain.window.click(main_window::newGameButton);
    EXPECT_EQ(plain.window.caption, designed);
    EXPECT_FALSE(plain.window.fakeLabel(main_window::scoreLabel).visible);
    // This log was never cleared, so it covers everything from the window's creation through a win
    // and a new game.
    for (const std::string& change : plain.runtime.log) {
        EXPECT_EQ(change.find("Form1.Caption="), std::string::npos) << change;
        EXPECT_EQ(change.find("Label3."), std::string::npos) << change;
    }
}

} // namespace
} // namespace vantrel::testing
