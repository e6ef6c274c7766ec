// The one way every run time's events go: which clicks count, what a failing
// handler ends with, and what the close box does.

#include "tests/forms/sample_design.h"
#include "tests/support/fake_runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vantrel::testing {
namespace {

using namespace sample;

struct Handlers final : FormEvents {
    Handlers(FakeRuntime& fake, const FormDesign& design = Hiding)
        : runtime(fake), window(dynamic_cast<FakeWindow&>(fake.createForm(design, *this)))
    {
        // Shown only once both references are bound, because showing delivers load(). The tests
        // below therefore start with a loaded, visible window.
        window.setVisible(true);
    }
    void load() override {}
    void click(ControlId id, std::int16_t index) override
    {
        // Logged before onClick runs, so a click counts as delivered even when its handler throws
        // or ends the program.
        runtime.log.push_back("click " + std::to_string(id) + "," + std::to_string(index));
        // Most tests set no handler, and calling an empty std::function would throw and look like
        // a failing handler.
        if (onClick)
            onClick(id, index);
    }

    FakeRuntime& runtime;
    FakeWindow& window;
    std::function<void(ControlId, std::int16_t)> onClick;
};

TEST(EventPipeline, OnlyAnEnabledButtonOrAMenuCommandTakesAClick)
{
    struct Case {
        const char* what;
        bool menu;
        ControlId id;
        std::int16_t index;
        bool runs;
    };
    // Being in the design is not enough: the control must be of the right kind, reached by the
    // right route and given a valid index. The button is refused through the menu although its id
    // is valid.
    const Case cases[] = {
        {"a button", false, single, NotInArray, true},
        {"a button of an array", false, cells, 1, true},
        {"an array's button without its index", false, cells, NotInArray, false},
        {"past the array's end", false, cells, 2, false},
        {"a label", false, status, NotInArray, false},
        {"a picture", false, picture, NotInArray, false},
        {"a rule", false, rule, NotInArray, false},
        {"an id the design lacks", false, ControlId{40}, NotInArray, false},
        {"a menu command", true, command, NotInArray, true},
        {"a menu's title", true, menu, NotInArray, false},
        {"a button through the menu", true, single, NotInArray, false},
    };
    for (const Case& c : cases) {
        FakeRuntime runtime;
        Handlers handlers(runtime);
        // Drops what creating and showing the window logged, so that the size checked below counts
        // this delivery alone.
        runtime.log.clear();
        const bool ran =
            c.menu ? handlers.window.deliverMenuCommand(c.id) : handlers.window.deliverClick(c.id, c.index);
        EXPECT_EQ(ran, c.runs) << c.what;
        EXPECT_EQ(runtime.log.size(), c.runs ? 1U : 0U) << c.what;
    }
}

TEST(EventPipeline, ADisabledButtonTakesNoClickUntilEnabledAgain)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    // Disabling works on one member of an array; its neighbour at index 1 goes on taking clicks.
    handlers.window.button(cells, 0).setEnabled(false);
    EXPECT_FALSE(handlers.window.deliverClick(cells, 0));
    EXPECT_TRUE(handlers.window.deliverClick(cells, 1));
    handlers.window.button(cells, 0).setEnabled(true);
    EXPECT_TRUE(handlers.window.deliverClick(cells, 0));
}

TEST(EventPipeline, NothingIsDeliveredAfterTheEnd)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    handlers.onClick = [&](ControlId, std::int16_t) { runtime.program().end(); };
    // The delivery that ends the program still reports true, since its handler ran. Only the
    // events after it are refused.
    EXPECT_TRUE(handlers.window.deliverMenuCommand(command));
    EXPECT_TRUE(runtime.ended);
    runtime.log.clear();
    EXPECT_FALSE(handlers.window.deliverClick(single));
    EXPECT_FALSE(handlers.window.deliverMenuCommand(command));
    // False here means the window is not merely hidden: the same answer as for a close box that
    // ends the program.
    EXPECT_FALSE(handlers.window.pressCloseBox());
    runtime.program().end();
    EXPECT_TRUE(runtime.log.empty()) << runtime.log.front(); // not even a second End
}

TEST(EventPipeline, AFailingHandlerEndsTheProgramWithOneMessageNamingTheControl)
{
    struct Case {
        bool menu;
        ControlId id;
        std::int16_t index;
        // Wrapped in a function so that each row can throw its own type. The int in the last row
        // is no std::exception and has no what(), hence "an unknown error".
        std::function<void()> failure;
        const char* message;
    };
    const Case cases[] = {
        {false, cells, 1, [] { throw std::runtime_error("the board broke"); },
         "the click on Cells(1) of Sample failed: the board broke"},
        {false, single, NotInArray, [] { throw std::logic_error("no go"); },
         "the click on Single of Sample failed: no go"},
        {true, command, NotInArray, [] { throw 42; }, "the click on mnuCommand of Sample failed: an unknown error"},
    };
    for (const Case& c : cases) {
        FakeRuntime runtime;
        Handlers handlers(runtime);
        // The exception must be caught inside the delivery; if it came through, the checks below
        // would never be reached.
        handlers.onClick = [&](ControlId, std::int16_t) { c.failure(); };
        if (c.menu)
            handlers.window.deliverMenuCommand(c.id);
        else
            handlers.window.deliverClick(c.id, c.index);
        EXPECT_EQ(runtime.failure, c.message);
        EXPECT_TRUE(runtime.ended);
        // A failed event announces nothing; the failure message takes its place.
        EXPECT_TRUE(handlers.window.announced.empty());
        // The first failure is the one told; the program delivers nothing more.
        EXPECT_FALSE(handlers.window.deliverClick(single));
        // Reported straight to the session, past the window that already refuses clicks, to show
        // that the first message is not overwritten.
        runtime.session.fail("a later failure");
        EXPECT_EQ(runtime.failure, c.message);
    }
}

TEST(EventPipeline, TheCloseBoxHidesOrEndsAsDesigned)
{
    FakeRuntime hidingRuntime;
    Handlers hiding(hidingRuntime, Hiding);
    // True says the window was hidden and the program lives on; the ending design below answers
    // false.
    EXPECT_TRUE(hiding.window.pressCloseBox());
    EXPECT_FALSE(hiding.window.visible);
    EXPECT_FALSE(hidingRuntime.ended);
    EXPECT_TRUE(hiding.window.deliverClick(single)); // hidden is not ended

    FakeRuntime endingRuntime;
    Handlers ending(endingRuntime, Ending);
    EXPECT_FALSE(ending.window.pressCloseBox());
    EXPECT_TRUE(endingRuntime.ended);
    // Ending through the close box is a normal end and leaves no failure message.
    EXPECT_TRUE(endingRuntime.failure.empty());
}

} // namespace
} // namespace vantrel::testing
