// What a screen reader reads of the game. On Windows it is asked as a screen
// reader asks, through oleacc from another process. Wine cannot hand an
// IAccessible from one apartment to another (it has no proxy for it, and
// LresultFromObject fails with E_NOINTERFACE even within one process), so
// there the game is checked to answer WM_GETOBJECT with its own object, and
// the objects the run time makes are read directly, in a run time of the
// driver's own playing a game.

#include "tests/win32/files.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/win32/accessible.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/win32_form.h"
#include "ui/win32/win32_runtime.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <oleacc.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

namespace vantrel::win32test {

namespace {

struct Seen {
    bool found = false;
    HRESULT result = S_OK;
    std::string name;
    LONG role = 0;
    LONG state = 0;
};

// What an accessible object says of itself; it is released.
Seen readObject(IAccessible* accessible)
{
    Seen seen;
    if (!accessible)
        return seen;
    seen.found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name) {
        seen.name = toUtf8(std::wstring_view(name, SysStringLen(name)));
        SysFreeString(name);
    }
    VARIANT value{};
    if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4)
        seen.role = value.lVal;
    VARIANT state{};
    if (SUCCEEDED(accessible->get_accState(self, &state)) && state.vt == VT_I4)
        seen.state = state.lVal;
    accessible->Release();
    return seen;
}

// What oleacc finds for a window, as a screen reader asks.
Seen readThroughOleacc(HWND window)
{
    IAccessible* accessible = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                      reinterpret_cast<void**>(&accessible));
    Seen seen = readObject(SUCCEEDED(result) ? accessible : nullptr);
    seen.result = result;
    return seen;
}

bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string cellName(int i, std::string_view mark)
{
    return std::string(main_window::CellNames[static_cast<std::size_t>(i)]) + ": " + std::string(mark);
}

using Reader = std::function<Seen(HWND)>;

void expectBoard(Checks& checks, const Reader& read, const std::function<HWND(int)>& cell, std::string_view board,
                 bool locked, std::string_view when)
{
    for (int i = 0; i < 9; ++i) {
        const char mark = board[static_cast<std::size_t>(i)];
        const Seen seen = read(cell(i));
        const std::string what = std::string(when) + ", cell " + std::to_string(i);
        checks.require(seen.found, what + ": an accessible object, error " + std::to_string(seen.result));
        checks.equal(seen.name, cellName(i, mark == '.' ? "empty" : std::string(1, mark)), what + ": its name");
        checks.equal(seen.role, LONG{ROLE_SYSTEM_PUSHBUTTON}, what + ": a push button");
        checks.equal((seen.state & STATE_SYSTEM_UNAVAILABLE) != 0, locked,
                     what + ": unavailable once the game is over");
        checks.equal((seen.state & STATE_SYSTEM_FOCUSABLE) != 0, !locked, what + ": focusable during the game");
    }
}

// A game as a screen reader follows it: the cells' names with their marks,
// the turn, the New Game button, the result; and, where `announced` can read
// it, what each move announces.
void followAGame(Checks& checks, const Reader& read, const std::function<HWND(ControlId, int)>& control,
                 const std::function<void(int)>& click, const std::function<Seen()>& announced = {})
{
    const auto cell = [&](int i) { return control(main_window::cells, i); };
    expectBoard(checks, read, cell, ".........", false, "at start");
    const Seen turn = read(control(main_window::turnLabel, NotInArray));
    checks.equal(turn.name, "Player-1", "Label1 reads the turn");
    checks.equal(turn.role, LONG{ROLE_SYSTEM_STATICTEXT}, "Label1 is text");
    checks.equal(read(control(main_window::newGameButton, NotInArray)).name, "New Game", "the New Game button");
    checks.equal(read(control(main_window::resultLabel, NotInArray)).name, "", "Label2 before a result");

    click(4);
    expectBoard(checks, read, cell, "....X....", false, "after X in the centre");
    checks.equal(read(control(main_window::turnLabel, NotInArray)).name, "Player-2", "Label1 after X's move");
    if (announced) {
        const Seen alert = announced();
        checks.equal(alert.name, "Centre cell: X. Player-2.", "the mark, then the turn, announced");
        checks.equal(alert.role, LONG{ROLE_SYSTEM_ALERT}, "the announcement is an alert");
    }
    for (const int i : {0, 3, 1, 5})
        click(i);
    expectBoard(checks, read, cell, "OO.XXX...", true, "after X's middle row");
    checks.equal(read(control(main_window::resultLabel, NotInArray)).name, "Player-1 Winner!",
                 "Label2 reads the result");
    if (announced)
        checks.equal(announced().name, "Middle right cell: X. Player-1 Winner!",
                     "the winning mark, then the result without the turn, announced");
    const Seen smiley = read(control(main_window::leftSmiley, NotInArray));
    checks.equal(smiley.name, "Smiley", "a smiley by what it shows");
    checks.equal(smiley.role, LONG{ROLE_SYSTEM_GRAPHIC}, "a smiley is a picture");
}

void aScreenReaderInAnotherProcess(Context& context)
{
    Checks& checks = context.checks;
    const win32::ComApartment apartment;
    Game game(context.options, checks);
    if (underWine()) {
        // The game answers with an object of its own, which Wine then fails to
        // marshal; a button without one would answer 0.
        DWORD_PTR answer = 0;
        checks.require(SendMessageTimeoutW(game.cell(0), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                                           SMTO_ABORTIFHUNG, 5000, &answer) != 0,
                       "the game answers WM_GETOBJECT");
        checks.equal(static_cast<long long>(static_cast<LRESULT>(answer)), static_cast<long long>(E_NOINTERFACE),
                     "the game hands out its object, which Wine cannot marshal");
        std::printf("    under Wine: the names are read from the run time's objects in the next case\n");
        return;
    }
    followAGame(
        checks, &readThroughOleacc,
        [&](ControlId id, int index) { return game.control(game.mainWindow(), id, static_cast<std::int16_t>(index)); },
        [&](int i) { game.click(game.cell(i)); });
}

void theRunTimesAccessibleObjects(Context& context)
{
    Checks& checks = context.checks;
    // The run time takes its pictures from the game's resources.
    const ResourceFile resources(context.options.game);
    checks.require(resources.isOpen(), "the game opens for its resources");
    win32::Win32Runtime runtime(resources.module());
    MainWindow mainWindow(runtime);
    mainWindow.window().setVisible(true);
    // Built without RTTI; every window of this run time is a Win32Form.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    const HWND form = static_cast<win32::Win32Form&>(mainWindow.window()).handle();
    const auto control = [&](ControlId id, int index) {
        return GetDlgItem(form, win32::controlId(id, static_cast<std::int16_t>(index)));
    };
    const auto designOf = [&](HWND window) -> const ControlDesign* {
        for (const ControlDesign& design : main_window::Controls)
            if (control(design.id, design.index) == window)
                return &design;
        return nullptr;
    };
    const Reader read = [&](HWND window) {
        const ControlDesign* design = designOf(window);
        return design ? readObject(win32::makeAccessible(window, *design)) : Seen{};
    };
    followAGame(
        checks, read, control, [&](int i) { SendMessageW(control(main_window::cells, i), BM_CLICK, 0, 0); },
        [&] { return readObject(win32::makeAlertAccessible(GetDlgItem(form, win32::AnnouncementId))); });
}

const std::array<TestCase, 2> Cases{{
    {"a screen reader in another process", &aScreenReaderInAnotherProcess},
    {"the run time's accessible objects through a game", &theRunTimesAccessibleObjects},
}};

} // namespace

std::span<const TestCase> accessibleCases()
{
    return Cases;
}

} // namespace vantrel::win32test
