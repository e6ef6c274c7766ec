/*
 * Starts the game as a separate process and works it through window messages and injected input.
 * The constructor launches the process and polls until the main window shows; later calls find
 * forms by class and caption among the windows of the game's first thread, and controls by id
 * within a form. Messages that need an answer are sent with a time limit, and a missed limit goes
 * to Checks as fatal, which throws and so ends the case. The destructor kills a game still
 * running, so a case that stops halfway leaves no process behind.
 */
#include "tests/win32/game.h"

#include "ui/forms/form_texts.h"
#include "ui/win32/control_ids.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window_design.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace vantrel::win32test {

namespace {

// Long enough for a loaded machine, short enough that a hung game fails the case.
constexpr UINT MessageTimeoutMs = 5000;

// Travels through EnumThreadWindows as its LPARAM; found stays null when no window matches.
struct FormSearch {
    std::wstring caption;
    bool visibleOnly;
    HWND found = nullptr;
};

// Returning TRUE goes on to the next window, FALSE ends the enumeration at the first match.
BOOL CALLBACK findFormInThread(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<FormSearch*>(parameter);
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    if (std::wstring_view(className) != vantrel::win32::FormClassName)
        return TRUE;
    if (search.visibleOnly && !IsWindowVisible(window))
        return TRUE;
    // GetWindowTextW reads another process's top-level caption without sending it a message, so a
    // hung game cannot block the search.
    std::wstring caption(256, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), 256)));
    if (caption != search.caption)
        return TRUE;
    search.found = window;
    return FALSE;
}

} // namespace

// The condition is tried before the clock is read, so it runs at least once, even with a zero
// timeout. A slow condition can overrun the deadline, since it is not interrupted.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

std::string environmentText(const wchar_t* name)
{
    // With no buffer the call returns the length including the terminating null, the second call
    // the length without it. A variable set to "abc" gives 4, then 3, and the resize drops the
    // spare character.
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0)
        return {};
    std::wstring value(length, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), length));
    return toUtf8(value);
}

Game::Game(const Options& options, Checks& checks, const GameStart& start) : m_checks(checks)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE written = nullptr;
    if (start.keepOutput) {
        // The pipe's handles are created inheritable because the game must receive the writing
        // end; the reading end is then taken out of inheritance so that it stays with the driver
        // alone.
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        checks.require(CreatePipe(&m_output, &written, &inherited, 1 << 16) != FALSE, "a pipe for the game's output");
        SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = written;
        startup.hStdError = written;
    }
    std::wstring commandLine = L"\"" + options.game + L"\"";
    if (!start.arguments.empty())
        commandLine += L" " + start.arguments;
    // CreateProcessW may write into the command line, hence the mutable buffer. Handles are
    // inherited only when output is kept.
    const auto startGame = [&] {
        return CreateProcessW(options.game.c_str(), commandLine.data(), nullptr, nullptr,
                              start.keepOutput ? TRUE : FALSE, 0, nullptr, nullptr, &startup, &m_process);
    };
    BOOL started = startGame();
    // Wine now and then fails to start a process at all (ERROR_INTERNAL_ERROR): said, and tried once more.
    if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
        std::printf("    Wine could not start the game (error %lu): trying once more\n", GetLastError());
        std::this_thread::sleep_for(200ms);
        started = startGame();
    }
    // Read before CloseHandle, which could replace the thread's last error.
    const DWORD error = GetLastError();
    // The game has its own copy by now. Were this one left open, the pipe would not break when the
    // game ends.
    if (written)
        CloseHandle(written);
    if (!started)
        checks.fatal("could not start " + toUtf8(options.game) + ", error " + std::to_string(error));
    // The result is ignored: the poll for a visible form with the translated caption decides
    // whether the game came up.
    WaitForInputIdle(m_process.hProcess, 10000);
    waitUntil([&] { return (m_mainWindow = findForm(translatedText(main_window::Design.caption), true)) != nullptr; },
              15s);
    checks.require(m_mainWindow != nullptr, "the main window did not appear");
}

// TerminateProcess returns before the process is gone, so the wait keeps a dying game from
// overlapping the next case.
Game::~Game()
{
    if (running()) {
        TerminateProcess(m_process.hProcess, 99);
        WaitForSingleObject(m_process.hProcess, 5000);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
    if (m_output)
        CloseHandle(m_output);
}

std::string readWaiting(HANDLE pipe)
{
    std::string text;
    DWORD waiting = 0;
    // Peeking first keeps ReadFile from blocking on an empty pipe. The peek fails once the writer
    // has gone and the pipe is drained, which also ends the loop.
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        std::string part(waiting, '\0');
        DWORD read = 0;
        if (!ReadFile(pipe, part.data(), waiting, &read, nullptr))
            break;
        text.append(part, 0, read);
    }
    return text;
}

// Reading empties the pipe, so the text gathers in m_written and each call returns everything
// since the start.
std::string Game::output() const
{
    if (m_output)
        m_written += readWaiting(m_output);
    return withoutCarriageReturns(m_written);
}

HWND Game::findForm(std::string_view caption, bool visibleOnly) const
{
    FormSearch search{toWide(caption), visibleOnly};
    EnumThreadWindows(m_process.dwThreadId, &findFormInThread, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Hidden windows count too, so a found handle does not mean the form is on screen.
HWND Game::findForm2() const
{
    return findForm(translatedText(about_window::Design.caption), false);
}

HWND Game::form2() const
{
    const HWND window = findForm2();
    m_checks.require(window != nullptr, "there is no About window");
    return window;
}

HWND Game::control(HWND form, ControlId id, std::int16_t index) const
{
    const HWND window = GetDlgItem(form, vantrel::win32::controlId(id, index));
    m_checks.require(window != nullptr,
                     "no child window has the id of control " + std::to_string(id) + "(" + std::to_string(index) + ")");
    return window;
}

HWND Game::cell(int index) const
{
    return control(m_mainWindow, main_window::cells, static_cast<std::int16_t>(index));
}

std::string Game::text(HWND window) const
{
    // WM_GETTEXT is sent because GetWindowTextW cannot fetch the text of a control in another
    // process. The 512 characters include the null, so longer text is cut to 511.
    std::wstring text(512, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             MessageTimeoutMs, &copied))
        m_checks.fatal("the game did not answer WM_GETTEXT");
    text.resize(static_cast<std::size_t>(copied));
    return toUtf8(text);
}

std::string Game::board() const
{
    std::string result;
    for (int i = 0; i < 9; ++i) {
        const std::string caption = text(cell(i));
        result += caption.empty() ? "." : caption;
    }
    return result;
}

// Stops at the first cell that differs, so a mixed board gives false for both true and false.
bool Game::cellsEnabled(bool enabled) const
{
    for (int i = 0; i < 9; ++i)
        if ((IsWindowEnabled(cell(i)) != FALSE) != enabled)
            return false;
    return true;
}

// Returns after the button has handled the click, so play() makes its moves strictly in order.
void Game::click(HWND button) const
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, MessageTimeoutMs, &result))
        m_checks.fatal("the game did not answer BM_CLICK");
}

void Game::play(std::initializer_list<int> cells) const
{
    for (const int i : cells)
        click(cell(i));
}

void Game::play(const std::vector<int>& cells) const
{
    for (const int i : cells)
        click(cell(i));
}

void Game::command(HWND form, ControlId menuItem) const
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(form, WM_COMMAND, MAKEWPARAM(vantrel::win32::controlId(menuItem), 0), 0, SMTO_ABORTIFHUNG,
                             MessageTimeoutMs, &result))
        m_checks.fatal("the game did not answer a menu command");
}

// Does not wait for the handler, so the caller must look for the effect itself, for instance with
// waitForExit() after an exit command.
void Game::postCommand(HWND form, ControlId menuItem) const
{
    PostMessageW(form, WM_COMMAND, MAKEWPARAM(vantrel::win32::controlId(menuItem), 0), 0);
}

// Injected keys go to whichever window is in front, so this belongs before keys(). Windows may
// refuse the request; the poll tells.
void Game::bringToFront(HWND window) const
{
    SetForegroundWindow(window);
    m_checks.require(waitUntil([&] { return GetForegroundWindow() == window; }),
                     "the game's window did not come to the front");
}

void Game::keys(const std::vector<INPUT>& inputs) const
{
    // One key at a time, as fingers do: the game reads each before the next.
    for (INPUT input : inputs) {
        m_checks.require(SendInput(1, &input, sizeof input) == 1, "SendInput refused a key");
        std::this_thread::sleep_for(15ms);
    }
}

HWND Game::focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(m_process.dwThreadId, &info))
        return nullptr;
    return info.hwndFocus;
}

// The exit code is read only after the process has ended; nothing is returned if time runs out,
// and the game is left running.
std::optional<DWORD> Game::waitForExit(std::chrono::milliseconds timeout) const
{
    if (WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

bool Game::running() const
{
    return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

std::size_t markCount(const std::string& board)
{
    return static_cast<std::size_t>(std::count_if(board.begin(), board.end(), [](char c) { return c != '.'; }));
}

// The rectangle is mapped as two points. A child at screen (110, 220) in a parent whose client
// area starts at (100, 200) gets left 10, top 20.
RECT rectInParent(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

INPUT keyDown(WORD key)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    return input;
}

INPUT keyUp(WORD key)
{
    INPUT input = keyDown(key);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    return input;
}

// Modifiers are released in reverse order: Ctrl and Shift with N gives Ctrl, Shift, N down, then
// N, Shift, Ctrl up.
std::vector<INPUT> press(std::initializer_list<WORD> modifiers, WORD key)
{
    std::vector<INPUT> inputs;
    for (const WORD modifier : modifiers)
        inputs.push_back(keyDown(modifier));
    inputs.push_back(keyDown(key));
    inputs.push_back(keyUp(key));
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
        inputs.push_back(keyUp(*modifier));
    return inputs;
}

} // namespace vantrel::win32test
