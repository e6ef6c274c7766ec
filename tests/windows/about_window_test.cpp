// The About window's life on the recording run time: made on first use, its
// text printed once, hidden by "OK" and brought back by "About".

#include "tests/support/fake_runtime.h"
#include "tests/windows/test_game.h"
#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

TEST(AboutWindow, IsMadeOnFirstUsePrintsItsTextOnceAndComesBack)
{
    TestGame p;
    EXPECT_EQ(p.mainWindow.aboutWindow(), nullptr);
    p.runtime.log.clear();

    p.window.clickMenu(main_window::aboutItem);
    ASSERT_EQ(p.runtime.windows.size(), 2U);
    FakeWindow& about = *p.runtime.windows[1];
    EXPECT_EQ(about.design().name, "Form2");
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
    EXPECT_EQ(p.runtime.windows.size(), 2U);
    EXPECT_EQ(about.printed.size(), 19U);
}

TEST(AboutWindow, LeavesTheGameGoingOn)
{
    TestGame p;
    p.play("0");
    p.window.clickMenu(main_window::aboutItem);
    p.play("4 1");
    EXPECT_EQ(p.shown().captions, "XX..O....");
    EXPECT_EQ(p.shown().turn, "Player-2");
    EXPECT_TRUE(p.runtime.windows[1]->visible);
}

} // namespace
} // namespace vantrel::testing
