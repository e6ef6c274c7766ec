#include "ui/windows/main_window.h"
#include "ui/web/page.h"
#include "ui/web/web_runtime.h"

#include <exception>

int main()
{
    // The page goes on after main returns: the run time and the main window
    // live in static storage for as long as the page.
    try {
        static vantrel::web::WebRuntime runtime;
        static vantrel::MainWindow mainWindow(runtime);
        runtime.start(mainWindow.window());
    } catch (const std::exception& error) {
        vantrel::web::failPage(error.what());
        return 1;
    }
    return 0;
}
