#include "app/command_line.h"
#include "ui/web/page.h"
#include "ui/web/web_runtime.h"
#include "ui/windows/main_window.h"

#include <exception>
#include <string>
#include <variant>

int main()
{
    // The page goes on after main returns: the run time and the main window
    // live in static storage for as long as the page.
    try {
        const auto play = vantrel::playOptionsOfQuery(vantrel::web::pageQuery());
        if (const auto* refused = std::get_if<std::string>(&play)) {
            vantrel::web::failPage(*refused);
            return 2;
        }
        static vantrel::web::WebRuntime runtime;
        static vantrel::MainWindow mainWindow(runtime, std::get<vantrel::PlayOptions>(play));
        runtime.start(mainWindow.window());
    } catch (const std::exception& error) {
        vantrel::web::failPage(error.what());
        return 1;
    }
    return 0;
}
