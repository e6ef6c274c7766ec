// The About window's life: made on the first "&About", hidden by "OK" and by
// its close box, shown again as it was, and never the end of the program.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/about_window_design.h"
#include "ui/main_window_design.h"

#include <array>

namespace vantrel::win32test {

namespace {

struct Hide {
    std::string_view name;
    void (*run)(const Game&, HWND form2);
};

const std::array<Hide, 2> Hides{{
    {"OK", [](const Game& game, HWND form2) { game.click(game.control(form2, form2::Command1)); }},
    {"the close box", [](const Game&, HWND form2) { PostMessageW(form2, WM_SYSCOMMAND, SC_CLOSE, 0); }},
}};

struct Show {
    std::string_view name;
    void (*run)(const Game&);
};

const std::array<Show, 2> Shows{{
    {"the menu's About", [](const Game& game) { game.command(game.form1(), form1::mnuOAbout); }},
    {"Alt+O then A",
     [](const Game& game) {
         game.bringToFront(game.form1());
         auto inputs = press({VK_MENU}, 'O');
         const auto a = press({}, 'A');
         inputs.insert(inputs.end(), a.begin(), a.end());
         game.keys(inputs);
     }},
}};

void aboutWindowLifecycle(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    checks.check(game.findForm2() == nullptr, "there is no About window before it is asked for");
    game.play({4, 0});

    HWND first = nullptr;
    for (const Show& show : Shows) {
        for (const Hide& hide : Hides) {
            const std::string what = std::string(show.name) + ", then " + std::string(hide.name);
            show.run(game);
            checks.check(waitUntil([&] { return game.findForm2() && IsWindowVisible(game.findForm2()); }),
                         what + ": the About window is shown");
            const HWND form2 = game.form2();
            if (!first)
                first = form2;
            checks.check(form2 == first, what + ": it is the same window each time");
            checks.check(waitUntil([&] { return GetForegroundWindow() == form2; }), what + ": it comes to the front");
            checks.check(waitUntil([&] { return game.focus() == game.control(form2, form2::Command1); }),
                         what + ": OK has the focus");

            hide.run(game, form2);
            checks.check(waitUntil([&] { return !IsWindowVisible(form2); }), what + ": the About window is hidden");
            checks.check(IsWindow(form2) != FALSE, what + ": and kept");
            checks.check(game.running(), what + ": the program goes on");
            checks.check(IsWindowVisible(game.form1()) != FALSE, what + ": the main window stays");
            checks.equal(game.board(), "O...X....", what + ": the game is as it was");
        }
    }
    game.play({8});
    checks.equal(game.board(), "O...X...X", "the game goes on after the About window");
}

void aboutWindowOverAFinishedGame(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    game.play({0, 3, 1, 4, 2});
    game.command(game.form1(), form1::mnuOAbout);
    const HWND form2 = game.form2();
    checks.equal(game.text(game.control(form2, form2::Command1)), "OK", "the About window's button");
    checks.equal(game.text(game.control(form2, form2::Label1)), form2::WebAddress, "the web address");
    game.click(game.control(form2, form2::Command1));
    checks.equal(game.text(form1::Label2), "Player-1 Winner!", "the result stays");
    game.click(game.control(game.form1(), form1::Command2));
    checks.equal(game.board(), ".........", "New Game still works");
}

const std::array<TestCase, 2> Cases{{
    {"the About window is made once, hidden and shown again", &aboutWindowLifecycle},
    {"the About window over a finished game", &aboutWindowOverAFinishedGame},
}};

} // namespace

std::span<const TestCase> aboutCases()
{
    return Cases;
}

} // namespace vantrel::win32test
