// The game as Vantrel-VERSION-setup.exe left it, read with the system's own
// functions: the Start-menu shortcuts, the entry in Apps & features, and the
// installed program, which starts and plays. The installer runs before, from
// installer_test.sh; --game names the installed Vantrel.exe, and
// VANTREL_EXPECTED_DESCRIPTION the shortcuts' description in the player's language,
// VANTREL_EXPECTED_COMPUTER_SHORTCUT and VANTREL_EXPECTED_PERFECT_COMPUTER_SHORTCUT
// the names of the shortcuts that start a game against the computer.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/uninstall_entry.h"
#include "ui/windows/main_window_design.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vantrel::win32test {

namespace {

// Where one kind of installation leaves its traces. The checks below take these places from here
// and are otherwise the same for both kinds.
struct InstallKind {
    std::string_view name;
    HKEY root; // where Apps & features finds the entry
    int menu;  // the Start menu's Programs folder, a CSIDL
};

// Turns a missing value into visible text, so a comparison records it as a difference and the
// remaining values are still checked.
std::string show(const std::optional<std::wstring>& text)
{
    return text ? toUtf8(*text) : std::string("(none)");
}

// Compares the spelling without regard to case, as Windows file names do. Two different spellings
// of one file, such as a short and a long name, count as different.
bool samePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The program's own CompanyName, which the entry's publisher must be.
std::wstring companyName(const std::wstring& program)
{
    DWORD ignored = 0;
    // The size is 0 when the program has no version record. The vector is then empty, and the
    // function returns an empty string.
    std::vector<std::uint8_t> record(GetFileVersionInfoSizeW(program.c_str(), &ignored));
    if (record.empty() || !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(record.size()), record.data()))
        return {};
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), L"\\StringFileInfo\\040904B0\\CompanyName", &value, &length))
        return {};
    // The value points into record, so the text is copied into the returned string before record
    // goes away.
    return static_cast<const wchar_t*>(value);
}

// A shortcut of the Start menu: its name in the player's language (from the
// environment variable given, or the game's own), and the arguments it starts
// the game with.
struct ShortcutDesign {
    const wchar_t* nameVariable;
    std::wstring_view arguments;
};

const std::array<ShortcutDesign, 3> Shortcuts{{
    {nullptr, L""},
    {L"VANTREL_EXPECTED_COMPUTER_SHORTCUT", L"--computer"},
    {L"VANTREL_EXPECTED_PERFECT_COMPUTER_SHORTCUT", L"--computer=perfect"},
}};

void shortcutStarts(Checks& checks, const InstallKind& kind, const std::wstring& game, const ShortcutDesign& design)
{
    const std::string name = design.nameVariable ? environmentText(design.nameVariable) : "Vantrel";
    checks.require(!name.empty(), toUtf8(design.nameVariable ? design.nameVariable : L"") + " names the shortcut");
    const std::wstring shortcut = shellFolder(kind.menu) + L"\\" + toWide(name) + L".lnk";
    checks.require(GetFileAttributesW(shortcut.c_str()) != INVALID_FILE_ATTRIBUTES,
                   "the Start menu holds " + toUtf8(shortcut));
    IShellLinkW* link = nullptr;
    checks.require(SUCCEEDED(CoCreateInstance(__uuidof(ShellLink), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))),
                   "a shell link object");
    IPersistFile* file = nullptr;
    const bool loaded =
        SUCCEEDED(link->QueryInterface(IID_PPV_ARGS(&file))) && SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ));
    if (loaded) {
        std::array<wchar_t, MAX_PATH> target{};
        std::array<wchar_t, MAX_PATH> arguments{};
        std::array<wchar_t, MAX_PATH> icon{};
        std::array<wchar_t, INFOTIPSIZE> description{};
        int iconIndex = -1;
        link->GetPath(target.data(), static_cast<int>(target.size()), nullptr, SLGP_RAWPATH);
        link->GetArguments(arguments.data(), static_cast<int>(arguments.size()));
        link->GetIconLocation(icon.data(), static_cast<int>(icon.size()), &iconIndex);
        link->GetDescription(description.data(), static_cast<int>(description.size()));
        checks.check(samePath(target.data(), game),
                     name + " starts " + toUtf8(target.data()) + ", expected " + toUtf8(game));
        checks.equal(toUtf8(arguments.data()), toUtf8(design.arguments), name + ": the shortcut's arguments");
        checks.check(samePath(icon.data(), game), name + ": the shortcut's icon comes from " + toUtf8(icon.data()));
        checks.equal(iconIndex, 0, name + ": the shortcut's icon is the program's first, the smiley");
        const std::string expected = environmentText(L"VANTREL_EXPECTED_DESCRIPTION");
        checks.require(!expected.empty(), "VANTREL_EXPECTED_DESCRIPTION names the shortcut's description");
        checks.equal(toUtf8(description.data()), expected, name + ": the shortcut's description");
    } else {
        checks.check(false, "the shortcut " + toUtf8(shortcut) + " can be read");
    }
    if (file)
        file->Release();
    link->Release();
}

// The game's own shortcut, and one for each way to start it that the desktop entry offers as an action.
void shortcutsStartTheGame(Checks& checks, const InstallKind& kind, const std::wstring& game)
{
    for (const ShortcutDesign& design : Shortcuts)
        shortcutStarts(checks, kind, game, design);
}

void entryInAppsAndFeatures(Checks& checks, const InstallKind& kind, const std::wstring& game)
{
    const std::filesystem::path folder = std::filesystem::path(game).parent_path();
    const std::wstring uninstaller = (folder / L"Uninstall.exe").wstring();
    // The title names the version: "Vantrel", spaces, "Version 1.02".
    const std::string_view caption = main_window::Design.caption;
    const std::string version(caption.substr(caption.rfind(' ') + 1));

    checks.equal(show(uninstallText(kind.root, L"DisplayName")), "Vantrel", "DisplayName");
    checks.equal(show(uninstallText(kind.root, L"DisplayVersion")), version, "DisplayVersion");
    checks.equal(show(uninstallText(kind.root, L"Publisher")), toUtf8(companyName(game)),
                 "Publisher, the program's CompanyName");
    checks.equal(show(uninstallText(kind.root, L"DisplayIcon")), toUtf8(game) + ",0", "DisplayIcon");
    checks.equal(show(uninstallText(kind.root, L"UninstallString")), "\"" + toUtf8(uninstaller) + "\"",
                 "UninstallString");
    checks.equal(show(uninstallText(kind.root, L"QuietUninstallString")), "\"" + toUtf8(uninstaller) + "\" /S",
                 "QuietUninstallString");
    checks.check(GetFileAttributesW(uninstaller.c_str()) != INVALID_FILE_ATTRIBUTES, "the uninstaller is there");

    // The directory page's "Space required" too: each file's size in whole KB, rounded up.
    std::uintmax_t kilobytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kilobytes += (entry.file_size() + 1023) / 1024;
    const std::optional<DWORD> size = uninstallNumber(kind.root, L"EstimatedSize");
    checks.require(size.has_value(), "EstimatedSize is a number");
    checks.equal(std::uintmax_t{*size}, kilobytes, "EstimatedSize in KB, the folder's files' sizes");
}

void theInstalledGamePlays(Checks& checks, const Options& options)
{
    Game game(options, checks);
    // X takes 0, 1 and 2 while O takes 3 and 4, so the fifth move wins.
    game.play({0, 3, 1, 4, 2});
    checks.equal(game.text(main_window::resultLabel), "Player-1 Winner!",
                 "the installed game's result after X's top row");
    game.postCommand(game.mainWindow(), main_window::exitItem);
    const std::optional<DWORD> code = game.waitForExit();
    checks.check(code.has_value() && *code == 0, "the installed game ends with exit code 0");
}

void installed(Context& context, const InstallKind& kind)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    shortcutsStartTheGame(context.checks, kind, context.options.game);
    entryInAppsAndFeatures(context.checks, kind, context.options.game);
    theInstalledGamePlays(context.checks, context.options);
    if (SUCCEEDED(com))
        CoUninitialize();
}

// The shortcuts alone, for an install in each of the player's languages.
void shortcutInThePlayersLanguage(Context& context)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    shortcutsStartTheGame(context.checks, {"the player", HKEY_CURRENT_USER, CSIDL_PROGRAMS}, context.options.game);
    if (SUCCEEDED(com))
        CoUninitialize();
}

const std::array<TestCase, 3> Cases{{
    {"installed for every user",
     [](Context& context) {
         installed(context, {"every user", HKEY_LOCAL_MACHINE, CSIDL_COMMON_PROGRAMS});
     }},
    {"installed for the player alone",
     [](Context& context) {
         installed(context, {"the player", HKEY_CURRENT_USER, CSIDL_PROGRAMS});
     }},
    {"the player's shortcut", &shortcutInThePlayersLanguage},
}};

} // namespace

std::span<const TestCase> installedCases()
{
    return Cases;
}

} // namespace vantrel::win32test
