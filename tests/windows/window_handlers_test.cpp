// The two windows' handlers on a recording run time: what each event does.

#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"
#include "tests/support/fake_runtime.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

// Each test drives the main window through a fake run time and judges it by the log lines and
// control states that the fakes record. Program gives a test a started program: building the main
// window adds one window to the run time, and making that visible triggers the load. Tests then
// click cells, buttons or menu items and read back captions, visibility or the log. Clearing the
// log before an action leaves just that action's lines to compare.
struct Program {
    Program() : mainWindow(runtime), window(*runtime.windows.front()) { window.setVisible(true); }

    // Shows the board as nine characters in cell order, a dot for an empty caption, so one string
    // comparison covers all the cells.
    std::string captions()
    {
        std::string result;
        for (std::int16_t i = 0; i < 9; ++i) {
            const std::string& c = window.fakeButton(main_window::cells, i).caption;
            result += c.empty() ? "." : c;
        }
        return result;
    }

    // The marks alternate with the clicks, so the order of the list decides which cell gets which
    // mark.
    void play(std::initializer_list<std::int16_t> cells)
    {
        for (const std::int16_t cell : cells)
            window.click(main_window::cells, cell);
    }

    // The order of these members matters: mainWindow is built on runtime, and window refers to
    // what that construction put there.
    FakeRuntime runtime;
    MainWindow mainWindow;
    FakeWindow& window;
};

// The window is made from its design and the start changes nothing but what
// the load does: everything else shows as designed.
TEST(MainWindow, StartsFromItsDesign)
{
    FakeRuntime runtime;
    MainWindow mainWindow(runtime);
    // Stops the test here if there is no window, because front() on an empty list is undefined.
    ASSERT_EQ(runtime.windows.size(), 1U);
    FakeWindow& window = *runtime.windows.front();
    EXPECT_EQ(&window.design(), &main_window::Design);
    EXPECT_EQ(&mainWindow.window(), &window);
    EXPECT_EQ(runtime.log, (Log{"create Form1"}));

    window.setVisible(true);
    EXPECT_EQ(runtime.log, (Log{"create Form1", "Label1.Caption=Player-1", "Form1.Visible=True"}));
    EXPECT_EQ(mainWindow.game().turn(), Player1);
    EXPECT_EQ(mainWindow.aboutWindow(), nullptr);
}

TEST(MainWindow, ClicksReachTheCellTheyWereMadeOn)
{
    Program p;
    p.play({8, 0, 4});
    // Cell 8 gets X, cell 0 gets O and cell 4 gets X, which leaves Player-2 to move.
    EXPECT_EQ(p.captions(), "O...X...X");
    EXPECT_EQ(p.window.fakeLabel(main_window::turnLabel).caption, "Player-2");
}

TEST(MainWindow, NewGameButtonAndMenuDoTheSame)
{
    auto afterWinThen = [](auto newGame) {
        Program p;
        // X takes 0, 1 and 2 while O takes 3 and 4.
        p.play({0, 3, 1, 4, 2});
        p.runtime.log.clear();
        newGame(p);
        return p.runtime.log;
    };
    const Log byButton = afterWinThen([](Program& p) { p.window.click(main_window::newGameButton); });
    const Log byMenu = afterWinThen([](Program& p) { p.window.clickMenu(main_window::newGameItem); });
    EXPECT_EQ(byButton, byMenu);
    // Two empty logs would be equal too, so the comparison alone proves nothing.
    EXPECT_FALSE(byButton.empty());
    EXPECT_EQ(byButton.back(), "Image2.Visible=False");
}

TEST(MainWindow, ExitEndsTheProgram)
{
    Program p;
    p.play({0, 4});
    EXPECT_FALSE(p.runtime.ended);
    p.window.clickMenu(main_window::exitItem);
    EXPECT_TRUE(p.runtime.ended);
}

TEST(AboutWindow, IsMadeOnFirstUsePrintsItsTextOnceAndComesBack)
{
    Program p;
    EXPECT_EQ(p.mainWindow.aboutWindow(), nullptr);
    p.runtime.log.clear();

    p.window.clickMenu(main_window::aboutItem);
    ASSERT_EQ(p.runtime.windows.size(), 2U);
    FakeWindow& about = *p.runtime.windows[1];
    EXPECT_EQ(about.design().name, "Form2");
    // The expected log is built from the design's own lines, so creation, printing in order and
    // showing are checked together.
    Log expected{"create Form2"};
    for (const std::string_view line : about_window::Letter)
        expected.push_back("Form2.Print=" + std::string(line));
    expected.push_back("Form2.Visible=True");
    EXPECT_EQ(p.runtime.log, expected);
    EXPECT_EQ(about.printed.size(), 19U);
    EXPECT_EQ(about.printed[1], "Hello, My name is Kelvo, I'em Crazy Programmer  :)");
    EXPECT_EQ(about.printed[18], "Welcome to Home Page of Tolmar Soft Int.");

    // Asked for again while open: the same window, nothing printed.
    p.runtime.log.clear();
    p.window.clickMenu(main_window::aboutItem);
    EXPECT_EQ(p.runtime.log, (Log{"Form2.Visible=True"}));

    // "OK" hides it; "About" brings the same one back.
    about.click(about_window::okButton);
    EXPECT_FALSE(about.visible);
    p.runtime.log.clear();
    p.window.clickMenu(main_window::aboutItem);
    EXPECT_EQ(p.runtime.log, (Log{"Form2.Visible=True"}));
    EXPECT_TRUE(about.visible);
    // Still two windows and 19 printed lines: hiding did not lead to a second window or a second
    // printing.
    EXPECT_EQ(p.runtime.windows.size(), 2U);
    EXPECT_EQ(about.printed.size(), 19U);
}

TEST(AboutWindow, LeavesTheGameGoingOn)
{
    Program p;
    p.play({0});
    p.window.clickMenu(main_window::aboutItem);
    p.play({4, 1});
    EXPECT_EQ(p.captions(), "XX..O....");
    EXPECT_EQ(p.window.fakeLabel(main_window::turnLabel).caption, "Player-2");
    EXPECT_TRUE(p.runtime.windows[1]->visible);
}

} // namespace
} // namespace vantrel::testing
