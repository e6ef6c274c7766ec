// Every way out of the program ends the process with exit code 0.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/windows/main_window_design.h"

#include <array>

namespace vantrel::win32test {

namespace {

// One row of the table below. run() sets the exit going and returns without waiting for it, so the
// caller must follow it with waitForExit().
struct ExitWay {
    std::string_view name;
    bool withAboutWindow;
    void (*run)(const Game&);
};

const std::array<ExitWay, 5> ExitWays{{
    {"the menu's Exit", false, [](const Game& game) { game.postCommand(game.mainWindow(), main_window::exitItem); }},
    {"Alt+G then E", false,
     [](const Game& game) {
         game.bringToFront(game.mainWindow());
         // Two strokes in a row, six inputs: Alt down, G down, G up, Alt up, E down, E up. Alt is
         // released before E, so E arrives as a plain key for the menu that Alt+G opened.
         auto inputs = press({VK_MENU}, 'G');
         const auto e = press({}, 'E');
         inputs.insert(inputs.end(), e.begin(), e.end());
         game.keys(inputs);
     }},
    {"the main window's close box", false,
     [](const Game& game) { PostMessageW(game.mainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"Alt+F4 on the main window", false,
     [](const Game& game) {
         game.bringToFront(game.mainWindow());
         game.keys(press({VK_MENU}, VK_F4));
     }},
    {"the menu's Exit with the About window open", true,
     [](const Game& game) { game.postCommand(game.mainWindow(), main_window::exitItem); }},
}};

void everyWayOutEndsWithCodeZero(Context& context)
{
    Checks& checks = context.checks;
    for (const ExitWay& way : ExitWays) {
        // Each way needs a process of its own, since it ends the one it is tried on. If the exit
        // fails, the destructor stops that process before the next way starts.
        Game game(context.options, checks);
        game.play({4, 0});
        if (way.withAboutWindow) {
            // command() returns once the game has handled the message, so the window can be looked
            // up without polling.
            game.command(game.mainWindow(), main_window::aboutItem);
            checks.check(IsWindowVisible(game.form2()) != FALSE, std::string(way.name) + ": the About window is open");
        }
        way.run(game);
        const std::optional<DWORD> code = game.waitForExit();
        checks.check(code.has_value(), std::string(way.name) + ": the program ended");
        if (code)
            checks.equal(*code, DWORD{0}, std::string(way.name) + ": exit code");
    }
}

const std::array<TestCase, 1> Cases{{
    {"every way out ends the program with exit code 0", &everyWayOutEndsWithCodeZero},
}};

} // namespace

std::span<const TestCase> exitCases()
{
    return Cases;
}

} // namespace vantrel::win32test
