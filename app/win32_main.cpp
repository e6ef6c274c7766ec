#include "ui/windows/main_window.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_runtime.h"

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    try {
        vantrel::win32::Win32Runtime runtime(instance);
        vantrel::MainWindow mainWindow(runtime);
        return runtime.exec(mainWindow);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, vantrel::win32::toWide(error.what()).c_str(), L"Vantrel", MB_OK | MB_ICONERROR);
        return 1;
    }
}
