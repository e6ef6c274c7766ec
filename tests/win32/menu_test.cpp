// The Game menu as Windows keeps it, in a run time of the driver's own
// playing a game: Wine hands out no other process's menu (GetMenuItemInfoW
// fails on it with ERROR_INVALID_MENU_HANDLE), so the items' types, check
// marks and greying are read where the menu lives. Items are chosen with the
// mouse, through the system's input, at the places GetMenuItemRect gives;
// what a screen reader reads of the menu is asked through oleacc, and every
// announcement of an event is read back after the event, as a screen reader
// that is slow to read its alert events would.

#include "tests/win32/files.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/kept_registry.h"
#include "ui/win32/accessible.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/win32_form.h"
#include "ui/win32/win32_runtime.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <oleacc.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel::win32test {

namespace {

using namespace main_window;

// The driver's own game: the run time on the game's resources and its main window, shown.
struct OwnGame {
    explicit OwnGame(const Options& options, Checks& checks) : resources(options.game)
    {
        checks.require(resources.isOpen(), "the game opens for its resources");
        runtime = std::make_unique<win32::Win32Runtime>(resources.module());
        window = std::make_unique<MainWindow>(*runtime);
        window->window().setVisible(true);
    }
    HWND form() const
    {
        // Built without RTTI; every window of this run time is a Win32Form.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
        return static_cast<win32::Win32Form&>(window->window()).handle();
    }
    HMENU bar() const { return GetMenu(form()); }
    HWND control(ControlId id, int index = NotInArray) const
    {
        return GetDlgItem(form(), win32::controlId(id, static_cast<std::int16_t>(index)));
    }

    ResourceFile resources;
    std::unique_ptr<win32::Win32Runtime> runtime;
    std::unique_ptr<MainWindow> window;
};

// Handles the thread's messages, menus' own loops included, until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

struct ItemInfo {
    bool found = false;
    UINT type = 0;
    UINT state = 0;
    HMENU submenu = nullptr;
    std::string caption;
};

ItemInfo itemAt(HMENU menu, UINT item, bool byPosition)
{
    ItemInfo seen;
    std::wstring caption(128, L'\0');
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = caption.data();
    info.cch = static_cast<UINT>(caption.size());
    seen.found = GetMenuItemInfoW(menu, item, byPosition ? TRUE : FALSE, &info) != FALSE;
    seen.type = info.fType;
    seen.state = info.fState;
    seen.submenu = info.hSubMenu;
    caption.resize(info.cch);
    seen.caption = toUtf8(caption);
    return seen;
}

ItemInfo item(const OwnGame& game, ControlId id)
{
    return itemAt(game.bar(), static_cast<UINT>(win32::controlId(id)), false);
}

bool checked(const OwnGame& game, ControlId id)
{
    return (item(game, id).state & MFS_CHECKED) != 0;
}

bool greyed(const OwnGame& game, ControlId id)
{
    return (item(game, id).state & MFS_GRAYED) != 0;
}

HMENU gameMenu(const OwnGame& game)
{
    return GetSubMenu(game.bar(), 0);
}

HMENU opponentMenu(const OwnGame& game)
{
    return GetSubMenu(gameMenu(game), 5);
}

// The Game menu as designed: its items in order, separators where the design has them, the submenu's radio groups.
void theMenusShape(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    const OwnGame game(context.options, checks);
    checks.equal(GetMenuItemCount(game.bar()), 2, "the menu bar's titles");
    struct Expected {
        std::string_view caption;
        UINT type;
    };
    const std::array<Expected, 11> gameItems{{
        {"&New Game\tCtrl+N", MFT_STRING},
        {"", MFT_SEPARATOR},
        {"&Undo\tCtrl+Z", MFT_STRING},
        {"&Redo\tCtrl+Y", MFT_STRING},
        {"", MFT_SEPARATOR},
        {"&Opponent", MFT_STRING},
        {"", MFT_SEPARATOR},
        {"&Show Score", MFT_STRING},
        {"&Alternate Who Starts", MFT_STRING},
        {"", MFT_SEPARATOR},
        {"&Exit", MFT_STRING},
    }};
    checks.equal(GetMenuItemCount(gameMenu(game)), static_cast<int>(gameItems.size()), "the Game menu's items");
    for (std::size_t at = 0; at < gameItems.size(); ++at) {
        const ItemInfo seen = itemAt(gameMenu(game), static_cast<UINT>(at), true);
        const std::string what = "Game menu item " + std::to_string(at);
        checks.equal(seen.caption, gameItems[at].caption, what + ": caption");
        checks.equal(seen.type & (MFT_SEPARATOR | MFT_RADIOCHECK), gameItems[at].type, what + ": type");
    }
    checks.check(itemAt(gameMenu(game), 5, true).submenu != nullptr, "Opponent opens a submenu");
    const std::array<Expected, 7> opponentItems{{
        {"&Another Person", MFT_RADIOCHECK},
        {"Computer: &Easy", MFT_RADIOCHECK},
        {"Computer: &Fair", MFT_RADIOCHECK},
        {"Computer: &Perfect", MFT_RADIOCHECK},
        {"", MFT_SEPARATOR},
        {"Computer Plays &O", MFT_RADIOCHECK},
        {"Computer Plays &X", MFT_RADIOCHECK},
    }};
    checks.equal(GetMenuItemCount(opponentMenu(game)), static_cast<int>(opponentItems.size()), "the submenu's items");
    for (std::size_t at = 0; at < opponentItems.size(); ++at) {
        const ItemInfo seen = itemAt(opponentMenu(game), static_cast<UINT>(at), true);
        const std::string what = "Opponent item " + std::to_string(at);
        checks.equal(seen.caption, opponentItems[at].caption, what + ": caption");
        checks.equal(seen.type & (MFT_SEPARATOR | MFT_RADIOCHECK), opponentItems[at].type, what + ": type");
    }
}

struct Marks {
    std::string_view when;
    std::array<bool, 6> opponentsAndSeats; // person, easy, fair, perfect, plays O, plays X
    bool seatsGreyed;
    bool showScore;
    bool alternate;
    bool undoGreyed;
    bool redoGreyed;
};

void expectMarks(Checks& checks, const OwnGame& game, const Marks& marks)
{
    const std::array<ControlId, 6> items{personItem, easyItem, fairItem, perfectItem, playsOItem, playsXItem};
    const std::string when(marks.when);
    for (std::size_t at = 0; at < items.size(); ++at)
        checks.equal(checked(game, items[at]), marks.opponentsAndSeats[at],
                     when + ": " + item(game, items[at]).caption + " checked");
    for (const ControlId seat : {playsOItem, playsXItem})
        checks.equal(greyed(game, seat), marks.seatsGreyed, when + ": " + item(game, seat).caption + " greyed");
    for (const ControlId opponent : {personItem, easyItem, fairItem, perfectItem})
        checks.check(!greyed(game, opponent), when + ": " + item(game, opponent).caption + " not greyed");
    checks.equal(checked(game, showScoreItem), marks.showScore, when + ": Show Score checked");
    checks.equal(checked(game, alternateItem), marks.alternate, when + ": Alternate Who Starts checked");
    checks.equal(greyed(game, undoItem), marks.undoGreyed, when + ": Undo greyed");
    checks.equal(greyed(game, redoItem), marks.redoGreyed, when + ": Redo greyed");
}

// The command a click chose is posted to the window: the marks are judged once all of them show it.
void expectMarksOnceHandled(Checks& checks, const OwnGame& game, const Marks& marks)
{
    Checks scratch;
    pumpUntil([&] {
        scratch.clear();
        expectMarks(scratch, game, marks);
        return scratch.failures().empty();
    });
    expectMarks(checks, game, marks);
}

void click(POINT at)
{
    SetCursorPos(at.x, at.y);
    std::array<INPUT, 2> inputs{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    for (INPUT& input : inputs) {
        SendInput(1, &input, sizeof input);
        std::this_thread::sleep_for(30ms);
    }
}

POINT centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Clicks a title of the menu bar, then an item at each position of the path
// in the menu that opens, from a thread of its own while this one handles
// the menus; true when every click found its item shown.
struct MouseRun {
    HWND form;
    HMENU bar;
    UINT title;
    std::vector<UINT> path;
    std::atomic<bool> finished{false};
    std::atomic<bool> found{true};
};

DWORD WINAPI moveTheMouse(void* parameter)
{
    auto& run = *static_cast<MouseRun*>(parameter);
    RECT r{};
    if (GetMenuItemRect(run.form, run.bar, run.title, &r)) {
        click(centre(r));
        HMENU menu = GetSubMenu(run.bar, static_cast<int>(run.title));
        for (const UINT position : run.path) {
            // A popup's items have their places once it is shown.
            if (!waitUntil([&] { return GetMenuItemRect(nullptr, menu, position, &r) != FALSE; })) {
                run.found = false;
                break;
            }
            click(centre(r));
            menu = GetSubMenu(menu, static_cast<int>(position));
        }
    } else {
        run.found = false;
    }
    run.finished = true;
    return 0;
}

bool menuShown()
{
    const HWND popup = FindWindowW(L"#32768", nullptr);
    return popup != nullptr && IsWindowVisible(popup);
}

bool chooseByMouse(const OwnGame& game, UINT title, std::vector<UINT> path)
{
    MouseRun run{game.form(), game.bar(), title, std::move(path)};
    const HANDLE thread = CreateThread(nullptr, 0, &moveTheMouse, &run, 0, nullptr);
    if (!thread)
        return false;
    pumpUntil([&] { return run.finished.load(); }, 15s);
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    // The menus close once the command is chosen.
    pumpUntil([] { return !menuShown(); }, 2s);
    return run.found;
}

struct MouseChoice {
    std::string_view name;
    UINT title;
    std::vector<UINT> path;
    Marks after;
};

void theMarksFollowTheChoicesByMouse(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    const OwnGame game(context.options, checks);
    expectMarks(checks, game, {"at start", {true, false, false, false, true, false}, true, false, false, true, true});
    const std::vector<MouseChoice> choices{
        {"Game, Opponent, Computer: Perfect",
         0,
         {5, 3},
         {"after Computer: Perfect", {false, false, false, true, true, false}, false, false, false, true, true}},
        {"Game, Opponent, Computer Plays X",
         0,
         {5, 6},
         {"after Computer Plays X", {false, false, false, true, false, true}, false, false, false, true, true}},
        {"Game, Show Score",
         0,
         {7},
         {"after Show Score", {false, false, false, true, false, true}, false, true, false, true, true}},
        {"Game, Alternate Who Starts",
         0,
         {8},
         {"after Alternate Who Starts", {false, false, false, true, false, true}, false, true, true, true, true}},
        {"Game, Opponent, Computer: Easy",
         0,
         {5, 1},
         {"after Computer: Easy", {false, true, false, false, false, true}, false, true, true, true, true}},
        {"Game, Opponent, Another Person",
         0,
         {5, 0},
         {"after Another Person", {true, false, false, false, false, true}, true, true, true, true, true}},
        {"Game, Show Score again",
         0,
         {7},
         {"after Show Score again", {true, false, false, false, false, true}, true, false, true, true, true}},
    };
    for (const MouseChoice& choice : choices) {
        checks.require(chooseByMouse(game, choice.title, choice.path),
                       std::string(choice.name) + ": the mouse found every item where GetMenuItemRect put it");
        expectMarksOnceHandled(checks, game, choice.after);
    }
    checks.equal(IsWindowVisible(game.control(scoreLabel)) != FALSE, false, "the score is hidden again");
    checks.equal(keptText(L"opponent").value_or("(none)"), "person", "the opponent kept");
    checks.equal(keptText(L"computer-plays").value_or("(none)"), "X", "the seat kept");
    // The board by mouse: the person's move makes Undo available, undoing it Redo.
    SendMessageW(game.control(cells, 4), BM_CLICK, 0, 0);
    expectMarks(checks, game,
                {"after a move", {true, false, false, false, false, true}, true, false, true, false, true});
    checks.require(chooseByMouse(game, 0, {2}), "Game, Undo: the mouse found the item");
    checks.equal(toUtf8(win32::windowText(game.control(cells, 4))), "", "Undo took the move back");
    expectMarks(checks, game, {"after Undo", {true, false, false, false, false, true}, true, false, true, true, false});
    checks.require(chooseByMouse(game, 0, {3}), "Game, Redo: the mouse found the item");
    checks.equal(toUtf8(win32::windowText(game.control(cells, 4))), "X", "Redo played it again");
}

// What oleacc gives for the menu bar and its items, as a screen reader reads them.
void whatAScreenReaderReadsOfTheMenu(Context& context)
{
    Checks& checks = context.checks;
    const win32::ComApartment apartment;
    const FreshChoices fresh;
    const OwnGame game(context.options, checks);
    IAccessible* bar = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(game.form(), static_cast<DWORD>(OBJID_MENU), IID_IAccessible,
                                                      reinterpret_cast<void**>(&bar));
    if (result == E_NOTIMPL || result == E_NOINTERFACE) {
        // Wine's oleacc has no object for a menu: the state it would read is the item's own, checked above.
        std::printf("    oleacc has no object for a menu here (error %ld): its items' states are Windows' own\n",
                    static_cast<long>(result));
        return;
    }
    checks.require(SUCCEEDED(result) && bar, "oleacc gives the menu bar's object");
    // The Game title (child 1), its popup menu, then the items by position, from 1.
    VARIANT title{};
    title.vt = VT_I4;
    title.lVal = 1;
    IDispatch* titleObject = nullptr;
    bar->get_accChild(title, &titleObject);
    IAccessible* gameTitle = nullptr;
    if (titleObject)
        titleObject->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&gameTitle));
    checks.require(gameTitle != nullptr, "the Game title has an object");
    const auto stateOfItem = [&](IAccessible* menu, LONG position) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = position;
        VARIANT state{};
        menu->get_accState(child, &state);
        return state.vt == VT_I4 ? state.lVal : 0;
    };
    // The popup is the title's only child.
    VARIANT first{};
    first.vt = VT_I4;
    first.lVal = 1;
    IDispatch* popupObject = nullptr;
    gameTitle->get_accChild(first, &popupObject);
    IAccessible* popup = nullptr;
    if (popupObject)
        popupObject->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&popup));
    checks.require(popup != nullptr, "the Game menu has an object");
    checks.check((stateOfItem(popup, 3) & STATE_SYSTEM_UNAVAILABLE) != 0, "Undo is unavailable at start");
    checks.check((stateOfItem(popup, 8) & STATE_SYSTEM_CHECKED) == 0, "Show Score is not checked at start");
    game.window->window().deliverMenuCommand(showScoreItem);
    checks.check((stateOfItem(popup, 8) & STATE_SYSTEM_CHECKED) != 0, "Show Score is checked once chosen");
    for (IUnknown* object : std::initializer_list<IUnknown*>{popup, popupObject, gameTitle, titleObject, bar})
        if (object)
            object->Release();
}

std::vector<std::pair<HWND, LONG>> g_alerts;

void CALLBACK alertHeard(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG child, DWORD, DWORD)
{
    g_alerts.emplace_back(window, child);
}

// The alerts from `from` on, each read once all of them were made; and the alerts are left as they are.
std::string heardSince(std::size_t from)
{
    std::string sentences;
    for (std::size_t at = from; at < g_alerts.size(); ++at) {
        const auto& [window, child] = g_alerts[at];
        IAccessible* alert = win32::makeAlertAccessible(window);
        VARIANT which{};
        which.vt = VT_I4;
        which.lVal = child;
        BSTR name = nullptr;
        std::string sentence = "(nothing)";
        if (alert->get_accName(which, &name) == S_OK && name) {
            sentence = toUtf8(std::wstring_view(name, SysStringLen(name)));
            SysFreeString(name);
        }
        alert->Release();
        sentences += (sentences.empty() ? "" : " | ") + sentence;
    }
    return sentences;
}

// Handles what the thread's queue holds now, the alerts posted to the hook among it.
void handleQueued()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void everySentenceIsHeardInOrder(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    g_alerts.clear();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &alertHeard,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    checks.require(hook != nullptr, "an event hook for alerts");
    {
        const OwnGame game(context.options, checks);
        // Each step's alerts, read once the step is over, as a screen reader that reads late would.
        const auto step = [&](const std::function<void()>& act, std::string_view expected, std::string_view what) {
            handleQueued();
            const std::size_t from = g_alerts.size();
            act();
            checks.check(pumpUntil([&] { return heardSince(from) == expected; }),
                         std::string(what) + ": heard \"" + heardSince(from) + "\"");
        };
        checks.check(pumpUntil([] { return heardSince(0) == "Player-1."; }),
                     "right after the window shows, the turn: heard \"" + heardSince(0) + "\"");
        step([&] { game.window->window().deliverMenuCommand(showScoreItem); }, "Player-1 0, Player-2 0, draws 0.",
             "Show Score, the score");
        for (const int cell : {0, 3, 1, 4})
            SendMessageW(game.control(cells, cell), BM_CLICK, 0, 0);
        // The move and the result are said before the focus leaves the cell, the score after: two alerts, each
        // read as its own sentence once both were made.
        step([&] { SendMessageW(game.control(cells, 2), BM_CLICK, 0, 0); },
             "Top right cell: X. Player-1 Winner! | Player-1 1, Player-2 0, draws 0.",
             "the winning move, then the score");
        step([&] { game.window->window().deliverMenuCommand(undoItem); },
             "Took back Top right cell: X. Player-1. Player-1 0, Player-2 0, draws 0.",
             "undo of the winning move, then the score it changed");
    }
    UnhookWinEvent(hook);
}

const std::array<TestCase, 4> Cases{{
    {"the menu's shape", &theMenusShape},
    {"the marks follow the choices made with the mouse", &theMarksFollowTheChoicesByMouse},
    {"what a screen reader reads of the menu", &whatAScreenReaderReadsOfTheMenu},
    {"every sentence of an event is heard, in order", &everySentenceIsHeardInOrder},
}};

} // namespace

std::span<const TestCase> menuCases()
{
    return Cases;
}

} // namespace vantrel::win32test
