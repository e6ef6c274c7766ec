#pragma once

// A window's controls as child windows, in the order the form library makes
// them, which is their tab order, laid out at a screen's dpi.

#include "ui/win32/gdi_cache.h"
#include "ui/win32/win32_controls.h"

#include <memory>
#include <vector>

namespace vantrel::win32 {

class FormControls {
public:
    template <typename Control>
    Control& add(const ControlDesign& design)
    {
        auto control = std::make_unique<Control>(design);
        Control& made = *control;
        m_controls.push_back(std::move(control));
        return made;
    }

    // Makes the child windows. Tab and the arrow keys go through them in the
    // order they were made.
    void create(HWND parent, HINSTANCE instance);

    // Places and sizes every control, with its font, at the cache's dpi.
    void layout(GdiCache& gdi);

    // The control on this child window, or of this design record, or null.
    Win32Control* controlOf(HWND window) const;
    Win32Control* controlOf(const ControlDesign& design) const;

private:
    std::vector<std::unique_ptr<Win32Control>> m_controls;
};

} // namespace vantrel::win32
