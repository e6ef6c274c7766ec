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

// Sets only what the tab order tests look at. Each member not named here keeps the default that
// ControlDesign gives it, so the records below differ in kind, id, name and tab index alone.
constexpr ControlDesign control(ControlKind kind, ControlId id, std::string_view name, int tabIndex)
{
    return {.kind = kind, .id = id, .name = name, .tabIndex = tabIndex};
}

// Ids equal record positions, while the tab indexes run against them. The jump from 1 to 7 shows
// that indexes are compared and not used as positions, and the three records with -1 show what
// happens to those that have none.
constexpr std::array<ControlDesign, 6> Shuffled{{
    control(ControlKind::Image, 0, "Picture", -1),
    control(ControlKind::CommandButton, 1, "Third", 7),
    control(ControlKind::Label, 2, "Caption", 1),
    control(ControlKind::CommandButton, 3, "Untabbed", -1),
    control(ControlKind::CommandButton, 4, "First", 0),
    control(ControlKind::Line, 5, "Rule", -1),
}};

// A flat list in which the level alone makes the tree: 0 is a menu, 1 an item of it, 2 an item of
// the submenu before it. Three records have no parent and must drop out: Stray comes before any
// menu, Orphan follows the plain command Redo, and Lost is two levels down directly under Empty.
// The trailing 1 on Low and High puts both in one radio group.
constexpr std::array<MenuDesign, 14> Menus{{
    {10, "mnuStray", "&Stray", 1},
    {11, "mnuFile", "&File", 0},
    {12, "mnuNew", "&New", 1, Shortcut::CtrlN},
    {NoControl, "mnuBar", "-", 1, Shortcut::None, MenuKind::Separator},
    {16, "mnuLevel", "&Level", 1, Shortcut::None, MenuKind::Submenu},
    {17, "mnuLow", "&Low", 2, Shortcut::None, MenuKind::Radio, 1},
    {18, "mnuHigh", "&High", 2, Shortcut::None, MenuKind::Radio, 1},
    {19, "mnuLoud", "L&oud", 2, Shortcut::None, MenuKind::Check},
    {20, "mnuRedo", "&Redo", 1, Shortcut::CtrlY},
    {21, "mnuOrphan", "&Orphan", 2}, // below an item that is no submenu
    {13, "mnuQuit", "&Quit", 1},
    {14, "mnuHelp", "&Help", 0},
    {15, "mnuEmpty", "&Empty", 0},
    {22, "mnuLost", "&Lost", 2},
}};

// Gives command 20 a second chord beside the Ctrl+Y of its menu item, so a test can see that both
// obey the same enabled state.
constexpr std::array<KeyDesign, 1> SecondKeys{{{20, Shortcut::CtrlShiftZ}}};

// Starts from the sample window and replaces its two tables. The spans only refer to the arrays,
// so whatever is passed must outlive the design; the tables in use here are constants with static
// storage.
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
    // tabOrder yields positions in design.controls, not ids, hence the lookup.
    for (const std::size_t record : tabOrder(design))
        order.push_back(design.controls[record].name);
    EXPECT_EQ(order, (std::vector<std::string_view>{"First", "Caption", "Third", "Picture", "Untabbed", "Rule"}));
    std::vector<std::string_view> focus;
    // This loop runs in design order, so Third comes before First. Untabbed is a button too, but
    // its -1 keeps it out.
    for (const ControlDesign& record : Shuffled)
        if (takesFocus(record))
            focus.push_back(record.name);
    EXPECT_EQ(focus, (std::vector<std::string_view>{"Third", "First"})); // a label with a tab index takes none
}

struct Handlers final : FormEvents {
    // The cast is to a reference, so a window of another type throws std::bad_cast and fails the
    // test at once.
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
    // Record 1 was made third. A lookup by order of making would land on Caption and log that
    // name.
    EXPECT_EQ(runtime.log.back(), "Third.Caption=x");
}

// The tree as names: "File[New - Level[Low High Loud] Redo Quit]".
std::string shape(const std::vector<MenuEntry>& entries)
{
    std::string text;
    for (const MenuEntry& entry : entries) {
        // The space goes between siblings only; each recursive call starts with an empty text, so
        // none follows a bracket.
        if (!text.empty())
            text += ' ';
        // Drops the "mnu" prefix. A name shorter than three characters would make substr throw.
        text += entry.item->kind == MenuKind::Separator ? std::string("-") : std::string(entry.item->name.substr(3));
        // Menus and submenus get brackets even when empty, which tells "Help[]" from a command.
        if (entry.item->level == 0 || entry.item->kind == MenuKind::Submenu)
            text += "[" + shape(entry.entries) + "]";
    }
    return text;
}

TEST(MenuTree, MenusWithTheirItemsAndSubmenus)
{
    // Quit still belongs to File although the dropped Orphan stands right before it.
    EXPECT_EQ(shape(menuTree(withControls({}, Menus))), "File[New - Level[Low High Loud] Redo Quit] Help[] Empty[]");
    std::vector<std::string_view> chosen;
    // The design is a temporary, but the collected names view string literals and stay valid after
    // it is gone.
    forEachMenuCommand(withControls({}, Menus), [&](const MenuDesign& item) { chosen.push_back(item.name); });
    EXPECT_EQ(chosen, (std::vector<std::string_view>{"mnuNew", "mnuLow", "mnuHigh", "mnuLoud", "mnuRedo", "mnuQuit"}));
}

struct Counting final : FormEvents {
    // clicked is declared after window and is constructed only when createForm has returned, so no
    // click may arrive during creation.
    explicit Counting(FakeRuntime& fake, const FormDesign& design)
        : window(dynamic_cast<FakeWindow&>(fake.createForm(design, *this)))
    {}
    void load() override {}
    void click(ControlId id, std::int16_t) override { clicked.push_back(id); }
    FakeWindow& window;
    std::vector<ControlId> clicked;
};

TEST(MenuTree, OnlyAnEnabledItemInsideAMenuIsDelivered)
{
    FakeRuntime runtime;
    // The sample's control ids end at 7 and these menu ids start at 10, so no id means two things.
    FormDesign design = withControls(sample::Controls, Menus);
    design.keys = SecondKeys;
    Counting handlers(runtime, design);
    FakeWindow& window = handlers.window;
    // 10, 21 and 22 are not in the tree, 11 and 16 are titles that only open, and NoControl is the
    // id of the separator.
    for (const ControlId outside : {10, 11, 16, 21, 22, int{NoControl}})
        EXPECT_FALSE(window.deliverMenuCommand(static_cast<ControlId>(outside))) << outside;
    EXPECT_THROW(window.menuItem(16), NoSuchControl); // a submenu's title only opens it
    for (const ControlId inside : {12, 17, 19, 13})
        EXPECT_TRUE(window.deliverMenuCommand(inside)) << int{inside};

    window.menuItem(20).setEnabled(false);
    EXPECT_FALSE(window.deliverMenuCommand(20));
    EXPECT_FALSE(window.pressKey(Shortcut::CtrlY));
    EXPECT_FALSE(window.pressKey(Shortcut::CtrlShiftZ)); // a greyed item's second key does nothing either
    window.menuItem(20).setEnabled(true);
    EXPECT_TRUE(window.pressKey(Shortcut::CtrlShiftZ));
    // 20 appears once, from the last key press; the three refused attempts before it reached no
    // handler.
    EXPECT_EQ(handlers.clicked, (std::vector<ControlId>{12, 17, 19, 13, 20}));
    EXPECT_EQ(window.menuItemShown(20), (MenuItemState{true, false}));
}

TEST(MenuTree, ARadioGroupHasOneItemCheckedAndTheMenuShowsWhatTheHandlersSet)
{
    FakeRuntime runtime;
    Counting handlers(runtime, withControls(sample::Controls, Menus));
    FakeWindow& window = handlers.window;
    // Loud is checked between the two radio items on purpose: checking High must clear Low and
    // leave Loud alone.
    window.menuItem(17).setChecked(true);
    window.menuItem(19).setChecked(true);
    window.menuItem(18).setChecked(true);
    EXPECT_EQ(window.menuItemShown(17), (MenuItemState{true, false}));
    EXPECT_EQ(window.menuItemShown(18), (MenuItemState{true, true}));
    EXPECT_EQ(window.menuItemShown(19), (MenuItemState{true, true})); // a check item is no radio's
    EXPECT_THROW(window.menuItem(12).setChecked(true), WrongKindOfControl);

    // A toolkit that moves the check mark by itself is set right once the command is handled, which here changes
    // nothing.
    window.menuShown.clear();
    // Counting::click records the id and sets no check mark, so choosing Low must leave High the
    // checked one.
    EXPECT_TRUE(window.deliverMenuCommand(17));
    EXPECT_EQ(window.menuItemShown(17), (MenuItemState{true, false}));
    EXPECT_EQ(window.menuItemShown(18), (MenuItemState{true, true}));
}

} // namespace
} // namespace vantrel::testing
