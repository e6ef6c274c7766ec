#include "app/command_line.h"
#include "ui/main_window.h"
#include "ui/qt/application.h"
#include "ui/qt/qt_runtime.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto status = vantrel::handleCommandLine(argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    return vantrel::qt::runApplication(argc, argv, "example.tolmar.Vantrel", [](vantrel::qt::QtRuntime& runtime) {
        vantrel::Form1 form1(runtime);
        return runtime.exec(form1);
    });
}
