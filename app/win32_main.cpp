// Asks the C library for rand_s, Windows' own generator.
#define _CRT_RAND_S // NOLINT(bugprone-reserved-identifier): the C library's own name for the switch
#include <stdlib.h>

#include "app/command_line.h"
#include "app/language.h"
#include "ui/forms/failure_message.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_runtime.h"
#include "ui/windows/main_window.h"

#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// The player's display languages, most preferred first ("de-DE", "en-US").
std::vector<std::string> displayLanguages()
{
    ULONG count = 0;
    ULONG length = 0;
    // The first call only asks for the length needed, the second fills the buffer. If either fails
    // the list is empty.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0)
        return {};
    std::wstring names(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length))
        return {};
    std::vector<std::string> languages;
    // The names come one after another, each ended by a null, with one more null after the last;
    // an empty name therefore ends the loop.
    for (std::size_t start = 0; start < names.size() && names[start] != L'\0';) {
        const std::size_t end = names.find(L'\0', start);
        languages.push_back(vantrel::win32::toUtf8(names.substr(start, end - start)));
        start = end + 1;
    }
    return languages;
}

// A seed for the computer's chances from Windows' generator: std::random_device
// would bring its own copy of the C++ library's strings into the program.
unsigned int chanceSeed()
{
    unsigned int seed = 0;
    if (rand_s(&seed) != 0)
        seed = GetTickCount();
    return seed;
}

// The program's arguments after its own name, in UTF-8.
std::vector<std::string> commandLineArguments()
{
    int count = 0;
    LPWSTR* const words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words && i < count; ++i)
        arguments.push_back(vantrel::win32::toUtf8(words[i]));
    LocalFree(static_cast<HLOCAL>(words));
    return arguments;
}

bool isOpen(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool isConsole(DWORD which)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != FALSE;
}

// Where the program's text goes: to the files, pipes or console it was
// started with, or else to the console of the program that started it, if it
// has one. A GUI program has no console of its own. True when the text goes
// to a console, on which a player sees it.
bool connectConsole()
{
    if (isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE))
        return true;
    const bool outOpen = isOpen(STD_OUTPUT_HANDLE);
    const bool errOpen = isOpen(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    // The C library's streams follow handles it was given at its start only.
    if (!outOpen)
        static_cast<void>(std::freopen("CONOUT$", "w", stdout));
    if (!errOpen)
        static_cast<void>(std::freopen("CONOUT$", "w", stderr));
    return true;
}

void showInABox(std::string text, UINT icon)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    MessageBoxW(nullptr, vantrel::win32::toWide(text).c_str(), L"Vantrel", MB_OK | icon);
}

// Answers --help, --version and a wrong argument as the Qt build does, on the
// standard streams; where the player would see neither, in a message box too.
std::optional<int> answerCommandLine(vantrel::PlayOptions& play, vantrel::AskedChoices& asked)
{
    const std::vector<std::string> words = commandLineArguments();
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    const vantrel::CommandLineAnswer answer = vantrel::answerCommandLine(arguments, vantrel::ToolkitOptions::none);
    const bool console = connectConsole();
    // The lines the game says while it runs go out as they are said, whoever reads them.
    static_cast<void>(std::setvbuf(stderr, nullptr, _IONBF, 0));
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    if (!answer.status) {
        play = answer.play;
        asked = answer.asked;
    } else if (!console && !answer.err.empty()) {
        showInABox(answer.err, MB_ICONERROR);
    } else if (!console && !isOpen(STD_OUTPUT_HANDLE)) {
        showInABox(answer.out, MB_ICONINFORMATION);
    }
    return answer.status;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    try {
        vantrel::speakThePlayersLanguage(displayLanguages());
        vantrel::PlayOptions play;
        vantrel::AskedChoices asked;
        if (const std::optional<int> status = answerCommandLine(play, asked))
            return *status;
        vantrel::win32::Win32Runtime runtime(instance);
        vantrel::MainWindow mainWindow(runtime, play, vantrel::game::seededRandom(chanceSeed()), asked);
        return runtime.exec(mainWindow);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, vantrel::win32::toWide(vantrel::failureSentence(error.what())).c_str(), L"Vantrel",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
