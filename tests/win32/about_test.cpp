// The About window's life: made on the first "&About", hidden by "OK" and by
// its close box, shown again as it was, and never the end of the program.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window_design.h"

#include <array>

namespace vantrel::win32test {

namespace {

// One way to hide the About window. `run` is a plain function pointer, so the lambdas in the table
// can capture nothing and get the game and the window as arguments, whether or not they use both.
struct Hide {
    std::string_view name;
    void (*run)(const Game&, HWND form2);
};

// Escape names no window: it goes wherever the keyboard focus is, so it is pressed only after the
// test has seen the focus on OK. The close box is posted a message, which returns before the game
// has acted on it.
const std::array<Hide, 3> Hides{{
    {"OK", [](const Game& game, HWND form2) { game.click(game.control(form2, about_window::okButton)); }},
    {"the close box", [](const Game&, HWND form2) { PostMessageW(form2, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"Escape", [](const Game& game, HWND) { game.keys(press({}, VK_ESCAPE)); }},
}};

struct Show {
    std::string_view name;
    void (*run)(const Game&);
};

const std::array<Show, 2> Shows{{
    {"the menu's About", [](const Game& game) { game.command(game.mainWindow(), main_window::aboutItem); }},
    {"Alt+O then A",
     [](const Game& game) {
         // Keystrokes go to the foreground window, and Alt+O has to reach the main window's menu.
         game.bringToFront(game.mainWindow());
         // Alt+O and the A that follows are joined into one list and sent by a single call, in
         // that order.
         auto inputs = press({VK_MENU}, 'O');
         const auto a = press({}, 'A');
         inputs.insert(inputs.end(), a.begin(), a.end());
         game.keys(inputs);
     }},
}};

// Runs each way of showing with each way of hiding, 2 x 3 = 6 rounds on one running game, so every
// round after the first starts from a window hidden by the one before.
void aboutWindowLifecycle(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    checks.check(game.findForm2() == nullptr, "there is no About window before it is asked for");
    // X on 4 and O on 0 give "O...X....", a game under way with X to move.
    game.play({4, 0});

    HWND first = nullptr;
    for (const Show& show : Shows) {
        for (const Hide& hide : Hides) {
            const std::string what = std::string(show.name) + ", then " + std::string(hide.name);
            show.run(game);
            // The game runs in its own process, so its windows are polled. In the first round
            // there may be no window yet, hence the null test before IsWindowVisible.
            checks.check(waitUntil([&] { return game.findForm2() && IsWindowVisible(game.findForm2()); }),
                         what + ": the About window is shown");
            const HWND form2 = game.form2();
            // The first round's handle is the reference: a window destroyed and made anew would
            // show up as a different handle.
            if (!first)
                first = form2;
            checks.check(form2 == first, what + ": it is the same window each time");
            checks.check(waitUntil([&] { return GetForegroundWindow() == form2; }), what + ": it comes to the front");
            checks.check(waitUntil([&] { return game.focus() == game.control(form2, about_window::okButton); }),
                         what + ": OK has the focus");

            hide.run(game, form2);
            checks.check(waitUntil([&] { return !IsWindowVisible(form2); }), what + ": the About window is hidden");
            // A hidden window still has a valid handle, a destroyed one does not.
            checks.check(IsWindow(form2) != FALSE, what + ": and kept");
            checks.check(game.running(), what + ": the program goes on");
            checks.check(IsWindowVisible(game.mainWindow()) != FALSE, what + ": the main window stays");
            checks.equal(game.board(), "O...X....", what + ": the game is as it was");
        }
    }
    // It is still X's turn, so cell 8 takes an X.
    game.play({8});
    checks.equal(game.board(), "O...X...X", "the game goes on after the About window");
}

void aboutWindowOverAFinishedGame(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    // X takes 0, 1 and 2 against O's 3 and 4, which wins the top row.
    game.play({0, 3, 1, 4, 2});
    game.command(game.mainWindow(), main_window::aboutItem);
    const HWND form2 = game.form2();
    checks.equal(game.text(game.control(form2, about_window::okButton)), "OK", "the About window's button");
    checks.equal(game.text(game.control(form2, about_window::webAddressLabel)), about_window::WebAddress,
                 "the web address");
    game.click(game.control(form2, about_window::okButton));
    checks.equal(game.text(main_window::resultLabel), "Player-1 Winner!", "the result stays");
    game.click(game.control(game.mainWindow(), main_window::newGameButton));
    checks.equal(game.board(), ".........", "New Game still works");
}

// Whether one top-level window lies above another.
bool above(HWND upper, HWND lower)
{
    // GW_HWNDNEXT steps down the Z order, so the walk meets `lower` only if it lies beneath
    // `upper`.
    for (HWND next = GetWindow(upper, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT))
        if (next == lower)
            return true;
    return false;
}

void aboutChosenAgainComesToTheFront(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    game.command(game.mainWindow(), main_window::aboutItem);
    const HWND form2 = game.form2();
    checks.require(waitUntil([&] { return IsWindowVisible(form2) != FALSE; }), "the About window is shown");
    // The player goes back to the board; the About window stays open behind it.
    game.bringToFront(game.mainWindow());
    // The two flags make the zero position and size ignored, so only the Z order changes.
    SetWindowPos(game.mainWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    checks.check(waitUntil([&] { return above(game.mainWindow(), form2); }),
                 "the main window lies above the About window");
    game.command(game.mainWindow(), main_window::aboutItem);
    checks.check(waitUntil([&] { return GetForegroundWindow() == form2; }), "the About window is the active one");
    checks.check(waitUntil([&] { return above(form2, game.mainWindow()); }),
                 "the About window lies above the main window");
    checks.check(waitUntil([&] { return game.focus() == game.control(form2, about_window::okButton); }),
                 "OK has the focus, in sight");
    // Space now goes to the window the player sees.
    game.keys(press({}, VK_SPACE));
    // The key names no window, so the hiding shows that the focus was really in the About window.
    checks.check(waitUntil([&] { return !IsWindowVisible(form2); }), "Space on OK hides the About window");
}

const std::array<TestCase, 3> Cases{{
    {"the About window chosen again comes to the front", &aboutChosenAgainComesToTheFront},
    {"the About window is made once, hidden and shown again", &aboutWindowLifecycle},
    {"the About window over a finished game", &aboutWindowOverAFinishedGame},
}};

} // namespace

std::span<const TestCase> aboutCases()
{
    // The span refers to the table without copying it, which holds because `Cases` lives as long
    // as the program.
    return Cases;
}

} // namespace vantrel::win32test
