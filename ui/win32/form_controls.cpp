/*
 * Makes a window's controls and lays them out from their design records. Creation has to come
 * first, since layout sends sizes and fonts to the child windows. Position in the list decides
 * which control is told that another covers it: the later of two overlapping ones counts as the
 * one on top. Layout can run again whenever the cache's dpi has changed.
 */
#include "ui/win32/form_controls.h"

#include "ui/forms/failure.h"
#include "ui/win32/pixels.h"

#include <algorithm>
#include <string>

namespace vantrel::win32 {

void FormControls::create(HWND parent, HINSTANCE instance)
{
    for (const auto& control : m_controls) {
        control->create(parent, instance);
        // The first control without a window ends the loop; those before it stay made and owned by
        // the list.
        if (!control->handle())
            throw Failure("could not make the control " + std::string(control->design().name));
    }
}

void FormControls::layout(GdiCache& gdi)
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const RECT own = pixelRect(m_controls[i]->design(), gdi.dpi());
        std::vector<RECT> covered;
        for (std::size_t later = i + 1; later < m_controls.size(); ++later) {
            const RECT other = pixelRect(m_controls[later]->design(), gdi.dpi());
            RECT shared{};
            if (IntersectRect(&shared, &own, &other)) {
                // Moved into the control's own coordinates: a control from x = 10 overlapped from
                // 30 to 50 records 20 to 40.
                OffsetRect(&shared, -own.left, -own.top);
                covered.push_back(shared);
            }
        }
        m_controls[i]->setCoveredParts(std::move(covered));
    }
    for (const auto& control : m_controls) {
        const ControlDesign& design = control->design();
        const RECT r = pixelRect(design, gdi.dpi());
        SetWindowPos(control->handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // A label's fixed caption is shown whole: in the nearest face in which it fits.
        const bool fixedCaption = design.kind == ControlKind::Label && !design.caption.empty();
        // The width in pixels goes with the caption, so the choice of face is made anew at each
        // dpi.
        const HFONT font =
            fixedCaption ? gdi.font(design.font, toWide(design.caption), r.right - r.left) : gdi.font(design.font);
        // WM_SETFONT hands over a handle the cache still owns, so fonts of an earlier dpi must
        // outlive this loop.
        if (design.kind == ControlKind::CommandButton || design.kind == ControlKind::Label)
            SendMessageW(control->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

Win32Control* FormControls::controlOf(HWND window) const
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [&](const auto& control) { return control->handle() == window; });
    return found == m_controls.end() ? nullptr : found->get();
}

Win32Control* FormControls::controlOf(const ControlDesign& design) const
{
    // Compares addresses, not contents: a copy of a design record finds nothing.
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [&](const auto& control) { return &control->design() == &design; });
    return found == m_controls.end() ? nullptr : found->get();
}

} // namespace vantrel::win32
