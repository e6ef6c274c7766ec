/*
 * Declares the window that stands behind a FormWindow: the base class calls the private overrides
 * to show its state, and the system calls windowProc to report what the player does. The form is
 * its own ControlMaker while it is being constructed, and afterwards its helpers for controls,
 * canvas, focus and announcements work on the one window it owns.
 */
#pragma once

#include "ui/forms/form_window.h"
#include "ui/win32/announcer.h"
#include "ui/win32/focus_keys.h"
#include "ui/win32/form_canvas.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/form_host.h"
#include "ui/win32/gdi_cache.h"
#include "ui/win32/win32_api.h"

#include <chrono>
#include <optional>

namespace vantrel::win32 {

// One window built from its design: a top-level window of the form class with
// its menu, its accelerators and a child window for every control.
class Win32Form final : public FormWindow, private ControlMaker {
public:
    Win32Form(const FormDesign& design, FormEvents& events, FormHost& host);
    ~Win32Form();
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;
    // The window stores this object's address in its user data, so the form must stay where it was
    // constructed.
    Win32Form(Win32Form&&) = delete;
    Win32Form& operator=(Win32Form&&) = delete;

    void print(std::string_view text) override;
    void setCaption(std::string_view caption) override;

    // Set from WM_NCCREATE onwards, so it is usable before the constructor has finished.
    HWND handle() const { return m_window.get(); }
    // Null when the design binds no keys. The message loop in Win32Runtime::exec reads it for each
    // message that belongs to this form.
    HACCEL accelerators() const { return m_accelerators.get(); }

    // The window procedure of the form class.
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void showWindow(bool visible) override;
    bool windowShown() const override;
    void speak(std::string_view sentence) override;
    ScreenRect workArea() const override;
    ScreenRect clientRect() override;
    FrameMargins frameMargins() override;
    void moveClientTo(ScreenPoint place) override;
    // The record is a position in design().controls, not a control id.
    bool hasFocus(std::size_t record) const override;
    void setFocus(std::optional<std::size_t> record) override;
    void showLook(std::size_t record, const ControlLook& look) override;
    void showWindowLook(const ControlLook& look) override;
    void showMenuItem(const MenuDesign& item, const MenuItemState& state) override;
    // Whether the player asked the system for high contrast.
    void followContrastSetting();
    CommandButton& makeButton(const ControlDesign& design) override;
    Label& makeLabel(const ControlDesign& design) override;
    Image& makeImage(const ControlDesign& design) override;
    void makeLine(const ControlDesign& design) override;

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    OwnedMenu buildMenu();
    void bindKeys();
    void layout(int dpi);
    // Expects the resolution that layout has applied; topLeft is in screen coordinates.
    void resizeWindow(int dpi, const POINT* topLeft);
    void loadIcons(int dpi);
    void command(int id, int code, HWND from);

    // Not owned: the host has to outlive the form.
    FormHost& m_host;
    GdiCache m_gdi;
    // The destructor resets it explicitly, ahead of the members below.
    OwnedWindow m_window;
    OwnedAccelerators m_accelerators;
    FormControls m_controls;
    FormCanvas m_canvas;
    Announcer m_announcer;
    FocusKeeper m_focus;
    // Kept for as long as the window shows them, since the window only borrows its icons.
    OwnedIcon m_bigIcon;
    OwnedIcon m_smallIcon;
};

} // namespace vantrel::win32
