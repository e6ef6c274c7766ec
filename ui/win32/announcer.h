#pragma once

// Speaks the form library's announcements on Windows: a window's alert, an
// empty child window named by the last announcement, whose system alert event
// tells a screen reader to say it. Each announcement is also a child of the
// alert's accessible object, named by its own sentence, and its alert event
// names that child: a screen reader that reads an event after the next
// announcement was made still reads the sentence of the event.

#include "ui/win32/win32_api.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::win32 {

class Announcer {
public:
    // The announcements a screen reader can still read after they were made.
    static constexpr long Kept = 16;

    Announcer() = default;
    ~Announcer() = default;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // Makes the alert's child window, after the controls so that it stays out of their way.
    void create(HWND parent, HINSTANCE instance);
    void say(std::string_view sentence);

    HWND handle() const { return m_window; }

    // The sentence of the alert event with child `child` of the announcer's
    // window `window`, while it is kept.
    static std::optional<std::wstring> sentence(HWND window, long child);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr; // a child of the form's window, destroyed with it
    WNDPROC m_classProc = nullptr;
    std::array<std::wstring, Kept> m_sentences;
    long m_said = 0;
};

} // namespace vantrel::win32
