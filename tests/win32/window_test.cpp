// The two windows as Windows knows them: their frames, sizes and places, and a
// child window for every control of their designs, where the design puts it.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/win32/control_ids.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window_design.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

namespace vantrel::win32test {

namespace {

// Client areas in pixels for one display resolution, with form2 for the About window. The 144 dpi
// row is the 96 dpi row times 1.5 with halves rounded up: 353 gives 529.5, so 530.
struct ClientSizes {
    int dpi;
    SIZE mainWindow;
    SIZE form2;
};

// The client areas the designs ask for: 15 twips a pixel at 96 dpi.
constexpr std::array<ClientSizes, 2> Sizes{{
    {96, {353, 265}, {265, 252}},
    {144, {530, 398}, {398, 378}},
}};

// Returns a reference into the constexpr table, so it stays valid for the whole run. A dpi with no
// row goes to fatal and no return follows, so running the tests at another resolution needs a row
// in Sizes first.
const ClientSizes& sizesAt(Checks& checks, int dpi)
{
    for (const ClientSizes& sizes : Sizes)
        if (sizes.dpi == dpi)
            return sizes;
    checks.fatal("no client sizes are known for " + std::to_string(dpi) + " dpi");
}

// A twip is 1/1440 inch, so the pixels are twips * dpi / 1440. The divisor is a double to keep the
// fraction for lround, which rounds halves away from zero: 15 twips are 1 pixel at 96 dpi, and at
// 144 dpi 1.5 becomes 2.
int scaled(int twips, int dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

std::string className(HWND window)
{
    // Zeroed first, so a failed GetClassNameW reads as an empty name and the comparison fails
    // plainly.
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return toUtf8(name);
}

// RECT has no comparison of its own, so places are compared as this text, and a failure prints
// both rectangles in full.
std::string show(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// bit may hold several bits: WS_CAPTION is 0x00C00000, the border and dialog frame bits together.
struct StyleBit {
    LONG_PTR bit;
    std::string_view name;
};

void expectStyles(Checks& checks, HWND window, int index, std::initializer_list<StyleBit> present,
                  std::initializer_list<StyleBit> absent, std::string_view what)
{
    // index picks the word to read, GWL_STYLE or GWL_EXSTYLE, and both lists must hold flags of
    // that same word.
    const LONG_PTR style = GetWindowLongPtrW(window, index);
    // Comparing with the whole mask matters for WS_CAPTION: a window with only the border bit
    // gives 0x00800000, which is not zero but is no caption. An absent style must have none of its
    // bits set.
    for (const StyleBit& bit : present)
        checks.check((style & bit.bit) == bit.bit, std::string(what) + " has " + std::string(bit.name));
    for (const StyleBit& bit : absent)
        checks.check((style & bit.bit) == 0, std::string(what) + " lacks " + std::string(bit.name));
}

void expectFrame(Checks& checks, HWND window, SIZE client, std::string_view what)
{
    // A client rectangle starts at (0,0), so right and bottom are its width and height.
    RECT r{};
    GetClientRect(window, &r);
    checks.equal(r.right, client.cx, std::string(what) + ": client width");
    checks.equal(r.bottom, client.cy, std::string(what) + ": client height");

    // cbSize has to be set before the call, or GetMonitorInfoW fails and leaves the work area
    // empty.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT& area = monitor.rcWork;
    // Left plus right is twice the centre, which avoids halving. A difference of 2 therefore
    // allows the centre to be one pixel off, as it must be when an odd width sits in an even work
    // area.
    checks.check(std::abs((frame.left + frame.right) - (area.left + area.right)) <= 2 &&
                     std::abs((frame.top + frame.bottom) - (area.top + area.bottom)) <= 2,
                 std::string(what) + " is centred on the screen: " + show(frame) + " in " + show(area));

    // The fixed frames have no sizing border: the corner is just frame.
    const LRESULT corner = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(frame.right - 1, frame.bottom - 1));
    // Right and bottom lie just outside a window, hence the point one pixel in. A sizing border
    // would answer there with one of these three codes.
    checks.check(corner != HTBOTTOMRIGHT && corner != HTBOTTOM && corner != HTRIGHT,
                 std::string(what) + " cannot be resized from its corner");
    checks.equal(className(window), "VantrelForm", std::string(what) + ": window class");
}

// Checks each control against its design as it stands at the start, so call it before any event
// that shows or hides one.
void expectControls(Checks& checks, const Game& game, HWND form, std::span<const ControlDesign> controls, int dpi)
{
    for (const ControlDesign& design : controls) {
        // Elements of a control array are named with their index, as in "Command1(4)"; others go
        // by the bare name.
        const std::string what =
            std::string(design.name) + (design.index == NotInArray ? "" : "(" + std::to_string(design.index) + ")");
        const HWND child = game.control(form, design.id, design.index);
        checks.equal(GetDlgCtrlID(child), vantrel::win32::controlId(design.id, design.index), what + ": id");
        const bool isButton = design.kind == ControlKind::CommandButton;
        checks.equal(className(child), isButton ? "Button" : "Static", what + ": window class");
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        switch (design.kind) {
        // The low bits of a button's style are a number, not flags, so they are masked out and
        // compared whole. The static styles below work the same way, and SS_LEFT, being 0, could
        // not be found by testing a bit.
        case ControlKind::CommandButton:
            checks.equal(style & BS_TYPEMASK, LONG_PTR{BS_OWNERDRAW}, what + ": drawn by the game");
            break;
        case ControlKind::Label:
            checks.equal(style & SS_TYPEMASK,
                         LONG_PTR{design.alignment == Alignment::Centre  ? SS_CENTER
                                  : design.alignment == Alignment::Right ? SS_RIGHT
                                                                         : SS_LEFT},
                         what + ": alignment");
            break;
        case ControlKind::Image:
        case ControlKind::Line:
            checks.equal(style & SS_TYPEMASK, LONG_PTR{SS_OWNERDRAW}, what + ": drawn by the game");
            break;
        }
        checks.equal((style & WS_TABSTOP) != 0, isButton && design.tabIndex >= 0, what + ": a tab stop");
        // IsWindowVisible also answers false when a parent is hidden, so the form itself must be
        // on screen by now.
        checks.equal(IsWindowVisible(child) != FALSE, design.visible, what + ": shown at start");

        RECT expected{scaled(design.left, dpi), scaled(design.top, dpi), 0, 0};
        if (design.kind == ControlKind::Line) {
            expected.right = scaled(design.width, dpi);
            expected.bottom = expected.top + std::max(1, scaled(15, dpi));
        } else {
            // The size is scaled by itself and added to the scaled corner. At 144 dpi a left of 15
            // and a width of 15 give 2 + 2 = 4, while scaling their sum of 30 would give 3.
            expected.right = expected.left + scaled(design.width, dpi);
            expected.bottom = expected.top + scaled(design.height, dpi);
        }
        const RECT actual = rectInParent(child);
        checks.equal(show(actual), show(expected), what + ": place and size");
        // Labels and array buttons are left out here; the tests that call this read the board and
        // the label texts themselves.
        if (isButton && design.index == NotInArray)
            checks.equal(game.text(child), design.caption, what + ": caption");
    }
}

void mainWindowIsAFixedFrame(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    const HWND form = game.mainWindow();
    expectStyles(checks, form, GWL_STYLE,
                 {{WS_CAPTION, "a caption"}, {WS_SYSMENU, "a close box"}, {WS_MINIMIZEBOX, "a minimise box"}},
                 {{WS_MAXIMIZEBOX, "a maximise box"}, {WS_THICKFRAME, "a sizing border"}}, "Form1");
    expectStyles(checks, form, GWL_EXSTYLE, {{WS_EX_APPWINDOW, "a task bar button"}},
                 {{WS_EX_TOOLWINDOW, "the tool window's frame"}}, "Form1");
    checks.equal(game.text(form), main_window::Design.caption, "Form1's caption");
    checks.check(GetMenu(form) != nullptr, "Form1 has a menu bar");
    expectFrame(checks, form, sizesAt(checks, context.options.dpi).mainWindow, "Form1");
}

void mainWindowControlsAreWhereDesigned(Context& context)
{
    Game game(context.options, context.checks);
    expectControls(context.checks, game, game.mainWindow(), main_window::Controls, context.options.dpi);
    // Label1 is compared with the text the load gives it, not with its design.
    context.checks.equal(game.text(main_window::turnLabel), "Player-1", "Label1 after load");
    context.checks.equal(game.text(main_window::resultLabel), "", "Label2 at start");
    context.checks.equal(game.board(), ".........", "the board at start");
}

void aboutWindowIsAToolWindow(Context& context)
{
    Checks& checks = context.checks;
    Game game(context.options, checks);
    // The About window has to be opened from the menu before form2 can find it.
    game.command(game.mainWindow(), main_window::aboutItem);
    const HWND form = game.form2();
    checks.check(IsWindowVisible(form) != FALSE, "the About window is shown");
    expectStyles(
        checks, form, GWL_STYLE, {{WS_CAPTION, "a caption"}, {WS_SYSMENU, "a close box"}},
        {{WS_MINIMIZEBOX, "a minimise box"}, {WS_MAXIMIZEBOX, "a maximise box"}, {WS_THICKFRAME, "a sizing border"}},
        "Form2");
    expectStyles(checks, form, GWL_EXSTYLE, {{WS_EX_TOOLWINDOW, "the tool window's frame"}},
                 {{WS_EX_APPWINDOW, "a task bar button"}}, "Form2");
    checks.check(GetWindow(form, GW_OWNER) == nullptr, "Form2 has no owner that would give it a task bar button");
    checks.equal(game.text(form), about_window::Design.caption, "Form2's caption");
    checks.check(GetMenu(form) == nullptr, "Form2 has no menu bar");
    expectFrame(checks, form, sizesAt(checks, context.options.dpi).form2, "Form2");
    expectControls(checks, game, form, about_window::Controls, context.options.dpi);
    checks.equal(game.text(game.control(form, about_window::webAddressLabel)), about_window::WebAddress,
                 "Form2's Label1");
}

const std::array<TestCase, 3> Cases{{
    {"the main window is a fixed frame of the designed size", &mainWindowIsAFixedFrame},
    {"the main window's controls are where the design puts them", &mainWindowControlsAreWhereDesigned},
    {"the About window is a tool window of the designed size", &aboutWindowIsAToolWindow},
}};

} // namespace

// The span points into Cases, which lives as long as the program, so the harness may keep it.
std::span<const TestCase> windowCases()
{
    return Cases;
}

} // namespace vantrel::win32test
