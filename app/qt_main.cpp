/*
 * Settles the command line before starting Qt, then picks the language and runs the main window
 * with the parsed options.
 */
#include "app/command_line.h"
#include "app/language.h"
#include "po/language.h"
#include "ui/qt/application.h"
#include "ui/qt/qt_runtime.h"
#include "ui/windows/main_window.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[])
{
    vantrel::PlayOptions play;
    vantrel::AskedChoices asked;
    // Tests presence, not value: --help gives status 0 and still ends the program here.
    if (const auto status = vantrel::handleCommandLine(argc, argv, std::cout, std::cerr, play, asked)) {
        return *status;
    }
    const std::string_view language =
        vantrel::speakThePlayersLanguage(vantrel::translations::environmentCandidates(std::getenv));
    return vantrel::qt::runApplication(
        argc, argv, "example.tolmar.Vantrel", language, [&play, &asked](vantrel::qt::QtRuntime& runtime) {
            // Local to the callback, so the window lives until exec returns.
            vantrel::MainWindow mainWindow(runtime, play, vantrel::game::machineRandom(), asked);
            return runtime.exec(mainWindow);
        });
}
