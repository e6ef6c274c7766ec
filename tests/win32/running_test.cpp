// The installer and the uninstaller while the installed game runs, as a
// player meets them: each refuses, silently with status 2, or by asking the
// player to close the game (Retry goes on once it is closed, Cancel ends),
// and leaves the install as it was. installer_test.sh has installed the game
// for the player alone; --game names the installed Vantrel.exe, --installer
// the setup program, and VANTREL_EXPECTED_RUNNING_TEXT the message asking to
// close the game.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/uninstall_entry.h"
#include "ui/windows/main_window_design.h"

#include <shlobj.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel::win32test {

namespace {

std::filesystem::path folderOf(const Options& options)
{
    return std::filesystem::path(options.game).parent_path();
}

std::wstring shortcut()
{
    return shellFolder(CSIDL_PROGRAMS) + L"\\Vantrel.lnk";
}

// What the player has installed: the files with their times, the shortcut
// and the entry in Apps & features.
struct Install {
    std::vector<std::pair<std::wstring, ULONGLONG>> files; // name, last write time; 0 when missing
    bool shortcut = false;
    std::optional<std::wstring> displayVersion;
    std::optional<std::wstring> uninstallString;

    bool operator==(const Install&) const = default;
};

Install currentInstall(const Options& options)
{
    Install install;
    for (const wchar_t* name : {L"Vantrel.exe", L"README.txt", L"Uninstall.exe"}) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ULONGLONG written = 0;
        if (GetFileAttributesExW((folderOf(options) / name).c_str(), GetFileExInfoStandard, &data))
            written = (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32U) | data.ftLastWriteTime.dwLowDateTime;
        install.files.emplace_back(name, written);
    }
    install.shortcut = GetFileAttributesW(shortcut().c_str()) != INVALID_FILE_ATTRIBUTES;
    install.displayVersion = uninstallText(HKEY_CURRENT_USER, L"DisplayVersion");
    install.uninstallString = uninstallText(HKEY_CURRENT_USER, L"UninstallString");
    return install;
}

void checkWhole(Checks& checks, const Install& install, std::string_view when)
{
    for (const auto& [name, written] : install.files)
        checks.check(written != 0, std::string(when) + ": " + toUtf8(name) + " is installed");
    checks.check(install.shortcut, std::string(when) + ": the Start-menu shortcut is there");
    checks.check(install.uninstallString.has_value(), std::string(when) + ": Apps & features lists the game");
}

// A program of the install, started with its command line.
class Program {
public:
    Program(Checks& checks, const std::wstring& program, const std::wstring& arguments)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process))
            checks.fatal("could not start " + toUtf8(commandLine) + ", error " + std::to_string(GetLastError()));
    }
    ~Program()
    {
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 99);
            WaitForSingleObject(m_process.hProcess, 5000);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::optional<DWORD> waitForExit(std::chrono::milliseconds timeout = 60s) const
    {
        if (WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

    // Its top-level windows whose own text or a descendant's passes the test.
    HWND window(const std::function<bool(HWND)>& test) const
    {
        struct Search {
            DWORD process;
            const std::function<bool(HWND)>& test;
            HWND found = nullptr;
        } search{m_process.dwProcessId, test};
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto& found = *reinterpret_cast<Search*>(parameter);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process != found.process || !found.test(window))
                    return TRUE;
                found.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

private:
    PROCESS_INFORMATION m_process{};
};

// A window and all its descendants, in order.
std::vector<HWND> windowAndDescendants(HWND window)
{
    std::vector<HWND> windows{window};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM parameter) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string windowText(HWND window)
{
    std::array<wchar_t, 1024> text{};
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return toUtf8(text.data());
}

bool showsText(HWND window, const std::string& text)
{
    for (const HWND part : windowAndDescendants(window))
        if (windowText(part) == text)
            return true;
    return false;
}

std::string expectedRunningText(Checks& checks)
{
    std::string text = environmentText(L"VANTREL_EXPECTED_RUNNING_TEXT");
    checks.require(!text.empty(), "VANTREL_EXPECTED_RUNNING_TEXT names the message");
    return text;
}

std::wstring uninstaller(const Options& options)
{
    return (folderOf(options) / L"Uninstall.exe").wstring();
}

// The uninstaller run in place (_?=FOLDER), so that its own status is seen:
// run plainly it starts a copy of itself and ends at once.
std::wstring inPlace(const Options& options, std::wstring_view arguments)
{
    return std::wstring(arguments) + L" _?=" + folderOf(options).wstring();
}

void silentInstallRefused(Context& context)
{
    Checks& checks = context.checks;
    // An older version's entry, which a refused install must not overwrite.
    checks.require(RegSetKeyValueW(HKEY_CURRENT_USER, std::wstring(UninstallKey).c_str(), L"DisplayVersion", REG_SZ,
                                   L"1.01", sizeof(L"1.01")) == ERROR_SUCCESS,
                   "the entry's DisplayVersion set to 1.01");
    const Install before = currentInstall(context.options);
    checkWhole(checks, before, "before");
    {
        Game game(context.options, checks);
        const Program setup(checks, context.options.installer, L"/S /CurrentUser");
        const std::optional<DWORD> code = setup.waitForExit();
        checks.require(code.has_value(), "the silent installer ended");
        checks.equal(*code, DWORD{2}, "the silent installer's status while the game runs");
        checks.check(game.running(), "the game still runs");
        checks.check(currentInstall(context.options) == before, "the install is as it was, DisplayVersion 1.01");
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, std::wstring(UninstallKey).c_str(), L"DisplayVersion", REG_SZ, L"1.02",
                    sizeof(L"1.02"));
}

void silentUninstallRefused(Context& context)
{
    Checks& checks = context.checks;
    const Install before = currentInstall(context.options);
    Game game(context.options, checks);
    const Program uninstall(checks, uninstaller(context.options), inPlace(context.options, L"/S"));
    const std::optional<DWORD> code = uninstall.waitForExit();
    checks.require(code.has_value(), "the silent uninstaller ended");
    checks.equal(*code, DWORD{2}, "the silent uninstaller's status while the game runs");
    checks.check(currentInstall(context.options) == before, "the install is as it was");
    checkWhole(checks, currentInstall(context.options), "after");
}

// The message box asking to close the game, once the program shows it (another
// than the one answered before, if any).
HWND askingToClose(Checks& checks, const Program& program, HWND answered = nullptr)
{
    const std::string text = expectedRunningText(checks);
    HWND box = nullptr;
    waitUntil(
        [&] {
            box = program.window([&](HWND window) { return window != answered && showsText(window, text); });
            return box != nullptr;
        },
        20s);
    checks.require(box != nullptr, "a message box says \"" + text + "\"");
    checks.check(GetDlgItem(box, IDRETRY) != nullptr && GetDlgItem(box, IDCANCEL) != nullptr,
                 "the message box offers Retry and Cancel");
    return box;
}

void choose(HWND box, int button)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

// The installer's window once it shows the directory page, and the page's
// "Space required" figure in KB.
std::pair<HWND, std::optional<unsigned long>> directoryPage(const Program& setup)
{
    // NSIS's directory page names the space required in its control 1023.
    constexpr int SpaceRequiredControl = 1023;
    std::string text;
    HWND page = nullptr;
    waitUntil(
        [&] {
            page = setup.window([&](HWND window) {
                for (const HWND part : windowAndDescendants(window))
                    if (GetDlgCtrlID(part) == SpaceRequiredControl && !(text = windowText(part)).empty())
                        return true;
                return false;
            });
            return page != nullptr;
        },
        20s);
    const std::size_t digits = text.find_first_of("0123456789");
    if (digits == std::string::npos || text.find("KB", digits) == std::string::npos)
        return {page, std::nullopt};
    return {page, std::stoul(text.substr(digits))};
}

void installerAsksToClose(Context& context)
{
    Checks& checks = context.checks;
    const Install before = currentInstall(context.options);
    auto game = std::make_unique<Game>(context.options, checks);
    const Program setup(checks, context.options.installer, L"/CurrentUser");
    const HWND first = askingToClose(checks, setup);

    // Retry while the game still runs asks again; once it is closed, the installer goes on.
    choose(first, IDRETRY);
    const HWND second = askingToClose(checks, setup, first);
    game->postCommand(game->mainWindow(), main_window::exitItem);
    checks.require(game->waitForExit().has_value(), "the game ended by Exit");
    game.reset();
    choose(second, IDRETRY);
    const auto [page, space] = directoryPage(setup);
    checks.require(page != nullptr, "the installer shows its directory page after Retry");
    checks.require(space.has_value(), "the directory page names the space required in KB");
    const std::optional<DWORD> estimated = uninstallNumber(HKEY_CURRENT_USER, L"EstimatedSize");
    checks.require(estimated.has_value(), "the entry has an EstimatedSize");
    checks.equal(*space, static_cast<unsigned long>(*estimated),
                 "the directory page's space required against the entry's EstimatedSize");
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    checks.require(setup.waitForExit().has_value(), "the installer ended by Cancel");
    checks.check(currentInstall(context.options) == before, "the install is as it was");
}

void uninstallerAsksToClose(Context& context)
{
    Checks& checks = context.checks;
    const Install before = currentInstall(context.options);
    Game game(context.options, checks);
    const Program uninstall(checks, uninstaller(context.options), inPlace(context.options, L""));
    choose(askingToClose(checks, uninstall), IDCANCEL);
    const std::optional<DWORD> code = uninstall.waitForExit();
    checks.require(code.has_value(), "the uninstaller ended by Cancel");
    checks.equal(*code, DWORD{2}, "the uninstaller's status after Cancel");
    checks.check(game.running(), "the game still runs");
    checks.check(currentInstall(context.options) == before, "the install is as it was");
}

const std::array<TestCase, 4> Cases{{
    {"the silent installer refuses while the game runs", &silentInstallRefused},
    {"the silent uninstaller refuses while the game runs", &silentUninstallRefused},
    {"the installer asks to close the game, and goes on once it is closed", &installerAsksToClose},
    {"the uninstaller asks to close the game, and Cancel changes nothing", &uninstallerAsksToClose},
}};

} // namespace

std::span<const TestCase> runningCases()
{
    return Cases;
}

} // namespace vantrel::win32test
