#pragma once

#include "ui/form_runtime.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_controls.h"

#include <string>
#include <utility>
#include <vector>

namespace vantrel::win32 {

class Win32Runtime;

// One window built from its design: a top-level window of the form class with
// its menu, its accelerators and a child window for every control.
class Win32Form final : public FormWindow {
public:
    Win32Form(const FormDesign& design, FormEvents& events, Win32Runtime& runtime);
    ~Win32Form();
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    void setVisible(bool visible) override;
    void print(std::string_view text) override;
    CommandButton& button(ControlId id, std::int16_t index) override;
    Label& label(ControlId id) override;
    Image& image(ControlId id) override;

    const FormDesign& design() const { return m_design; }
    FormEvents& events() const { return m_events; }
    HWND handle() const { return m_window.get(); }
    HACCEL accelerators() const { return m_accelerators.get(); }
    int dpi() const { return m_dpi; }

    // What the controls paint with, made once and kept.
    HBRUSH brushOf(Colour colour);
    HFONT fontOf(const FontDesign& font);
    HICON smiley() const;
    HBITMAP photograph() const;

    // The window procedure of the form class.
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    OwnedMenu buildMenu();
    void createControls();
    void layout(int dpi);
    void resizeWindow(int dpi, const POINT* topLeft);
    void centreOnScreen();
    void loadIcons(int dpi);
    void paint();
    void createBacking();
    void drawPrinted(std::size_t first);
    void moveFocus(HWND target, bool fromArrowKey);
    void command(int id, int code, HWND from);
    void activate(bool active);
    Win32Control* controlOf(HWND window) const;
    Win32Control& control(ControlId id, std::int16_t index) const;

    const FormDesign& m_design;
    FormEvents& m_events;
    Win32Runtime& m_runtime;
    int m_dpi;
    OwnedWindow m_window;
    OwnedAccelerators m_accelerators;
    std::vector<std::unique_ptr<Win32Control>> m_controls; // at their records' places in the design
    std::vector<std::pair<Colour, OwnedBrush>> m_brushes;
    std::vector<std::pair<FontDesign, OwnedFont>> m_fonts; // at m_dpi
    OwnedIcon m_bigIcon;
    OwnedIcon m_smallIcon;
    // What the window printed, and the picture of its client area that holds it.
    std::vector<std::wstring> m_printed;
    OwnedBitmap m_backing;
    HWND m_lastFocus = nullptr;
    bool m_shownBefore = false;
};

} // namespace vantrel::win32
