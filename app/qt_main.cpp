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
    if (const auto status = vantrel::handleCommandLine(argc, argv, std::cout, std::cerr, play)) {
        return *status;
    }
    const std::string_view language =
        vantrel::speakThePlayersLanguage(vantrel::translations::environmentCandidates(std::getenv));
    return vantrel::qt::runApplication(argc, argv, "example.tolmar.Vantrel", language,
                                       [&play](vantrel::qt::QtRuntime& runtime) {
                                           vantrel::MainWindow mainWindow(runtime, play);
                                           return runtime.exec(mainWindow);
                                       });
}
