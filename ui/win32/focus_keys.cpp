/*
 * Routes a window's keys and focus as a dialog does: takeKeys offers a message to the accelerators
 * and then to IsDialogMessageW, whose WM_NEXTDLGCTL is for nextControl, while activate remembers
 * the focused control and restores it.
 */
#include "ui/win32/focus_keys.h"

namespace vantrel::win32 {

bool takeKeys(HWND root, HACCEL accelerators, MSG& message)
{
    if (accelerators && TranslateAcceleratorW(root, accelerators, &message))
        return true;
    return IsDialogMessageW(root, &message) != FALSE;
}

void FocusKeeper::activate(HWND window, bool active)
{
    if (!active) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window, focus))
            m_lastFocus = focus;
        return;
    }
    HWND target = m_lastFocus;
    // The remembered control may have been destroyed, disabled or hidden meanwhile; the first Tab
    // stop then takes its place, or failing that the window itself.
    if (!target || !IsWindow(target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(window, nullptr, FALSE);
    SetFocus(target ? target : window);
}

void FocusKeeper::nextControl(HWND window, WPARAM wParam, LPARAM lParam)
{
    // With a nonzero low word wParam is the target's handle; otherwise it is a direction, nonzero
    // for the previous control.
    const bool fromArrowKey = LOWORD(lParam) != 0;
    const HWND target = fromArrowKey ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(window, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (!target || !IsChild(window, target))
        return;
    // The arrow keys walk the whole window; only the controls that Tab stops at take the focus.
    if (fromArrowKey && (GetWindowLongPtrW(target, GWL_STYLE) & WS_TABSTOP) == 0)
        return;
    SetFocus(target);
}

} // namespace vantrel::win32
