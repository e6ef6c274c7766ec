#pragma once

// The real Vantrel.exe in a process of its own, driven from outside as a
// player would: messages to its controls, keys through the system's input.

#include "tests/win32/harness.h"
#include "ui/forms/form_design.h"
#include "ui/win32/win32_api.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::win32test {

using namespace std::chrono_literals;

using win32::toUtf8;
using win32::toWide;

// An environment variable as UTF-8, whatever the code page; empty when unset.
// (Wine decodes the environment in the locale it is given.)
std::string environmentText(const wchar_t* name);

// A Windows program's text lines with their "\r\n" as "\n".
std::string withoutCarriageReturns(std::string text);

// What a pipe holds now, read without waiting for more.
std::string readWaiting(HANDLE pipe);

// Polls until the condition holds or the time is up; true if it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);

// How the game is started: the arguments after its name, and whether what it
// writes to its standard output and error is kept for the test to read.
struct GameStart {
    std::wstring arguments;
    bool keepOutput = false;
};

class Game {
public:
    // Starts the game and waits for its main window.
    Game(const Options& options, Checks& checks, const GameStart& start = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    HWND mainWindow() const { return m_mainWindow; }
    // The About window, or null while there is none (it is made on first use).
    HWND findForm2() const;
    HWND form2() const; // fatal when there is none

    HWND control(HWND form, ControlId id, std::int16_t index = NotInArray) const;
    HWND cell(int index) const;
    std::string text(HWND window) const;
    std::string text(ControlId id) const { return text(control(m_mainWindow, id)); }
    // The board's captions, one character a cell, '.' for an empty one.
    std::string board() const;
    bool cellsEnabled(bool enabled) const; // all nine as said

    void click(HWND button) const;
    void play(std::initializer_list<int> cells) const;
    void play(const std::vector<int>& cells) const;
    void command(HWND form, ControlId menuItem) const;
    void postCommand(HWND form, ControlId menuItem) const;

    // Makes the window the one that gets the keys.
    void bringToFront(HWND window) const;
    // Sends key presses and releases through the system's input, in order.
    void keys(const std::vector<INPUT>& inputs) const;
    HWND focus() const;

    // The exit code, once the process has ended within the time given.
    std::optional<DWORD> waitForExit(std::chrono::milliseconds timeout = 10s) const;
    bool running() const;
    DWORD threadId() const { return m_process.dwThreadId; }
    // What the game has written to its standard output and error so far (when it was started to keep it).
    std::string output() const;

private:
    HWND findForm(std::string_view caption, bool visibleOnly) const;

    Checks& m_checks;
    PROCESS_INFORMATION m_process{};
    HWND m_mainWindow = nullptr;
    HANDLE m_output = nullptr; // the pipe's end the game's output comes out of
    mutable std::string m_written;
};

// How many marks a board of Game::board() holds.
std::size_t markCount(const std::string& board);

// A child window's rectangle in its parent's client area.
RECT rectInParent(HWND child);

INPUT keyDown(WORD key);
INPUT keyUp(WORD key);
// One key pressed with the modifiers held round it: press({VK_CONTROL}, 'N').
std::vector<INPUT> press(std::initializer_list<WORD> modifiers, WORD key);

} // namespace vantrel::win32test
