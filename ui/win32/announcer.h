#pragma once

// Speaks the form library's announcements on Windows: a window's alert, an
// empty child window named by the last announcement, whose system alert event
// tells a screen reader to say it.

#include "ui/win32/win32_api.h"

#include <string_view>

namespace vantrel::win32 {

class Announcer {
public:
    Announcer() = default;
    ~Announcer() = default;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // Makes the alert's child window, after the controls so that it stays out of their way.
    void create(HWND parent, HINSTANCE instance);
    void say(std::string_view sentence);

    HWND handle() const { return m_window; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr; // a child of the form's window, destroyed with it
    WNDPROC m_classProc = nullptr;
};

} // namespace vantrel::win32
