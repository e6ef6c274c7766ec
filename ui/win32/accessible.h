#pragma once

// What a screen reader learns of a control: its name, role and state, from an
// IAccessible that the control's window hands out for WM_GETOBJECT.

#include "ui/forms/form_design.h"
#include "ui/win32/win32_api.h"

#include <oleacc.h>

#include <string>

namespace vantrel::win32 {

// The accessible object of a control's window, with one reference for the
// caller to release; it is called as the form library names the control.
IAccessible* makeAccessible(HWND window, const ControlDesign& design);
// The accessible object of a window's announcer: an alert named by its text.
IAccessible* makeAlertAccessible(HWND window);

// Answers WM_GETOBJECT for a control's window with its accessible object;
// nothing (0) when the request is for another of its objects.
LRESULT answerGetObject(HWND window, const ControlDesign& design, WPARAM wParam, LPARAM lParam);

// Tells screen readers that what a control is called has changed.
void nameChanged(HWND window);

// The thread's COM apartment, through which the accessible objects reach
// screen readers in other processes.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_entered;
};

} // namespace vantrel::win32
