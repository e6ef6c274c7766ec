// Whole games on the real program: clicks on the board, the result it shows,
// and a new game from every state by every way a player has.

#include "tests/support/games.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/windows/main_window_design.h"

#include <array>
#include <string_view>
#include <vector>

namespace vantrel::win32test {

namespace {

using testing::GameCase;

// The games of the shared table that are played here to their end.
constexpr std::array<std::string_view, 7> Played{
    "NothingPlayed", "UnderWay", "XTopRow", "OMiddleColumn", "XAntiDiagonal", "DoubleLine", "Draw",
};

// Compares all that a player can see with the shared table's entry. The prefix, such as "XTopRow,
// after its moves", tells which game and which moment failed.
void expectState(Checks& checks, const Game& game, const GameCase& played, std::string_view when)
{
    const testing::View& expected = played.expected;
    const std::string prefix = std::string(played.name) + ", " + std::string(when);
    checks.equal(game.board(), expected.captions, prefix + ": the board");
    checks.equal(game.text(main_window::turnLabel), expected.turn, prefix + ": Label1");
    checks.equal(game.text(main_window::resultLabel), expected.result, prefix + ": Label2");
    checks.check(game.cellsEnabled(!expected.locked), prefix + ": the cells are enabled only while the game goes on");
    // IsWindowVisible promises only a nonzero value for a visible window, so it is turned into a
    // bool before being compared with one.
    checks.equal(IsWindowVisible(game.control(game.mainWindow(), main_window::leftSmiley)) != FALSE, expected.smileys,
                 prefix + ": Image1 shown");
    checks.equal(IsWindowVisible(game.control(game.mainWindow(), main_window::rightSmiley)) != FALSE, expected.smileys,
                 prefix + ": Image2 shown");
}

void gamesEndAsTheRulesSay(Context& context)
{
    // One program plays all the games in turn. The New Game click that opens each pass clears the
    // game before it, so a game that leaves something behind spoils the next one's checks.
    Game game(context.options, context.checks);
    for (const std::string_view name : Played) {
        const GameCase& played = testing::game(name);
        game.click(game.control(game.mainWindow(), main_window::newGameButton));
        game.play(testing::movesOf(played.moves));
        expectState(context.checks, game, played, "after its moves");
        // Once the game is over, the rest of the board takes no mark.
        for (int i = 0; i < 9; ++i)
            if (played.expected.locked && played.expected.captions[static_cast<std::size_t>(i)] == '.')
                game.click(game.cell(i));
        // The same expectation as before the clicks, so any mark, turn or result they changed
        // shows up. An entry that is not locked gets no clicks and is simply read again.
        expectState(context.checks, game, played, "after clicks on the cells left");
    }
}

void aTakenCellKeepsItsMark(Context& context)
{
    Game game(context.options, context.checks);
    game.play({4});
    game.play({4});
    // The turn matters as much as the mark: "Player-2" shows that the refused click did not use up
    // a move.
    context.checks.equal(game.board(), "....X....", "a second click on X's cell");
    context.checks.equal(game.text(main_window::turnLabel), "Player-2", "the turn after a click on a taken cell");
    // Now the first 0 is O's move and the second falls on O's own cell. Had the second counted as
    // a move, the turn would be Player-2's again.
    game.play({0, 0});
    context.checks.equal(game.board(), "O...X....", "a second click on O's cell");
    context.checks.equal(game.text(main_window::turnLabel), "Player-1", "the turn after O's move");
}

struct NewGameWay {
    std::string_view name;
    // Does the one action that asks for a new game, and checks nothing itself;
    // newGameFromEveryState judges what comes of it.
    void (*start)(const Game&);
    bool throughInput; // the keys arrive some time after they are sent
};

const std::array<NewGameWay, 4> NewGameWays{{
    {"the New Game button",
     [](const Game& game) { game.click(game.control(game.mainWindow(), main_window::newGameButton)); }, false},
    {"the menu's New Game", [](const Game& game) { game.command(game.mainWindow(), main_window::newGameItem); }, false},
    {"Ctrl+N",
     [](const Game& game) {
         // Keys typed by input go to the window in front, so the game has to be there before they
         // are sent.
         game.bringToFront(game.mainWindow());
         game.keys(press({VK_CONTROL}, 'N'));
     },
     true},
    {"Alt+G then N",
     [](const Game& game) {
         game.bringToFront(game.mainWindow());
         // Alt+G opens the menu and N then picks the item in it. The two presses are joined into
         // one list and sent together, in that order.
         auto inputs = press({VK_MENU}, 'G');
         const auto n = press({}, 'N');
         inputs.insert(inputs.end(), n.begin(), n.end());
         game.keys(inputs);
     },
     true},
}};

void newGameFromEveryState(Context& context)
{
    const GameCase& start = testing::game("NothingPlayed");
    // The empty board is one of the states as well as the result expected from all of them: asking
    // for a new game there must do no harm.
    const std::array<const GameCase*, 4> states{&start, &testing::game("UnderWay"), &testing::game("XTopRow"),
                                                &testing::game("Draw")};
    for (const NewGameWay& way : NewGameWays) {
        // A fresh program for each way, then all four states in it one after another, which makes
        // sixteen new games in all.
        Game game(context.options, context.checks);
        for (const GameCase* state : states) {
            game.play(testing::movesOf(state->moves));
            const std::string what = std::string(way.name) + " from " + std::string(state->name);
            // Makes sure the marks really are on the board; without this, a new game that did
            // nothing could pass on a board that was never filled.
            context.checks.equal(game.board(), state->expected.captions, what + ": the board before");
            way.start(game);
            // A click or a command is done when it returns; keys are read some
            // time after they are sent. A new game on a new board changes
            // nothing to wait for, but a Tab sent after the keys moves the
            // focus, and the game reads its keys in order.
            if (way.throughInput) {
                // Taken before the Tab is sent, since the wait below looks for a change from it.
                const HWND before = game.focus();
                game.keys(press({}, VK_TAB));
                context.checks.check(waitUntil([&] { return game.focus() != before; }),
                                     what + ": the game read the keys");
            }
            expectState(context.checks, game, start, what);
            // A board that looks new could still have the wrong player to move or cells that take
            // no click; an X on the last cell rules out both.
            game.play({8});
            context.checks.equal(game.board(), "........X", what + ": Player-1 moves first");
            // Clears the X just played. The next state's moves are counted from an empty board
            // with Player-1 to move.
            game.click(game.control(game.mainWindow(), main_window::newGameButton));
        }
    }
}

void tabAndSpacePlayTheBoard(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, context.checks);
    game.bringToFront(game.mainWindow());
    checks.check(waitUntil([&] { return game.focus() == game.cell(0); }), "the first cell has the focus at start");
    // Tab walks the board in order, then New Game, then back to the board.
    for (int step = 1; step <= 10; ++step) {
        // Steps 1 to 8 lead to the cells 1 to 8, step 9 to New Game and step 10 back to cell 0,
        // where the walk began.
        const HWND expected = step < 9    ? game.cell(step)
                              : step == 9 ? game.control(game.mainWindow(), main_window::newGameButton)
                                          : game.cell(0);
        // One Tab at a time, each waited for, so a failure names the step at which the order goes
        // wrong.
        game.keys(press({}, VK_TAB));
        checks.check(waitUntil([&] { return game.focus() == expected; }),
                     "Tab number " + std::to_string(step) + " moves the focus to the next control");
    }
    // The tenth Tab left the focus on the first cell. Going backwards from there crosses the wrap
    // the other way, and a second press ends on cell 8, where Space is tried.
    game.keys(press({VK_SHIFT}, VK_TAB));
    checks.check(waitUntil([&] { return game.focus() == game.control(game.mainWindow(), main_window::newGameButton); }),
                 "Shift+Tab from the first cell goes back to New Game");
    game.keys(press({VK_SHIFT}, VK_TAB));
    checks.check(waitUntil([&] { return game.focus() == game.cell(8); }),
                 "Shift+Tab from New Game goes to the last cell");
    game.keys(press({}, VK_SPACE));
    checks.check(waitUntil([&] { return game.board() == "........X"; }), "Space marks the focused cell");

    // After a win the cells are disabled; the focus moves on to New Game, and
    // Space there starts the next game. X is on 8, so O takes the top row.
    game.play({0, 3, 1, 4, 2});
    // O moves first here, because Space has already played X on 8: O gets 0, 1 and 2, X gets 3 and
    // 4, and the win is Player-2's.
    checks.equal(game.text(main_window::resultLabel), "Player-2 Winner!", "the won game");
    checks.check(waitUntil([&] { return game.focus() == game.control(game.mainWindow(), main_window::newGameButton); }),
                 "New Game has the focus when the board is disabled");
    game.keys(press({}, VK_SPACE));
    // The key is read some time after it is sent, so the full set of checks runs inside a wait of
    // up to five seconds and not just once at once.
    waitForVerdict(
        checks, [&](Checks& state) { expectState(state, game, testing::game("NothingPlayed"), "Space on New Game"); },
        5s, "Space on New Game clears the board");
}

void undoAndRedoKeys(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, context.checks);
    game.play({0, 3, 1, 4, 2});
    checks.equal(game.text(main_window::resultLabel), "Player-1 Winner!", "the won game");
    game.bringToFront(game.mainWindow());
    // The board after one step back from "XXXOO....": cell 2 is empty, the result is gone, the
    // cells take clicks and it is Player-1's turn, who made the move taken back.
    const auto reopened = [&] {
        return game.board() == "XX.OO...." && game.text(main_window::resultLabel).empty() && game.cellsEnabled(true) &&
               game.text(main_window::turnLabel) == "Player-1";
    };
    // The disabled cells are part of the condition: a redo that put back the mark but left the
    // board open would not count as the won game.
    const auto won = [&] {
        return game.board() == "XXXOO...." && game.text(main_window::resultLabel) == "Player-1 Winner!" &&
               game.cellsEnabled(false);
    };
    game.keys(press({VK_CONTROL}, 'Z'));
    checks.check(waitUntil(reopened), "Ctrl+Z takes back the winning move and opens the board again");
    game.keys(press({VK_CONTROL}, 'Y'));
    checks.check(waitUntil(won), "Ctrl+Y replays it");
    // Takes the win back once more, so that the second way to redo has a move to replay.
    game.keys(press({VK_CONTROL}, 'Z'));
    checks.check(waitUntil(reopened), "Ctrl+Z again");
    game.keys(press({VK_CONTROL, VK_SHIFT}, 'Z'));
    checks.check(waitUntil(won), "Ctrl+Shift+Z replays it");
    // Five moves were played and six presses are sent; the sixth finds nothing left to take back
    // and must leave the empty board as it is.
    for (int move = 0; move < 6; ++move)
        game.keys(press({VK_CONTROL}, 'Z'));
    checks.check(waitUntil([&] { return game.board() == "........." && game.cellsEnabled(true); }),
                 "Ctrl+Z goes back to the first move, and no further");
}

const std::array<TestCase, 5> Cases{{
    {"games end as the rules say", &gamesEndAsTheRulesSay},
    {"Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z take back and replay moves", &undoAndRedoKeys},
    {"a taken cell keeps its mark", &aTakenCellKeepsItsMark},
    {"new game from every state by every way", &newGameFromEveryState},
    {"Tab and Space play the board", &tabAndSpacePlayTheBoard},
}};

} // namespace

std::span<const TestCase> playCases()
{
    return Cases;
}

} // namespace vantrel::win32test
