// Asks the C library for rand_s, Windows' own generator.
#define _CRT_RAND_S // NOLINT(bugprone-reserved-identifier): the C library's own name for the switch
#include <stdlib.h>

#include "app/language.h"
#include "ui/forms/failure_message.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_runtime.h"
#include "ui/windows/main_window.h"

#include <exception>
#include <string>
#include <vector>

namespace {

// The player's display languages, most preferred first ("de-DE", "en-US").
std::vector<std::string> displayLanguages()
{
    ULONG count = 0;
    ULONG length = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0)
        return {};
    std::wstring names(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length))
        return {};
    std::vector<std::string> languages;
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

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    try {
        vantrel::speakThePlayersLanguage(displayLanguages());
        vantrel::win32::Win32Runtime runtime(instance);
        vantrel::MainWindow mainWindow(runtime, {}, vantrel::game::seededRandom(chanceSeed()));
        return runtime.exec(mainWindow);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, vantrel::win32::toWide(vantrel::failureSentence(error.what())).c_str(), L"Vantrel",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
