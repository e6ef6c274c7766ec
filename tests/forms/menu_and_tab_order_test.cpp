// The order Tab takes through a window, and the menu bar as every run time
// builds it.

#include "tests/forms/sample_design.h"
#include "tests/support/fake_runtime.h"
#include "ui/forms/menu_tree.h"
#include "ui/forms/tab_order.h"

#include <gtest/gtest.h>

#include <array>

namespace vantrel::testing {
namespace {

constexpr ControlDesign control(ControlKind kind, ControlId id, std::string_view name, int tabIndex)
{
    return {.kind = kind, .id = id, .name = name, .tabIndex = tabIndex};
}

constexpr std::array<ControlDesign, 6> Shuffled{{
    control(ControlKind::Image, 0, "Picture", -1),
    control(ControlKind::CommandButton, 1, "Third", 7),
    control(ControlKind::Label, 2, "Caption", 1),
    control(ControlKind::CommandButton, 3, "Untabbed", -1),
    control(ControlKind::CommandButton, 4, "First", 0),
    control(ControlKind::Line, 5, "Rule", -1),
}};

constexpr std::array<MenuDesign, 6> Menus{{
    {10, "mnuStray", "&Stray", 1},
    {11, "mnuFile", "&File", 0},
    {12, "mnuNew", "&New", 1, Shortcut::CtrlN},
    {13, "mnuQuit", "&Quit", 1},
    {14, "mnuHelp", "&Help", 0},
    {15, "mnuEmpty", "&Empty", 0},
}};

constexpr FormDesign withControls(std::span<const ControlDesign> controls, std::span<const MenuDesign> menu)
{
    FormDesign design = sample::Hiding;
    design.controls = controls;
    design.menu = menu;
    return design;
}

TEST(TabOrder, ByTabIndexThenTheRestInTheOrderOfTheDesign)
{
    const FormDesign design = withControls(Shuffled, {});
    std::vector<std::string_view> order;
    for (const std::size_t record : tabOrder(design))
        order.push_back(design.controls[record].name);
    EXPECT_EQ(order, (std::vector<std::string_view>{"First", "Caption", "Third", "Picture", "Untabbed", "Rule"}));
    std::vector<std::string_view> focus;
    for (const ControlDesign& record : Shuffled)
        if (takesFocus(record))
            focus.push_back(record.name);
    EXPECT_EQ(focus, (std::vector<std::string_view>{"Third", "First"})); // a label with a tab index takes none
}

struct Handlers final : FormEvents {
    explicit Handlers(FakeRuntime& fake, const FormDesign& design)
        : window(dynamic_cast<FakeWindow&>(fake.createForm(design, *this)))
    {}
    void load() override {}
    void click(ControlId, std::int16_t) override {}
    FakeWindow& window;
};

TEST(TabOrder, AWindowMakesItsControlsInTabOrder)
{
    FakeRuntime runtime;
    const FormDesign design = withControls(Shuffled, {});
    Handlers handlers(runtime, design);
    EXPECT_EQ(handlers.window.made,
              (std::vector<std::string>{"First", "Caption", "Third", "Picture", "Untabbed", "Rule"}));
    // Made out of order, each control still answers for its own record.
    handlers.window.button(1).setCaption("x");
    EXPECT_EQ(runtime.log.back(), "Third.Caption=x");
}

TEST(MenuTree, TitlesWithTheirCommands)
{
    const std::vector<MenuBranch> tree = menuTree(withControls({}, Menus));
    ASSERT_EQ(tree.size(), 3U);
    EXPECT_EQ(tree[0].title->name, "mnuFile");
    ASSERT_EQ(tree[0].commands.size(), 2U);
    EXPECT_EQ(tree[0].commands[0]->name, "mnuNew");
    EXPECT_EQ(tree[0].commands[1]->name, "mnuQuit");
    EXPECT_EQ(tree[1].title->name, "mnuHelp");
    EXPECT_TRUE(tree[1].commands.empty());
    EXPECT_EQ(tree[2].title->name, "mnuEmpty");
}

TEST(MenuTree, OnlyACommandInsideAMenuIsDelivered)
{
    FakeRuntime runtime;
    const FormDesign design = withControls(sample::Controls, Menus);
    Handlers handlers(runtime, design);
    EXPECT_FALSE(handlers.window.deliverMenuCommand(10)); // the stray command before any menu
    EXPECT_FALSE(handlers.window.deliverMenuCommand(11));
    EXPECT_TRUE(handlers.window.deliverMenuCommand(12));
}

} // namespace
} // namespace vantrel::testing
