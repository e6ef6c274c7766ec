#pragma once

// What a window printed on its client area, and the picture of the client
// area that holds it, so that it is still there after the window was covered.

#include "ui/forms/contrast.h"
#include "ui/forms/form_design.h"
#include "ui/win32/gdi_cache.h"
#include "ui/win32/win32_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::win32 {

class FormCanvas {
public:
    explicit FormCanvas(const FormDesign& design) : m_design(design), m_look{design.backColour, design.foreColour} {}

    void print(HWND window, GdiCache& gdi, std::string_view text);
    // Draws everything printed again, at the cache's new dpi.
    void redraw(HWND window, GdiCache& gdi);
    // WM_PAINT of the window.
    void paint(HWND window, GdiCache& gdi) const;
    // The client area and what is printed on it in the window's look, drawn again.
    void setLook(HWND window, GdiCache& gdi, const ControlLook& look);
    Colour face() const { return m_look.face; }

private:
    void createBacking(HWND window, GdiCache& gdi);
    void drawPrinted(HWND window, GdiCache& gdi, std::size_t first);

    const FormDesign& m_design;
    ControlLook m_look;
    std::vector<std::wstring> m_printed;
    OwnedBitmap m_backing;
};

} // namespace vantrel::win32
