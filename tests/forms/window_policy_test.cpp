// What every run time leaves to the form library: the keys a window answers
// to, where the focus goes from a control that is disabled, where a window is
// shown, the room of a printed line and the sentence a failure ends with.

#include "tests/forms/sample_design.h"
#include "tests/support/fake_runtime.h"
#include "ui/forms/control_geometry.h"
#include "ui/forms/failure_message.h"
#include "ui/forms/font_faces.h"
#include "ui/forms/key_table.h"
#include "ui/forms/pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

using namespace sample;

// Start at 20 to stay clear of the sample's ids, 0 to 9, and of the menu's 12 and 13, so a
// recorded click names one source.
enum KeyIds : ControlId { undo = 20, redo };

// Second has no shortcut and must add nothing to the key table. Clash takes Ctrl+Z, which the
// design's own keys ask for as well.
constexpr std::array<MenuDesign, 4> MenuWithShortcut{{
    {menu, "mnuMenu", "&Menu", 0},
    {command, "mnuCommand", "&Command", 1, Shortcut::CtrlN},
    {ControlId{12}, "mnuSecond", "&Second", 1},
    {ControlId{13}, "mnuClash", "C&lash", 1, Shortcut::CtrlZ},
}};

// Only the two redo entries survive beside the menu above: the first chord is taken and the last
// is none. One command may hold several chords.
constexpr std::array<KeyDesign, 4> OwnKeys{{
    {undo, Shortcut::CtrlZ}, // the menu has this chord already
    {redo, Shortcut::CtrlShiftZ},
    {redo, Shortcut::CtrlY},
    {undo, Shortcut::None},
}};

// Returns a copy that the caller has to keep in a variable for as long as a window uses it.
// Without keys the table stays as the sample leaves it, with none set.
FormDesign designed(BorderStyle border, bool withKeys)
{
    FormDesign design = Hiding;
    design.borderStyle = border;
    design.menu = MenuWithShortcut;
    if (withKeys)
        design.keys = OwnKeys;
    return design;
}

// The window keeps its design: it must outlive the handlers.
struct Handlers final : FormEvents {
    // Hands itself over before clicks and onClick are constructed, so the first click may come
    // only after createForm has returned.
    Handlers(FakeRuntime& fake, const FormDesign& design)
        : window(dynamic_cast<FakeWindow&>(fake.createForm(design, *this)))
    {}
    void load() override {}
    void click(ControlId id, std::int16_t index) override
    {
        // A control outside an array is recorded as its id alone, "9"; an element of an array as
        // id and index, so the third cell gives "1,2".
        clicks.push_back(std::to_string(id) + (index == NotInArray ? "" : "," + std::to_string(index)));
        // Calling an empty std::function throws, so tests that set no callback depend on this
        // check.
        if (onClick)
            onClick(window);
    }

    FakeWindow& window;
    std::vector<std::string> clicks;
    std::function<void(FakeWindow&)> onClick;
};

// Writes each binding in table order, so comparing the text checks order, both spellings of the
// chord, effect and id together, as in "Ctrl+Z|Control+Z menu 13; ".
std::string describe(const KeyTable& table)
{
    std::string text;
    for (const KeyBinding& key : table) {
        const char* effect = key.effect == KeyEffect::MenuCommand  ? "menu"
                             : key.effect == KeyEffect::KeyCommand ? "key"
                                                                   : "close";
        // The close box is no command, so its entry ends after "close" without an id.
        text += std::string(shortcutText(key.chord)) + "|" + std::string(keyNames(key.chord)) + " " + effect +
                (key.effect == KeyEffect::CloseBox ? "" : " " + std::to_string(key.id)) + "; ";
    }
    return text;
}

TEST(KeyTable, MenuShortcutsThenTheDesignsKeysThenEscapeForAToolWindow)
{
    struct Case {
        const char* what;
        FormDesign design;
        std::string table;
    };
    // In the first case the menu gives 9 and 13, undo loses Ctrl+Z to the menu, and redo follows
    // twice as 21. The second has no keys of its own, and Escape closes the list because of its
    // border style.
    const Case cases[] = {
        {"a main window with keys of its own", designed(BorderStyle::FixedSingle, true),
         "Ctrl+N|Control+N menu 9; Ctrl+Z|Control+Z menu 13; Ctrl+Shift+Z|Control+Shift+Z key 21; "
         "Ctrl+Y|Control+Y key 21; "},
        {"a tool window", designed(BorderStyle::FixedToolWindow, false),
         "Ctrl+N|Control+N menu 9; Ctrl+Z|Control+Z menu 13; Esc|Escape close; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(KeyTable(c.design)), c.table) << c.what;
}

TEST(KeyTable, EveryChordDoesWhatItsBindingSays)
{
    FakeRuntime runtime;
    // Tool window and own keys together, so that all three effects can be tried on one window.
    const FormDesign design = designed(BorderStyle::FixedToolWindow, true);
    Handlers handlers(runtime, design);
    handlers.window.setVisible(true);
    // The two flags of a chord are Control and then Shift.
    EXPECT_TRUE(handlers.window.pressKey(KeyChord{'N', true}));
    EXPECT_TRUE(handlers.window.pressKey(KeyChord{'Y', true}));
    EXPECT_TRUE(handlers.window.pressKey(KeyChord{'Z', true, true}));
    EXPECT_FALSE(handlers.window.pressKey(KeyChord{'N', true, true})) << "Shift makes another chord";
    EXPECT_FALSE(handlers.window.pressKey(KeyChord{'N'})) << "a bare letter is no shortcut";
    // Ctrl+N gives command 9 and the two chords of redo give 21 each; the refused presses leave no
    // entry.
    EXPECT_EQ(handlers.clicks, (std::vector<std::string>{"9", "21", "21"}));
    // Stops here if the window is hidden already, since the check after Escape would then prove
    // nothing.
    ASSERT_TRUE(handlers.window.visible);
    EXPECT_TRUE(handlers.window.pressKey(KeyChord{KeyChord::Escape}));
    EXPECT_FALSE(handlers.window.visible) << "Escape presses the tool window's close box";
}

TEST(KeyTable, NoKeyCountsOnceTheProgramHasEnded)
{
    FakeRuntime runtime;
    const FormDesign design = designed(BorderStyle::FixedSingle, true);
    Handlers handlers(runtime, design);
    handlers.window.setVisible(true);
    runtime.session.end();
    // Ctrl+N is a menu shortcut and Ctrl+Y a key of the design, so both kinds of binding are tried
    // after the end.
    EXPECT_FALSE(handlers.window.pressKey(KeyChord{'N', true}));
    EXPECT_FALSE(handlers.window.pressKey(KeyChord{'Y', true}));
    EXPECT_TRUE(handlers.clicks.empty());
}

// A board of three buttons in tab order, the last of them out of it.
constexpr std::array<ControlDesign, 4> Board{{
    {.kind = ControlKind::CommandButton, .id = cells, .name = "Cell", .index = 0, .tabIndex = 0},
    {.kind = ControlKind::CommandButton, .id = cells, .name = "Cell", .index = 1, .tabIndex = 1},
    {.kind = ControlKind::CommandButton, .id = cells, .name = "Cell", .index = 2, .tabIndex = 2},
    {.kind = ControlKind::CommandButton, .id = single, .name = "Untabbed"},
}};

TEST(Focus, ADisabledControlPassesItsFocusToTheNextEnabledOneOrTheWindow)
{
    struct Case {
        const char* what;
        std::int16_t focused;
        // The order counts: with {1, 0} the neighbour is already disabled when cell 0 gives up the
        // focus, so the search has to step over it.
        std::vector<std::int16_t> disabled; // in this order
        std::string focusAfter;
    };
    // In the last case cells 0 and 1 go while 2 has the focus, and disabling 2 then finds no
    // candidate. Untabbed is still enabled, but without a tab index it is passed over and the
    // window itself takes the focus.
    const Case cases[] = {
        {"the next one", 0, {0}, "Cell(1)"},
        {"round from the last to the first", 2, {2}, "Cell(0)"},
        {"past a disabled one", 0, {1, 0}, "Cell(2)"},
        {"a control without the focus keeps it where it is", 1, {0}, "Cell(1)"},
        {"the window when none is left", 2, {0, 1, 2}, "Sample"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window, since disabled cells would carry over. Runtime and design
        // are declared before the handlers and are therefore destroyed after them.
        FakeRuntime runtime;
        FormDesign design = Hiding;
        design.controls = Board;
        Handlers handlers(runtime, design);
        handlers.window.setVisible(true);
        handlers.window.focusOn(cells, c.focused);
        for (const std::int16_t cell : c.disabled)
            handlers.window.button(cells, cell).setEnabled(false);
        EXPECT_EQ(handlers.window.focused(), c.focusAfter) << c.what;
    }
}

TEST(Placement, CentredOnTheFirstShowThenBackWhereItWasHidden)
{
    FakeRuntime runtime;
    FormDesign design = Hiding;
    design.centreOnScreen = true;
    Handlers handlers(runtime, design);
    FakeWindow& window = handlers.window;
    // The frame's corner lands at (1024 - 48) / 2 = 488 and (768 - 68) / 2 = 350. The expected
    // place is the corner of the client area, 4 to the right of that and 24 below.
    window.setVisible(true);
    // 40 by 40 pixels of client area in a frame of 48 by 68, centred in 1024 by 768.
    EXPECT_EQ(window.place, (ScreenPoint{488 + 4, 350 + 24}));
    // Hiding has to remember 492, 374 now, because the next line overwrites the place while the
    // window is hidden.
    window.setVisible(false);
    window.place = {10, 20}; // the window system put it elsewhere while it was hidden
    window.setVisible(true);
    EXPECT_EQ(window.place, (ScreenPoint{492, 374}));
    window.place = {300, 200}; // the player moved it
    // This time the move came while the window was visible, so hiding must remember the new place
    // and not the centred one.
    window.setVisible(false);
    window.setVisible(true);
    EXPECT_EQ(window.place, (ScreenPoint{300, 200}));
}

TEST(Placement, AWindowDesignedToStayWhereTheSystemPutsItIsNotMoved)
{
    FakeRuntime runtime;
    Handlers handlers(runtime, Hiding);
    handlers.window.place = {7, 9};
    handlers.window.setVisible(true);
    EXPECT_EQ(handlers.window.place, (ScreenPoint{7, 9}));
}

TEST(Contrast, SystemColoursAndFramesWhileThePlayerAsksForThem)
{
    constexpr Colour Green{0x0000FF00};
    constexpr Colour Olive{0x00008080};
    FakeRuntime runtime;
    FormDesign design = Hiding;
    design.controls = Board;
    design.backColour = Olive;
    Handlers handlers(runtime, design);
    FakeWindow& window = handlers.window;
    window.setVisible(true);
    // Painted before the contrast changes, so that the switch meets one cell that differs from its
    // design.
    window.button(cells, 1).setBackColour(Green); // a winning cell, say
    EXPECT_EQ(window.fakeButton(cells, 1).backColour, Green);
    EXPECT_FALSE(window.windowLook.has_value()) << "the design's own look needs nothing shown anew";

    const ControlLook face{systemColour(SystemColour::ButtonFace), systemColour(SystemColour::ButtonText),
                           systemColour(SystemColour::GrayText), ContrastFrame};
    // System colours replace Green, so the frame is all that still sets this cell apart from the
    // others.
    ControlLook marked = face;
    marked.frame = MarkedContrastFrame;
    window.setContrast(Contrast::High);
    EXPECT_EQ(window.windowLook,
              (ControlLook{systemColour(SystemColour::Window), systemColour(SystemColour::WindowText)}));
    EXPECT_EQ(window.looks.at(0), face);
    EXPECT_EQ(window.looks.at(1), marked) << "painted another colour than designed";
    EXPECT_EQ(window.fakeButton(cells, 1).backColour, Green) << "high contrast paints through the look";
    // The look is judged again at every repaint: back at its designed colour, the cell loses the
    // marked frame without another contrast switch.
    window.button(cells, 1).setBackColour(ButtonFace);
    EXPECT_EQ(window.looks.at(1), face) << "painted as designed again";
    window.button(cells, 0).setBackColour(Green);

    // Going back uses the colours the cells have now, not those from before the switch: cell 0
    // turned Green meanwhile and cell 1 is ButtonFace again.
    window.setContrast(Contrast::AsDesigned);
    EXPECT_EQ(window.windowLook, (ControlLook{Olive, design.foreColour}));
    EXPECT_EQ(window.looks.at(0), (ControlLook{Green, Board[0].foreColour}));
    EXPECT_EQ(window.fakeButton(cells, 0).backColour, Green) << "what was painted in high contrast shows after it";
    EXPECT_EQ(window.looks.at(1), (ControlLook{ButtonFace, Board[1].foreColour}));
}

TEST(Failure, OneSentenceInEveryRunTime)
{
    // The full stop is added only where the text does not end with one already.
    EXPECT_EQ(failureSentence("the click on Command1(4) of Form1 failed: no room"),
              "Vantrel must end: the click on Command1(4) of Form1 failed: no room.");
    EXPECT_EQ(failureSentence("it broke."), "Vantrel must end: it broke.");
}

TEST(PrintedText, ALineRunsToAPixelShortOfTheControlBesideIt)
{
    // At 15 units to the pixel, the picture starts at pixel 100 and covers rows 20 to 40. The rule
    // at 50 and the hidden label at 40 span all the rows tested and stand further left, so either
    // would shorten each result if it counted.
    constexpr std::array<ControlDesign, 3> Beside{{
        {.kind = ControlKind::Image,
         .id = picture,
         .name = "Picture",
         .left = 1500,
         .top = 300,
         .width = 300,
         .height = 300},
        {.kind = ControlKind::Line, .id = rule, .name = "Rule", .left = 750, .top = 0, .width = 750, .height = 900},
        {.kind = ControlKind::Label,
         .id = note,
         .name = "Hidden",
         .left = 600,
         .top = 0,
         .width = 60,
         .height = 900,
         .visible = false},
    }};
    FormDesign design = Hiding;
    design.controls = Beside;
    design.clientWidth = 3000;
    // Rows 0 to 13 end above the picture, so the room is 3000 / 15 - 1 = 199. Rows 13 to 26 meet
    // it and stop at 100 - 1 = 99. A line starting at row 40 only touches its lower edge and is
    // free again.
    EXPECT_EQ(printRoom(design, 0, 13, designPixels), 199) << "above the picture: the window's width";
    EXPECT_EQ(printRoom(design, 13, 13, designPixels), 99) << "beside the picture";
    EXPECT_EQ(printRoom(design, 40, 13, designPixels), 199) << "below it";
}

TEST(Faces, TheDesignedFacesKeepTheirMeasuresWhicheverFaceDrawsThem)
{
    EXPECT_TRUE(drawnAsBitmap(DefaultFont));
    EXPECT_FALSE(drawnAsBitmap({"MS Sans Serif", 1350, true}));
    EXPECT_DOUBLE_EQ(linePitch(DefaultFont), 13.0);
    // The pitch scales without rounding: 13 * 144 / 96 = 19.5.
    EXPECT_DOUBLE_EQ(linePitch(DefaultFont, 144), 19.5);
    EXPECT_DOUBLE_EQ(averageCharacterWidth(DefaultFont), 5.0);
    // A size without known measures answers zero instead of an estimate.
    EXPECT_DOUBLE_EQ(averageCharacterWidth({"MS Sans Serif", 1350, true}), 0.0);
    // Must be an ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(standInFaces("Comic Sans MS").empty());
    EXPECT_EQ(standInFaces("Comic Sans MS").front(), "Comic Neue");
    EXPECT_TRUE(standInFaces("A face nobody designed with").empty());
}

} // namespace
} // namespace vantrel::testing
