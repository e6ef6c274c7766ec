#pragma once

// The keyboard focus and the keys of a window, as a dialog handles them.

#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

// Gives a message's keys to the window they belong to: its accelerators first,
// then the dialog keys (Tab, the arrows, Space on a button). True when taken.
bool takeKeys(HWND root, HACCEL accelerators, MSG& message);

// Where the focus of one window goes.
class FocusKeeper {
public:
    // Keeps the focus while the window is inactive and gives it back after.
    void activate(HWND window, bool active);
    // WM_NEXTDLGCTL, which IsDialogMessage sends for Tab and the arrow keys.
    void nextControl(HWND window, WPARAM wParam, LPARAM lParam);

private:
    HWND m_lastFocus = nullptr;
};

} // namespace vantrel::win32
