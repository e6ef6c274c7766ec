// What a screen reader is told after each event, and what it calls each
// control: the wording every run time speaks.

#include "tests/forms/sample_design.h"
#include "tests/support/fake_runtime.h"
#include "ui/forms/accessible_names.h"
#include "ui/forms/failure_message.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantrel::testing {
namespace {

using namespace sample;

// Hands itself to createForm before onClick is built, which works because Load waits for the first
// show and clicks come when a test delivers them. The cast to FakeWindow gives access to the
// recorded announcements and the deliver calls, and throws if the run time made another kind of
// window.
struct Handlers final : FormEvents {
    explicit Handlers(FakeRuntime& fake) : window(dynamic_cast<FakeWindow&>(fake.createForm(Hiding, *this))) {}
    void load() override { window.label(status).setCaption("Loaded"); }
    // Does not look at which control was clicked; menu commands arrive here too.
    void click(ControlId, std::int16_t) override { onClick(window); }

    FakeWindow& window;
    // Does nothing until a test replaces it. An empty function would throw when a click is
    // delivered before that.
    std::function<void(FormWindow&)> onClick = [](FormWindow&) {};
};

// The announcement of one click whose handler does `changes`.
std::vector<std::string> announcedAfter(const std::function<void(FormWindow&)>& changes)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    // The first show delivers Load, whose "Loaded." is cleared on the next line so that the
    // click's announcement is left alone in the list.
    handlers.window.setVisible(true);
    handlers.window.announced.clear();
    handlers.onClick = changes;
    handlers.window.deliverClick(single);
    return handlers.window.announced;
}

using Said = std::vector<std::string>;

// A cell is said by its accessible name and its mark, the status by its text alone, each closed
// with a full stop, and all of it in one announcement.
TEST(Announcement, TheMarkThenTheTurn)
{
    EXPECT_EQ(announcedAfter([](FormWindow& w) {
                  w.button(cells, 0).setCaption("X");
                  w.label(status).setCaption("Player-2");
              }),
              Said{"First cell: X. Player-2."});
}

TEST(Announcement, AnOutcomeTakesThePlaceOfTheTurn)
{
    EXPECT_EQ(announcedAfter([](FormWindow& w) {
                  w.button(cells, 1).setCaption("X");
                  w.label(status).setCaption("Player-2");
                  // The text ends in its own mark, so no full stop is added after it.
                  w.label(outcome).setCaption("Player-1 Winner!");
              }),
              Said{"Second cell: X. Player-1 Winner!"});
    // An outcome cleared away is no outcome: the turn is said.
    EXPECT_EQ(announcedAfter([](FormWindow& w) {
                  w.button(cells, 0).setCaption("");
                  w.label(status).setCaption("Player-1");
                  w.label(outcome).setCaption("");
              }),
              Said{"Player-1."});
}

TEST(Announcement, InTheOrderOfChangeWithTheLastTextOfEachControl)
{
    // The note changes first, then the button, then the note again: it keeps its first place but
    // is said with its last text, hence "Done? Stop." and no "first".
    EXPECT_EQ(announcedAfter([](FormWindow& w) {
                  w.label(note).setCaption("first");
                  w.button(single).setCaption("Stop");
                  w.label(note).setCaption("Done?");
                  w.label(silent).setCaption("never said");
              }),
              Said{"Done? Stop."});
}

TEST(Announcement, NothingSaidWhenNothingIsToBeSaid)
{
    // Expects no announcement at all, which is not the same as one with an empty text.
    EXPECT_EQ(announcedAfter([](FormWindow&) {}), Said{});
    EXPECT_EQ(announcedAfter([](FormWindow& w) {
                  w.button(cells, 0).setCaption("");
                  w.button(cells, 0).setBackColour(ButtonFace);
                  w.button(cells, 0).setEnabled(false);
                  w.image(picture).setVisible(true);
                  w.label(silent).setCaption("quiet");
              }),
              Said{});
    // What the load changed is said once the window is shown, and not again with the first click, nor when the
    // window is shown again.
    FakeRuntime runtime;
    // Built by hand because announcedAfter throws away what the load announced, which is what
    // matters here.
    Handlers handlers(runtime);
    handlers.window.setVisible(true);
    // The click's handler still changes nothing, so a second "Loaded." could only be left over
    // from the load.
    handlers.window.deliverClick(single);
    handlers.window.setVisible(false);
    handlers.window.setVisible(true);
    EXPECT_EQ(handlers.window.announced, Said{"Loaded."});
}

TEST(Announcement, WhatTheEventChangedComesBeforeTheControlTheFocusIsPassedTo)
{
    // The cells take the focus here; the one with it is disabled by the event, as a win disables the board.
    std::array<ControlDesign, Controls.size()> controls = Controls;
    // Tab order now runs through records 1, 2 and 0, so with both cells disabled the focus has to
    // end on Single.
    controls[0].tabIndex = 2;
    controls[1].tabIndex = 0;
    controls[2].tabIndex = 1;
    FormDesign design = Hiding;
    design.controls = controls;
    FakeRuntime runtime;
    struct Winning final : FormEvents {
        explicit Winning(FakeRuntime& fake, const FormDesign& design)
            : window(dynamic_cast<FakeWindow&>(fake.createForm(design, *this)))
        {}
        void load() override {}
        void click(ControlId, std::int16_t) override
        {
            window.button(cells, 1).setCaption("X");
            window.label(outcome).setCaption("Player-1 Winner!");
            // With the other cell disabled first, no cell is left to take the focus when the
            // clicked one goes.
            window.button(cells, 0).setEnabled(false);
            window.button(cells, 1).setEnabled(false);
            // Changed after the focused button was disabled, so it is expected as a second
            // announcement and not as part of the first.
            window.label(note).setCaption("One win");
        }
        FakeWindow& window;
    } handlers(runtime, design);
    handlers.window.setVisible(true);
    handlers.window.focusOn(cells, 1);
    handlers.window.deliverClick(cells, 1);
    EXPECT_EQ(handlers.window.announced, (Said{"Second cell: X. Player-1 Winner!", "One win."}));
    EXPECT_EQ(handlers.window.focused(), "Single");
}

TEST(Announcement, ASentenceInsteadOfWhatTheControlsChanged)
{
    EXPECT_EQ(announcedAfter([](FormWindow& w) {
                  // Said before the changes it replaces, so it must hold for those still to come
                  // in the event. The turn is heard once, from this sentence, and text given to
                  // announce() is still added at the end.
                  w.announceInstead("Took back First cell: X. Player-1");
                  w.button(cells, 0).setCaption("");
                  w.label(status).setCaption("Player-1");
                  w.announce("Score");
              }),
              Said{"Took back First cell: X. Player-1. Score."});
}

TEST(Announcement, EachEventItsOwn)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    handlers.window.setVisible(true);
    handlers.window.announced.clear();
    handlers.onClick = [](FormWindow& w) { w.label(note).setCaption("one"); };
    handlers.window.deliverClick(single);
    // Changes the same label as the first event; the two texts must come as two announcements,
    // with nothing carried over.
    handlers.onClick = [](FormWindow& w) { w.label(note).setCaption("two"); };
    handlers.window.deliverMenuCommand(command);
    EXPECT_EQ(handlers.window.announced, (Said{"one.", "two."}));
}

TEST(AccessibleNames, EachKindOfControl)
{
    struct Case {
        // Index into the sample design's table, not a control's id.
        std::size_t record;
        std::string_view caption;
        std::string_view name;
    };
    // A cell without a mark is called "empty", a plain button or label goes by its caption, a
    // picture by what it shows, and a control with none of these gets an empty name.
    const Case cases[] = {
        {1, "", "First cell: empty"}, {1, "O", "First cell: O"}, {0, "Go", "Go"},
        {5, "Player-1", "Player-1"},  {7, "", "Smiley"},         {8, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accessibleName(Controls[c.record], c.caption), c.name) << Controls[c.record].name;
    constexpr ControlDesign photograph{
        .kind = ControlKind::Image, .id = 0, .name = "Image1", .picture = Picture::Photograph};
    EXPECT_EQ(accessibleName(photograph, ""), "Photograph of a grimacing face");
    // A name given in the design goes before the picture's own description; the "Image1" of the
    // design is not spoken in either case.
    constexpr ControlDesign named{
        .kind = ControlKind::Image, .id = 0, .name = "Image1", .picture = Picture::Smiley, .accessibleName = "A smile"};
    EXPECT_EQ(accessibleName(named, ""), "A smile");
}

TEST(FailureMessage, ControlsByTheirDesignNames)
{
    EXPECT_EQ(controlName(Hiding, cells, 1), "Cells(1)");
    EXPECT_EQ(controlName(Hiding, single, NotInArray), "Single");
    EXPECT_EQ(controlName(Hiding, command, NotInArray), "mnuCommand");
    // No control has this id, and the answer falls back to the number instead of throwing, so a
    // message can still be made.
    EXPECT_EQ(controlName(Hiding, ControlId{40}, NotInArray), "control 40");
}

} // namespace
} // namespace vantrel::testing
