// The choices of the Game menu on the real program: each item chosen by its
// access keys, what the board, the labels and the announcement then show, the
// registry values it keeps, and what a next start makes of them, of values
// the game does not know, and of a key nobody may read.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/kept_registry.h"
#include "ui/win32/control_ids.h"
#include "ui/windows/board_view.h"
#include "ui/windows/main_window_design.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::win32test {

namespace {

using namespace main_window;

// Alt+G, then the letters in the menus it opens.
void chooseByKeys(const Game& game, std::initializer_list<WORD> letters)
{
    // The inputs sent below name no window, so the main window is brought forward first; otherwise
    // another window with the focus could get them.
    game.bringToFront(game.mainWindow());
    // The whole path goes out as one batch: {'O', 'P'} becomes Alt+G, O, P. The call returns
    // without waiting for the choice to take effect, so callers poll for a result before they go
    // on.
    auto inputs = press({VK_MENU}, 'G');
    for (const WORD letter : letters) {
        const auto key = press({}, letter);
        inputs.insert(inputs.end(), key.begin(), key.end());
    }
    game.keys(inputs);
}

// The game reads its keys in order: once a Tab sent after them has moved the focus, it has read them all.
void waitForTheKeys(Checks& checks, const Game& game, std::string_view what)
{
    // The focus is noted before the Tab is sent. Noted afterwards, it could already have moved,
    // and the wait would then look for a second change. A menu still open has to be closed first,
    // since Tab moves the focus between controls only outside a menu.
    const HWND before = game.focus();
    game.keys(press({}, VK_TAB));
    checks.check(waitUntil([&] { return game.focus() != before; }), std::string(what) + ": the game read the keys");
}

std::string announced(const Game& game)
{
    // This is the text at the moment of the call, not a list of past announcements, so callers
    // poll until the one they expect is there.
    return game.text(GetDlgItem(game.mainWindow(), win32::AnnouncementId));
}

bool scoreShown(const Game& game)
{
    // IsWindowVisible also answers FALSE while a parent is hidden, so true means that both the
    // label and the main window are showing.
    return IsWindowVisible(game.control(game.mainWindow(), scoreLabel)) != FALSE;
}

void waitForKept(Checks& checks, const wchar_t* name, std::string_view text, std::string_view what)
{
    // A missing value compares unequal to every text, even an empty one, so the wait passes only
    // once the value exists and holds exactly this text.
    checks.check(waitUntil([&] { return keptText(name) == std::string(text); }),
                 std::string(what) + ": " + toUtf8(name) + " is kept as \"" + std::string(text) + "\", got \"" +
                     keptText(name).value_or("(none)") + "\"");
}

// One item of the Opponent menu: its access key, the text kept in the registry once it is chosen,
// and whether X's move then gets an answer from the computer.
struct OpponentChoice {
    std::string_view name;
    WORD letter;
    std::string_view kept;
    bool computer;
};

// No row keeps the same text as the row before it, so the wait for the kept value cannot pass on
// what the last choice left. Another Person comes last and has to replace "perfect" with "person".
const std::array<OpponentChoice, 4> Opponents{{
    {"Computer: Easy", 'E', "easy", true},
    {"Computer: Fair", 'F', "fair", true},
    {"Computer: Perfect", 'P', "perfect", true},
    {"Another Person", 'A', "person", false},
}};

void eachOpponentByItsKeys(Context& context)
{
    Checks& checks = context.checks;
    // Declared before the game, so it is in place when the game starts and, as locals are
    // destroyed in reverse order, is still there when the game goes.
    const FreshChoices fresh;
    Game game(context.options, checks);
    checks.check(!choicesKeyExists(), "nothing is written before a choice is made");
    for (const OpponentChoice& opponent : Opponents) {
        const std::string what =
            "Alt+G, O, " + std::string(1, static_cast<char>(opponent.letter)) + " (" + std::string(opponent.name) + ")";
        // Leaves at least one mark on the board, so that the empty board awaited below can only
        // come from the new game the choice starts.
        game.play({0});
        chooseByKeys(game, {'O', opponent.letter});
        waitForKept(checks, L"opponent", opponent.kept, what);
        checks.check(waitUntil([&] { return game.board() == "........."; }), what + ": a new game");
        game.play({4});
        if (opponent.computer)
            checks.check(waitUntil([&] { return markCount(game.board()) == 2; }),
                         what + ": the computer answers X's move, board " + game.board());
        else {
            // Cell 0 goes to O because X has just taken cell 4. With a computer opponent the test
            // counts two marks instead, so it does not depend on which cell the computer picks.
            game.play({0});
            checks.equal(game.board(), "O...X....", what + ": the second player plays O");
        }
    }
}

void theComputersSeatByItsKeys(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    Game game(context.options, checks);
    // With another person, the seats are greyed: their keys choose nothing.
    chooseByKeys(game, {'O', 'X'});
    // A greyed item leaves the menus open, so there is one Escape for each level: the Opponent
    // menu, the Game menu and the menu bar.
    game.keys(press({}, VK_ESCAPE));
    game.keys(press({}, VK_ESCAPE));
    game.keys(press({}, VK_ESCAPE));
    // That something did not happen cannot be polled for: the check below would pass at once if
    // the keys were still unread. Waiting for the Tab to be handled rules that out.
    waitForTheKeys(checks, game, "a greyed seat");
    checks.check(!keptText(L"computer-plays").has_value(), "a greyed seat is not chosen");
    game.play({4});
    checks.equal(game.board(), "....X....", "after a greyed seat, the players play on their own");

    // Choosing a computer is what makes the seats available. Each choice is waited for before the
    // next menu is opened, as the keys for a seat would choose nothing while it is still greyed.
    chooseByKeys(game, {'O', 'P'});
    waitForKept(checks, L"opponent", "perfect", "Alt+G, O, P");
    chooseByKeys(game, {'O', 'X'});
    waitForKept(checks, L"computer-plays", "X", "Alt+G, O, X");
    checks.check(waitUntil([&] { return markCount(game.board()) == 1 && game.text(turnLabel) == "Player-2"; }),
                 "the computer plays X first, then it is Player-2's turn; board " + game.board());
    // The same letter twice has two meanings: the first O opens the Opponent menu, the second
    // picks the seat O in it.
    chooseByKeys(game, {'O', 'O'});
    waitForKept(checks, L"computer-plays", "O", "Alt+G, O, O");
    // The board and the label are separate controls, so both are looked at in the same poll; one
    // may change a moment before the other.
    checks.check(waitUntil([&] { return game.board() == "........." && game.text(turnLabel) == "Player-1"; }),
                 "with the computer on O, Player-1 starts on a new board");
}

void scoreAndAlternateByTheirKeys(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    Game game(context.options, checks);
    checks.check(!scoreShown(game), "the score is hidden at first");
    chooseByKeys(game, {'S'});
    waitForKept(checks, L"show-score", "true", "Alt+G, S");
    checks.check(waitUntil([&] { return scoreShown(game); }), "Show Score shows the score");
    checks.equal(game.text(scoreLabel), "Player-1 0, Player-2 0, draws 0", "the score at first");
    // X takes 0, 1 and 2 while O takes 3 and 4, so the fifth move wins for Player-1 and the first
    // count goes from 0 to 1.
    game.play({0, 3, 1, 4, 2});
    checks.equal(game.text(scoreLabel), "Player-1 1, Player-2 0, draws 0", "the score after X's top row");

    // Directly in the Game menu, A is Alternate Who Starts; after O it would be Another Person.
    chooseByKeys(game, {'A'});
    waitForKept(checks, L"alternate", "true", "Alt+G, A");
    // After X's win the label already reads Player-2, but a plain new game would set it back to
    // Player-1. Only after this click does Player-2 show that the starts alternate.
    game.click(game.control(game.mainWindow(), newGameButton));
    checks.equal(game.text(turnLabel), "Player-2", "with Alternate Who Starts, Player-2 starts the next game");
    // The same key switches the choice back, and the value is then kept as "false" rather than
    // removed.
    chooseByKeys(game, {'S'});
    waitForKept(checks, L"show-score", "false", "Alt+G, S again");
    checks.check(waitUntil([&] { return !scoreShown(game); }), "Show Score again hides the score");
}

// One pair of ways to undo and redo a move. Plain function pointers are enough, as the lambdas in
// the table capture nothing.
struct HistoryWay {
    std::string_view name;
    void (*undo)(const Game&);
    void (*redo)(const Game&);
};

// Undo has one shortcut and redo has two, so Ctrl+Z appears in two rows, once with each redo.
const std::array<HistoryWay, 3> HistoryWays{{
    {"Alt+G then U and R", [](const Game& game) { chooseByKeys(game, {'U'}); },
     [](const Game& game) { chooseByKeys(game, {'R'}); }},
    {"Ctrl+Z and Ctrl+Y", [](const Game& game) { game.keys(press({VK_CONTROL}, 'Z')); },
     [](const Game& game) { game.keys(press({VK_CONTROL}, 'Y')); }},
    {"Ctrl+Z and Ctrl+Shift+Z", [](const Game& game) { game.keys(press({VK_CONTROL}, 'Z')); },
     [](const Game& game) {
         game.keys(press({VK_CONTROL, VK_SHIFT}, 'Z'));
     }},
}};

void undoAndRedoByTheirKeys(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    for (const HistoryWay& way : HistoryWays) {
        const std::string what(way.name);
        // Each way gets a game of its own, which ends with the loop's turn, so no move or
        // announcement of one way is left for the next.
        Game game(context.options, checks);
        // The shortcuts are sent straight through keys(), without the bringing forward that
        // chooseByKeys does for itself.
        game.bringToFront(game.mainWindow());
        game.play({4, 0});
        way.undo(game);
        checks.check(waitUntil([&] { return game.board() == "....X...."; }), what + ": undo takes O's move back");
        // The announcement ends with the player to move afterwards: O's mark is gone, so it is
        // Player-2's turn again. After redo the same cell is named with Player-1.
        checks.check(waitUntil([&] { return announced(game) == "Took back Top left cell: O. Player-2."; }),
                     what + ": undo says what it took back, got \"" + announced(game) + "\"");
        way.redo(game);
        checks.check(waitUntil([&] { return game.board() == "O...X...."; }), what + ": redo plays it again");
        checks.check(waitUntil([&] { return announced(game) == "Played again Top left cell: O. Player-1."; }),
                     what + ": redo says what it played again, got \"" + announced(game) + "\"");
        checks.equal(game.text(turnLabel), "Player-1", what + ": the turn after redo");
    }
    checks.check(!choicesKeyExists(), "undo and redo keep nothing");
}

// Ends the game by its menu's Exit, with status 0.
void exitTheGame(Checks& checks, const Game& game, std::string_view what)
{
    // E directly in the Game menu is Exit; after O it would be Computer: Easy.
    chooseByKeys(game, {'E'});
    const std::optional<DWORD> status = game.waitForExit();
    // A wait that ended without a status gives an empty optional, which is not equal to 0, so that
    // fails the check as well.
    checks.check(status == DWORD{0}, std::string(what) + ": Alt+G then E ends the game with status 0");
}

void theChoicesAreKeptForTheNextStart(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    {
        // The block ends this game before the next one starts, so that the second run can learn of
        // the choices only from the registry.
        Game game(context.options, checks);
        chooseByKeys(game, {'O', 'P'});
        waitForKept(checks, L"opponent", "perfect", "Alt+G, O, P");
        chooseByKeys(game, {'O', 'X'});
        waitForKept(checks, L"computer-plays", "X", "Alt+G, O, X");
        chooseByKeys(game, {'S'});
        waitForKept(checks, L"show-score", "true", "Alt+G, S");
        chooseByKeys(game, {'A'});
        waitForKept(checks, L"alternate", "true", "Alt+G, A");
        exitTheGame(checks, game, "the first run");
    }
    // Takes the raw values, type and bytes, rather than their text, so that a value rewritten in
    // another type would also count as a change.
    const auto keptNow = [] {
        return std::array{keptValue(L"opponent"), keptValue(L"computer-plays"), keptValue(L"show-score"),
                          keptValue(L"alternate")};
    };
    // Read after the first run has ended, so that anything written on the way out belongs to the
    // state the later runs are compared with.
    const auto kept = keptNow();
    {
        Game game(context.options, checks, {L"", true});
        checks.check(waitUntil([&] { return markCount(game.board()) == 1 && game.text(turnLabel) == "Player-2"; }),
                     "at the next start, the computer plays X first; board " + game.board());
        checks.check(scoreShown(game), "at the next start, the score is shown");
        checks.equal(game.text(scoreLabel), "Player-1 0, Player-2 0, draws 0", "the score at the next start");
        exitTheGame(checks, game, "the second run");
        // Read after the exit, so that words printed at any time in the run, its end included,
        // would be seen.
        checks.equal(game.output(), "", "kept choices that read well are read without a word");
    }
    checks.check(keptNow() == kept, "a start that chose nothing writes nothing");
    {
        // What the command line asks for is played for the one run and not kept.
        Game game(context.options, checks, {L"--computer=easy --computer-plays=O", false});
        // The options put the computer on O against the kept X, so cell 4 is X's move by the
        // player, and the computer's answer makes two marks.
        game.play({4});
        checks.check(waitUntil([&] { return markCount(game.board()) == 2; }), "--computer=easy: the computer answers");
        exitTheGame(checks, game, "a run with options");
    }
    checks.check(keptNow() == kept, "the command line's choices are not kept");
}

void choicesTheGameDoesNotKnow(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    const RegistryValue number{REG_DWORD, {1, 0, 0, 0}};
    // These are the bytes of the letter X as registry text holds it, so it is the type and not the
    // content that keeps the value from being read as a seat.
    const RegistryValue binary{REG_BINARY, {'X', 0}};
    const RegistryValue maybe = textValue(L"maybe");
    const RegistryValue yes = textValue(L"true");
    // Written before the game starts, since it reads its choices then. Two values are of the wrong
    // type, one is text with an unknown word and one reads well, which shows that a bad value does
    // not spoil a good one.
    writeValue(L"opponent", number);
    writeValue(L"computer-plays", binary);
    writeValue(L"show-score", maybe);
    writeValue(L"alternate", yes);
    {
        Game game(context.options, checks, {L"", true});
        // A value of the wrong type is named with "(not text)", an unknown text with what it says.
        // The alternate value is not listed, because it reads well.
        const std::string line = "vantrel: kept choices the game does not know (opponent (not text), computer-plays "
                                 "(not text), show-score=maybe): playing with the defaults for them\n";
        checks.check(waitUntil([&] { return game.output() == line; }),
                     "one line names what was not read, got \"" + game.output() + "\"");
        checks.check(!scoreShown(game), "the score is hidden, as by default");
        game.play({4, 0});
        checks.equal(game.board(), "O...X....", "two people play, as by default");
        // What did read is played.
        game.play({1, 3, 7});
        // X now holds 1, 4 and 7, the middle column, so the game Player-1 started is over and the
        // next start falls to Player-2.
        game.click(game.control(game.mainWindow(), newGameButton));
        checks.equal(game.text(turnLabel), "Player-2", "the kept Alternate Who Starts is played");
        exitTheGame(checks, game, "with choices the game does not know");
        checks.equal(game.output(), line, "nothing more is said");
    }
    // The comparison covers type and bytes: falling back to a default must not write that default
    // over what was found.
    checks.check(keptValue(L"opponent") == number, "the REG_DWORD is left as it was");
    checks.check(keptValue(L"computer-plays") == binary, "the REG_BINARY is left as it was");
    checks.check(keptValue(L"show-score") == maybe, "the unknown text is left as it was");
    checks.check(keptValue(L"alternate") == yes, "the known text is left as it was");
}

void aKeyNobodyMayRead(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    // Written before the key is locked, and set to "true" so that the hidden score below shows it
    // was not read: a readable key would have shown the score.
    writeValue(L"show-score", textValue(L"true"));
    checks.require(lockChoicesKey(false), "the key could be locked");
    Game game(context.options, checks, {L"", true});
    const std::string line = "vantrel: the kept choices could not be read (the registry key HKCU\\Software\\Vantrel "
                             "could not be opened: access denied): playing with the defaults\n";
    checks.check(waitUntil([&] { return game.output() == line; }),
                 "one line says the store could not be read, got \"" + game.output() + "\"");
    checks.check(!scoreShown(game), "the score is hidden, as by default");
    // A choice made is played, and its failure to be kept is said in one line.
    chooseByKeys(game, {'S'});
    checks.check(waitUntil([&] { return scoreShown(game); }), "Show Score still shows the score");
    const std::string refused = "vantrel: the choice could not be kept for the next time (the registry refused "
                                "HKCU\\Software\\Vantrel\\show-score: access denied)\n";
    // The output is compared whole, from the start of the run, so the refusal has to follow the
    // first line and nothing else may be printed.
    checks.check(waitUntil([&] { return game.output() == line + refused; }),
                 "one line says the choice could not be kept, got \"" + game.output() + "\"");
    // Neither failure changes how the game ends: the exit status is still expected to be 0.
    exitTheGame(checks, game, "with a locked key");
}

const std::array<TestCase, 7> Cases{{
    {"each opponent by Alt+G, O and its letter", &eachOpponentByItsKeys},
    {"the computer's seat by Alt+G, O and X or O", &theComputersSeatByItsKeys},
    {"Show Score and Alternate Who Starts by Alt+G and S or A", &scoreAndAlternateByTheirKeys},
    {"undo and redo by their menu's keys and shortcuts", &undoAndRedoByTheirKeys},
    {"the choices are kept for the next start", &theChoicesAreKeptForTheNextStart},
    {"kept choices the game does not know", &choicesTheGameDoesNotKnow},
    {"a key nobody may read", &aKeyNobodyMayRead},
}};

} // namespace

std::span<const TestCase> choiceCases()
{
    // The span refers to the table without copying it, which holds because the table lives as long
    // as the program.
    return Cases;
}

} // namespace vantrel::win32test
