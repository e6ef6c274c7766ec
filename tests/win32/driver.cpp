// Drives the real Vantrel.exe from outside, under Wine or on Windows:
//   vantrel_win32_driver SUITE --game Vantrel.exe [--icon smiley.ico]
//       [--photo grimace.bmp] [--dpi N] [--grab PROGRAM --scratch HOST-FOLDER] [--installer SETUP.exe]
//       [--only NAME]
// SUITE is play, window, about, exit, resources, screen, accessible, installed, running, translated,
// choices, options or menu.

#include "tests/win32/game.h"
#include "tests/win32/harness.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace vantrel::win32test;

int main(int argc, char* argv[])
{
    // The driver measures the game's windows in real pixels.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    const std::map<std::string, std::span<const TestCase> (*)()> suites{
        {"play", &playCases},
        {"window", &windowCases},
        {"about", &aboutCases},
        {"exit", &exitCases},
        {"resources", &resourceCases},
        {"screen", &screenCases},
        {"accessible", &accessibleCases},
        {"installed", &installedCases},
        {"running", &runningCases},
        {"translated", &translatedCases},
        {"choices", &choiceCases},
        {"options", &optionCases},
        {"menu", &menuCases},
    };
    if (argc < 2 || !suites.contains(argv[1])) {
        std::fprintf(stderr,
                     "usage: %s play|window|about|exit|resources|screen|accessible|installed|running|translated|"
                     "choices|options|menu --game Vantrel.exe [options]\n",
                     argv[0]);
        return 2;
    }
    Options options;
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--game")
            options.game = toWide(value);
        else if (name == "--icon")
            options.icon = toWide(value);
        else if (name == "--photo")
            options.photo = toWide(value);
        else if (name == "--grab")
            options.grab = toWide(value);
        else if (name == "--installer")
            options.installer = toWide(value);
        else if (name == "--scratch")
            options.scratch = value;
        else if (name == "--dpi")
            options.dpi = std::atoi(value.c_str());
        else if (name == "--only")
            only = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (options.game.empty()) {
        std::fprintf(stderr, "--game is required\n");
        return 2;
    }
    return runCases(suites.at(argv[1])(), options, only) == 0 ? 0 : 1;
}
