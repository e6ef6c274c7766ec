// The form library on a recording run time: a design's table of controls, its
// lookups and their errors, and Load delivered before the first show.

#include "tests/forms/sample_design.h"
#include "tests/support/fake_runtime.h"
#include "ui/forms/failure.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"

#include <gtest/gtest.h>

namespace vantrel::testing {
namespace {

using namespace sample;

// Writes "Load" into the same log that the run time keeps of property changes, so one comparison
// checks both what happened and in which order.
struct Handlers final : FormEvents {
    explicit Handlers(FakeRuntime& fake) : runtime(fake), window(fake.createForm(Hiding, *this)) {}
    void load() override { runtime.log.push_back("Load"); }
    void click(ControlId, std::int16_t) override {}

    FakeRuntime& runtime;
    FormWindow& window;
};

TEST(FormLibrary, EachRecordHasItsOwnControl)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    // Drops whatever creating the form has logged, leaving the five changes below.
    runtime.log.clear();
    // The second cell goes first, so a lookup that ignored the index would show in the log.
    handlers.window.button(cells, 1).setCaption("b");
    handlers.window.button(cells, 0).setCaption("a");
    handlers.window.button(single).setEnabled(false);
    handlers.window.label(status).setCaption("c");
    handlers.window.image(picture).setVisible(true);
    EXPECT_EQ(runtime.log, (Log{"Cells(1).Caption=b", "Cells(0).Caption=a", "Single.Enabled=False", "Status.Caption=c",
                                "Picture.Visible=True"}));
}

TEST(FormLibrary, AMissingRecordOrAnotherKindIsAnError)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    // The lookups are made through a const window, so they must not need a changeable one.
    const FormWindow& window = handlers.window;
    EXPECT_THROW(window.button(cells), NoSuchControl);    // an array needs an index
    EXPECT_THROW(window.button(cells, 2), NoSuchControl); // past its end
    // An index on a control outside an array is refused, even 0.
    EXPECT_THROW(window.button(single, 0), NoSuchControl);
    EXPECT_THROW(window.button(command), NoSuchControl); // a menu item is no control
    // From here on the record exists but is of another kind, which has an error of its own.
    EXPECT_THROW(window.button(status), WrongKindOfControl);
    EXPECT_THROW(window.label(single), WrongKindOfControl);
    EXPECT_THROW(window.image(rule), WrongKindOfControl);
    EXPECT_THROW(window.label(picture), WrongKindOfControl);
}

TEST(FormLibrary, LoadComesOnceBeforeTheFirstShow)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    runtime.log.clear();
    // Hiding a window that was never shown must not bring on Load.
    handlers.window.setVisible(false);
    EXPECT_EQ(runtime.log, (Log{"Sample.Visible=False"}));
    handlers.window.setVisible(true);
    handlers.window.setVisible(false);
    // A second show logs just the visibility, since Load has already been delivered.
    handlers.window.setVisible(true);
    EXPECT_EQ(runtime.log, (Log{"Sample.Visible=False", "Load", "Sample.Visible=True", "Sample.Visible=False",
                                "Sample.Visible=True"}));
}

} // namespace
} // namespace vantrel::testing
