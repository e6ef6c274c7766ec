// The form library on a recording run time: a design's table of controls, its
// lookups and their errors, and Load delivered before the first show.

#include "tests/support/fake_runtime.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace vantrel::testing {
namespace {

enum Id : ControlId { Single, Cells, Caption, Picture, Rule };

constexpr std::array<ControlDesign, 6> Controls{{
    {.kind = ControlKind::CommandButton, .id = Single, .name = "Single"},
    {.kind = ControlKind::CommandButton, .id = Cells, .name = "Cells", .index = 0},
    {.kind = ControlKind::CommandButton, .id = Cells, .name = "Cells", .index = 1},
    {.kind = ControlKind::Label, .id = Caption, .name = "Caption"},
    {.kind = ControlKind::Image, .id = Picture, .name = "Picture"},
    {.kind = ControlKind::Line, .id = Rule, .name = "Rule", .width = 300},
}};

constexpr FormDesign Design{.name = "Sample",
                            .caption = "Sample",
                            .borderStyle = BorderStyle::FixedSingle,
                            .minButton = false,
                            .maxButton = false,
                            .showInTaskbar = false,
                            .centreOnScreen = false,
                            .closeBoxHides = true,
                            .clientWidth = 600,
                            .clientHeight = 600,
                            .backColor = ButtonFace,
                            .foreColor = ButtonFace,
                            .font = DefaultFont,
                            .icon = Picture::None,
                            .controls = Controls,
                            .menu = {}};

struct Handlers final : FormEvents {
    explicit Handlers(FakeRuntime& fake) : runtime(fake), window(fake.createForm(Design, *this)) {}
    void load() override { runtime.log.push_back("Load"); }
    void click(ControlId, std::int16_t) override {}

    FakeRuntime& runtime;
    FormWindow& window;
};

TEST(FormLibrary, EachRecordHasItsOwnControl)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    runtime.log.clear();
    handlers.window.button(Cells, 1).setCaption("b");
    handlers.window.button(Cells, 0).setCaption("a");
    handlers.window.button(Single).setEnabled(false);
    handlers.window.label(Caption).setCaption("c");
    handlers.window.image(Picture).setVisible(true);
    EXPECT_EQ(runtime.log, (Log{"Cells(1).Caption=b", "Cells(0).Caption=a", "Single.Enabled=False", "Caption.Caption=c",
                                "Picture.Visible=True"}));
}

TEST(FormLibrary, AMissingRecordOrAnotherKindIsAnError)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    const FormWindow& window = handlers.window;
    EXPECT_THROW(window.button(Cells), std::out_of_range);    // an array needs an index
    EXPECT_THROW(window.button(Cells, 2), std::out_of_range); // past its end
    EXPECT_THROW(window.button(Single, 0), std::out_of_range);
    EXPECT_THROW(window.button(ControlId{9}), std::out_of_range);
    EXPECT_THROW(window.button(Caption), std::logic_error);
    EXPECT_THROW(window.label(Single), std::logic_error);
    EXPECT_THROW(window.image(Rule), std::logic_error);
    EXPECT_THROW(window.label(Picture), std::logic_error);
}

TEST(FormLibrary, LoadComesOnceBeforeTheFirstShow)
{
    FakeRuntime runtime;
    Handlers handlers(runtime);
    runtime.log.clear();
    handlers.window.setVisible(false);
    EXPECT_EQ(runtime.log, (Log{"Sample.Visible=False"}));
    handlers.window.setVisible(true);
    handlers.window.setVisible(false);
    handlers.window.setVisible(true);
    EXPECT_EQ(runtime.log, (Log{"Sample.Visible=False", "Load", "Sample.Visible=True", "Sample.Visible=False",
                                "Sample.Visible=True"}));
}

} // namespace
} // namespace vantrel::testing
