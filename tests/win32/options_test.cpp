// The command line of the real program: what each option answers or plays,
// the line and exit status of each refusal, and the message box that a
// program without a console shows it in too.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/kept_registry.h"
#include "ui/windows/main_window_design.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel::win32test {

namespace {

using namespace main_window;

// A run of the game that ends before any window of its own: its output, its
// status and the text of the message box it showed, if any, whose OK the
// test pressed.
struct EarlyEnd {
    // Standard output and standard error together, since both are given the same pipe, with the
    // carriage returns taken out.
    std::string output;
    // Empty when the game was still running at the deadline and had to be ended by force, so a
    // comparison with an expected status then fails.
    std::optional<DWORD> status;
    // Empty when no box was seen, which the tests tell apart from a box with some text.
    std::optional<std::string> box;
};

// EnumThreadWindows passes one LPARAM through to its callback; the address of this struct travels
// in it, and findBox leaves its answer here.
struct BoxSearch {
    HWND found = nullptr;
};

// TRUE sends EnumThreadWindows on to the next window and FALSE ends the walk, so the search keeps
// the first visible window of the system's dialog class. When nothing matches, found stays null.
BOOL CALLBACK findBox(HWND window, LPARAM parameter)
{
    // Room for 15 characters and the terminator: a longer class name is cut, and cannot then equal
    // the six characters of "#32770".
    wchar_t name[16]{};
    GetClassNameW(window, name, 16);
    if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    reinterpret_cast<BoxSearch*>(parameter)->found = window;
    return FALSE;
}

// Runs the game without a console, its output into a pipe (or, as a program
// started from the desktop, with nowhere to write), until it ends; a message
// box it shows is read and its OK pressed.
EarlyEnd runToTheEnd(Checks& checks, const Options& options, const std::wstring& arguments, bool withOutput = true)
{
    // The TRUE makes both ends of the pipe inheritable, which the writing end needs to be of use
    // in the game's process.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    checks.require(CreatePipe(&reading, &writing, &inherited, 1 << 16) != FALSE, "a pipe for the game's output");
    // The reading end stays with the test: the game inherits only the end it writes to.
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // With STARTF_USESTDHANDLES set, a null here is what the game gets as its standard handle, so
    // it finds nowhere to write.
    startup.hStdOutput = withOutput ? writing : nullptr;
    startup.hStdError = withOutput ? writing : nullptr;
    // The program's path comes first, as argv[0], and is quoted so that a space in it does not
    // split it. The arguments follow as raw text, so a row that needs quotes brings its own.
    std::wstring commandLine = L"\"" + options.game + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    const auto startGame = [&] {
        // CreateProcessW may write into the command line, hence the modifiable buffer. Handles
        // must be inherited for the standard handles above to work, and DETACHED_PROCESS keeps the
        // game from getting the test's console.
        return CreateProcessW(options.game.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                              nullptr, nullptr, &startup, &process);
    };
    BOOL started = startGame();
    // Wine now and then fails to start a process at all (ERROR_INTERNAL_ERROR): said, and tried once more.
    if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
        std::printf("    Wine could not start the game (error %lu): trying once more\n", GetLastError());
        started = startGame();
    }
    // The game has its own inherited copy by now. While the test held this one too, the pipe could
    // never report that its last writer is gone.
    CloseHandle(writing);
    if (!started) {
        CloseHandle(reading);
        checks.fatal("could not start the game, error " + std::to_string(GetLastError()));
    }
    EarlyEnd end;
    // One limit for the whole run, start-up and message box included; a game that hangs costs the
    // test 15 seconds and no more.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        // Emptied on each pass, so that a long help text cannot fill the pipe and leave the game
        // stuck in a write.
        end.output += readWaiting(reading);
        // The wait is also the pause between two passes: it returns at once when the game ends,
        // and after 20 ms otherwise.
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0)
            break;
        BoxSearch search;
        // Only windows of the game's first thread are looked at, so a box is found only if that
        // thread shows it.
        EnumThreadWindows(process.dwThreadId, &findBox, reinterpret_cast<LPARAM>(&search));
        // The box can still be there on the next pass, before it has handled its OK; having read
        // it once, the loop neither reads it nor presses OK again.
        if (search.found && !end.box) {
            // The call below returns the number of characters it copied, without the terminator,
            // and the string is cut to that. A text beyond 1023 characters would be read only in
            // part.
            std::wstring text(1024, L'\0');
            // A message box's text is its static control's, of id 0xFFFF.
            text.resize(static_cast<std::size_t>(
                GetDlgItemTextW(search.found, 0xFFFF, text.data(), static_cast<int>(text.size()))));
            end.box = toUtf8(text);
            std::wstring title(64, L'\0');
            title.resize(static_cast<std::size_t>(GetWindowTextW(search.found, title.data(), 64)));
            checks.equal(toUtf8(title), "Vantrel", "the message box's title");
            // Posted, not sent, so the test does not wait inside the box's own handling. IDOK with
            // a zero high word is what a click on the OK button reports.
            PostMessageW(search.found, WM_COMMAND, IDOK, 0);
        }
    }
    // One more read after the loop, for what the game wrote between the last read and its end.
    // Dropping the carriage returns lets the tests expect a plain "\n".
    end.output = withoutCarriageReturns(end.output + readWaiting(reading));
    DWORD code = 0;
    // The wait of zero tells a game that ended from one the deadline caught. Only an ended game
    // has a status to keep; the 99 given to a killed one is never stored.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &code))
        end.status = code;
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(reading);
    return end;
}

// One command line the game must refuse: the arguments as typed, the argument the message must
// quote, and the reason it must give.
struct Refusal {
    std::wstring_view arguments;
    std::string_view offending;
    std::string_view why;
};

// The quoted argument is not always the whole line: "-platform offscreen" is refused at its first
// word, and the last row loses its outer quotes when the command line is split. That row also
// carries an accented letter through to both the output and the box.
const std::array<Refusal, 9> Refusals{{
    {L"--bogus", "--bogus", "unknown argument"},
    {L"game.sav", "game.sav", "unknown argument"},
    // Qt's options are the Qt build's own.
    {L"-platform offscreen", "-platform", "unknown argument"},
    {L"-style=Fusion", "-style=Fusion", "unknown argument"},
    {L"--score=yes", "--score=yes", "unknown argument"},
    {L"--computer=genius", "--computer=genius", "not a value the option takes"},
    {L"--computer-plays", "--computer-plays", "option needs a value"},
    {L"--computer-delay-ms=-5", "--computer-delay-ms=-5", "not a value the option takes"},
    {L"\"--computer=f\u00e9e\"", "--computer=f\u00e9e", "not a value the option takes"},
}};

void refusalsEndWithStatusTwo(Context& context)
{
    Checks& checks = context.checks;
    // Lives until the function returns, so it covers all the runs and the check of the registry
    // key after them.
    const FreshChoices fresh;
    for (const Refusal& refusal : Refusals) {
        const std::string what = toUtf8(refusal.arguments);
        const EarlyEnd end = runToTheEnd(checks, context.options, std::wstring(refusal.arguments));
        // For the first row this gives: vantrel: unknown argument: '--bogus' (try 'vantrel
        // --help'). The output must be this line and a newline, the box the line alone.
        const std::string line = "vantrel: " + std::string(refusal.why) + ": '" + std::string(refusal.offending) +
                                 "' (try 'vantrel --help')";
        checks.equal(end.output, line + "\n", what + ": the line on standard error");
        // An empty optional equals no string, so a run without a box fails here too, and the
        // message then says "(none)".
        checks.check(end.box == line,
                     what + ": the same line in a message box, got \"" + end.box.value_or("(none)") + "\"");
        checks.check(end.status == DWORD{2}, what + ": exit status 2");
    }
    checks.check(!choicesKeyExists(), "a refused command line keeps nothing");
}

void helpAndVersion(Context& context)
{
    Checks& checks = context.checks;
    const EarlyEnd version = runToTheEnd(checks, context.options, L"--version");
    checks.equal(version.output, "Vantrel 1.02\n", "--version");
    checks.check(version.status == DWORD{0}, "--version ends with status 0");
    checks.check(!version.box, "--version shows no message box when its output goes somewhere");
    // The last line puts a valid option before --help: the usage must still be printed and the
    // program must still end.
    for (const std::wstring_view help : {L"--help", L"-h", L"--score --help"}) {
        const std::string what = toUtf8(help);
        const EarlyEnd end = runToTheEnd(checks, context.options, std::wstring(help));
        // Only the first line is compared whole; the rest of the usage may be reworded as long as
        // it names the options below.
        checks.check(end.output.starts_with("Usage: vantrel [OPTION]...\n"), what + ": the usage");
        for (const std::string_view option :
             {"--computer[=easy|fair|perfect]", "--computer-plays=X|O", "--score", "--alternate", "--version"})
            checks.check(end.output.find(option) != std::string::npos, what + ": names " + std::string(option));
        checks.check(end.output.find("Qt") == std::string::npos, what + ": names no Qt option");
        checks.check(end.status == DWORD{0}, what + ": exit status 0");
        checks.check(!end.box, what + ": no message box");
    }
}

void nowhereToWrite(Context& context)
{
    Checks& checks = context.checks;
    // The false leaves both standard handles null, the one difference from the run in
    // helpAndVersion, where the same option must show no box.
    const EarlyEnd version = runToTheEnd(checks, context.options, L"--version", false);
    checks.check(version.box == "Vantrel 1.02",
                 "--version in a message box, got \"" + version.box.value_or("(none)") + "\"");
    checks.check(version.status == DWORD{0}, "--version ends with status 0 once the box is closed");
    const EarlyEnd help = runToTheEnd(checks, context.options, L"--help", false);
    // The test for a box comes first, because the two that follow look inside it.
    checks.check(help.box && help.box->starts_with("Usage: vantrel [OPTION]...\n") &&
                     help.box->find("--computer-plays=X|O") != std::string::npos,
                 "--help in a message box, got \"" + help.box.value_or("(none)") + "\"");
    checks.check(help.status == DWORD{0}, "--help ends with status 0 once the box is closed");
    const EarlyEnd wrong = runToTheEnd(checks, context.options, L"--bogus", false);
    checks.check(wrong.box == "vantrel: unknown argument: '--bogus' (try 'vantrel --help')",
                 "a refusal in a message box, got \"" + wrong.box.value_or("(none)") + "\"");
    checks.check(wrong.status == DWORD{2}, "a refusal ends with status 2 once the box is closed");
}

struct Played {
    std::wstring_view arguments;
    std::string_view name;
    // Plain function pointers, which the lambdas of the table convert to because they capture
    // nothing; all they need comes in as arguments.
    void (*judge)(Checks&, const Game&, const std::string&);
};

const std::array<Played, 6> Plays{{
    {L"", "no option",
     [](Checks& checks, const Game& game, const std::string& what) {
         // X takes the centre and O the first corner. Both marks come from clicks, which shows
         // that no computer answers when no option asks for one.
         game.play({4, 0});
         checks.equal(game.board(), "O...X....", what + ": two people");
         checks.check(IsWindowVisible(game.control(game.mainWindow(), scoreLabel)) == FALSE, what + ": no score");
     }},
    {L"--computer=perfect --computer-delay-ms=0", "--computer=perfect",
     [](Checks& checks, const Game& game, const std::string& what) {
         game.play({0});
         // The perfect computer answers a corner with the centre.
         checks.check(waitUntil([&] { return game.board() == "X...O...."; }), what + ": board " + game.board());
     }},
    {L"--computer", "--computer",
     [](Checks& checks, const Game& game, const std::string& what) {
         // Just the number of marks is checked, one for the click and one for the answer, so the
         // test does not depend on which cell the computer chooses.
         game.play({4});
         checks.check(waitUntil([&] { return markCount(game.board()) == 2; }), what + ": the computer answers");
     }},
    {L"--computer-plays=X", "--computer-plays=X",
     [](Checks& checks, const Game& game, const std::string& what) {
         // No click is made: the computer has to open the game by itself. Waiting for the turn as
         // well as the mark makes sure the move is finished.
         checks.check(waitUntil([&] { return markCount(game.board()) == 1 && game.text(turnLabel) == "Player-2"; }),
                      what + ": the computer plays X first");
     }},
    {L"--score", "--score",
     [](Checks& checks, const Game& game, const std::string& what) {
         checks.check(IsWindowVisible(game.control(game.mainWindow(), scoreLabel)) != FALSE, what + ": shown");
         checks.equal(game.text(scoreLabel), "Player-1 0, Player-2 0, draws 0", what + ": the score");
     }},
    {L"--alternate", "--alternate",
     [](Checks& checks, const Game& game, const std::string& what) {
         // X takes 0, 1 and 2 and wins while O holds 3 and 4, so the first game is really over
         // before the second is asked for.
         game.play({0, 3, 1, 4, 2});
         game.click(game.control(game.mainWindow(), newGameButton));
         checks.equal(game.text(turnLabel), "Player-2", what + ": Player-2 starts the second game");
     }},
}};

void eachOptionPlays(Context& context)
{
    Checks& checks = context.checks;
    const FreshChoices fresh;
    for (const Played& played : Plays) {
        const std::string what(played.name);
        // A new process for each row, since options are read from the command line. It is gone at
        // the end of the pass, before the next row starts.
        Game game(context.options, checks, {std::wstring(played.arguments), true});
        played.judge(checks, game, what);
        checks.equal(game.output(), "", what + ": nothing said");
    }
    checks.check(!choicesKeyExists(), "the options keep nothing");
}

const std::array<TestCase, 4> Cases{{
    {"refused command lines end with status 2", &refusalsEndWithStatusTwo},
    {"--help and --version", &helpAndVersion},
    {"with nowhere to write, a message box says it", &nowhereToWrite},
    {"each option plays as it says", &eachOptionPlays},
}};

} // namespace

std::span<const TestCase> optionCases()
{
    return Cases;
}

} // namespace vantrel::win32test
