/*
 * Wraps each designed control in a child window of a system class and paints the owner-drawn ones.
 * Creation stores the control's address in the window's user data, where the window procedure
 * finds it, so the object must stay at that address while the window lives. Setters change the
 * window or a stored colour and, where the control paints itself, ask for a repaint. The drawing
 * then happens in draw, with brushes and fonts from the window's cache.
 */
#include "ui/win32/win32_controls.h"

#include "ui/forms/button_look.h"
#include "ui/forms/tab_order.h"
#include "ui/win32/accessible.h"
#include "ui/win32/colours.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/pixels.h"

namespace vantrel::win32 {

void Win32Control::create(HWND parent, HINSTANCE instance)
{
    // Placed and sized by the window's layout, which knows the screen's dpi.
    m_window = createSubclassedChild(
        parent, instance, windowClass(), toWide(m_design.caption), style() | (m_design.visible ? WS_VISIBLE : 0U),
        controlId(m_design.id, m_design.index), this, &Win32Control::windowProc, m_classProc);
}

LRESULT CALLBACK Win32Control::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive before the address is stored; those go to the default
    // procedure.
    const auto* control = reinterpret_cast<const Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Zero means that the request was not answered here, and it goes on to the class's own
    // procedure.
    if (message == WM_GETOBJECT && control)
        if (const LRESULT answer = answerGetObject(window, control->m_design, wParam, lParam))
            return answer;
    return CallWindowProcW(control ? control->m_classProc : &DefWindowProcW, window, message, wParam, lParam);
}

// Does nothing for controls the system draws, such as labels; buttons, images and lines have their
// own.
void Win32Control::draw(const PaintContext&) {}

DWORD Win32Button::style() const
{
    return BS_OWNERDRAW | (takesFocus(design()) ? WS_TABSTOP : 0U);
}

void Win32Control::setLook(const ControlLook& look)
{
    m_look = look;
    // The look may be set before the window is made. Without this check, InvalidateRect on a null
    // handle would repaint every window on the screen.
    if (m_window)
        InvalidateRect(m_window, nullptr, TRUE);
}

void Win32Button::setCaption(std::string_view text)
{
    // The window's text is the one place the caption is kept; draw reads it back from there.
    SetWindowTextW(handle(), toWide(text).c_str());
    nameChanged(handle());
    InvalidateRect(handle(), nullptr, FALSE);
}

void Win32Button::setBackColour(Colour colour)
{
    // Shows while the look has no frame; a framed button is filled with the look's face instead.
    m_backColour = colour;
    InvalidateRect(handle(), nullptr, FALSE);
}

void Win32Button::setEnabled(bool enabled)
{
    EnableWindow(handle(), enabled ? TRUE : FALSE);
}

// Paints from the back to the front: face, edge or frame, caption, focus mark. The fill covers the
// whole button, so nothing of the earlier state shows through.
void Win32Button::draw(const PaintContext& paint)
{
    const DRAWITEMSTRUCT& item = paint.item;
    const HDC dc = item.hDC;
    const RECT bounds = item.rcItem;
    const bool down = (item.itemState & ODS_SELECTED) != 0;
    const int dpi = paint.gdi.dpi();
    const ControlLook shown = look();
    const bool framed = shown.frame > 0;

    FillRect(dc, &bounds, paint.gdi.brush(framed ? shown.face : m_backColour));
    if (framed) {
        // High contrast: a frame of the text colour in place of the raised edge.
        const int frame = scaledPixels(shown.frame, dpi);
        const HBRUSH ink = paint.gdi.brush(shown.text);
        // Four filled strips along the sides, which overlap at the corners in the same colour.
        for (const RECT& side : {RECT{bounds.left, bounds.top, bounds.right, bounds.top + frame},
                                 RECT{bounds.left, bounds.bottom - frame, bounds.right, bounds.bottom},
                                 RECT{bounds.left, bounds.top, bounds.left + frame, bounds.bottom},
                                 RECT{bounds.right - frame, bounds.top, bounds.right, bounds.bottom}})
            FillRect(dc, &side, ink);
    } else {
        // Pressed, the edge sinks and the caption moves one pixel down and right.
        RECT edge = bounds;
        DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }

    using namespace button_look;
    const std::wstring caption = windowText(handle());
    const int inset = scaledPixels(captionInset, dpi);
    RECT textRect{bounds.left + inset, bounds.top + inset, bounds.right - inset, bounds.bottom - inset};
    // The text area moves without changing size, so a pressed caption keeps its font.
    if (down)
        OffsetRect(&textRect, pressedShift, pressedShift);
    // A caption too wide for the button is drawn smaller, a clear pixel inside the focus mark on either side.
    const int fitWidth = bounds.right - bounds.left - 2 * scaledPixels(captionFitInset, dpi);
    // The font is chosen by the unshifted width: a button 100 wide with a scaled inset of 6 leaves
    // 88. The DC gets its earlier font back on return, before Windows takes the DC back.
    const SelectedObject font(dc, paint.gdi.font(design().font, caption, fitWidth));
    SetBkMode(dc, TRANSPARENT);
    // DT_VCENTER works only together with DT_SINGLELINE. Without DT_NOPREFIX, an ampersand
    // underlines the letter after it.
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (framed) {
        SetTextColor(dc, toColourRef((item.itemState & ODS_DISABLED) == 0 ? shown.text : shown.disabledText));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, format);
    } else if ((item.itemState & ODS_DISABLED) == 0) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, format);
    } else {
        // The disabled caption looks engraved: a light copy, shifted, goes first and the dark one
        // over it. In the other order the light copy would cover parts of the text.
        RECT shadow = textRect;
        OffsetRect(&shadow, engravingShift, engravingShift);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &shadow, format);
        SetTextColor(dc, toColourRef(engravedText));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, format);
    }

    // Windows sets ODS_NOFOCUSRECT while it hides keyboard cues, so having the focus is not enough
    // for the mark.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        const int focusMargin = scaledPixels(focusInset, dpi);
        RECT focus{bounds.left + focusMargin, bounds.top + focusMargin, bounds.right - focusMargin,
                   bounds.bottom - focusMargin};
        // DrawFocusRect combines its pattern with the pixels by XOR and uses the DC's colours, so
        // the caption's colour must not be left in place.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &focus);
    }
}

DWORD Win32Label::style() const
{
    DWORD alignment = SS_LEFT;
    switch (design().alignment) {
    case Alignment::Left: alignment = SS_LEFT; break;
    case Alignment::Right: alignment = SS_RIGHT; break;
    case Alignment::Centre: alignment = SS_CENTER; break;
    }
    // Ampersands in a label are shown as they are, unlike those in a button's caption.
    return alignment | SS_NOPREFIX;
}

void Win32Label::setCaption(std::string_view text)
{
    SetWindowTextW(handle(), toWide(text).c_str());
}

void Win32Label::setVisible(bool visible)
{
    // SW_SHOWNA shows the label without activating it, so the player's focus stays where it is.
    ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
}

DWORD Win32Image::style() const
{
    return SS_OWNERDRAW;
}

void Win32Image::setVisible(bool visible)
{
    ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Image::draw(const PaintContext& paint)
{
    const HDC dc = paint.item.hDC;
    const RECT bounds = paint.item.rcItem;
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // Shows through an icon's transparent parts, and stands alone if there is no picture.
    FillRect(dc, &bounds, paint.gdi.brush(paint.formBackColour));

    switch (design().picture) {
    case Picture::Smiley:
        // Without DI_DEFAULTSIZE, a size of 0 means the icon's own size, not the system's standard
        // one.
        if (const HICON icon = paint.pictures.smiley)
            DrawIconEx(dc, bounds.left, bounds.top, icon, design().stretch ? width : 0, design().stretch ? height : 0,
                       0, nullptr, DI_NORMAL);
        break;
    case Picture::Photograph:
        // The first paint that gets here also decodes the photograph; later ones reuse the result,
        // even a null one.
        if (const HBITMAP photo = paint.pictures.photograph ? paint.pictures.photograph->bitmap() : nullptr) {
            BITMAP info{};
            // Stretching needs the bitmap's own size, which the design does not give.
            GetObjectW(photo, sizeof info, &info);
            const OwnedMemoryDc source(CreateCompatibleDC(dc));
            const SelectedObject selected(source.get(), photo);
            if (design().stretch) {
                // HALFTONE averages pixels when shrinking, where the default mode would drop rows
                // and columns. Setting it calls for the brush origin to be set again, or the brush
                // pattern may be misaligned.
                SetStretchBltMode(dc, HALFTONE);
                SetBrushOrgEx(dc, 0, 0, nullptr);
                StretchBlt(dc, bounds.left, bounds.top, width, height, source.get(), 0, 0, info.bmWidth, info.bmHeight,
                           SRCCOPY);
            } else {
                // Copied at its own scale from the top left corner; what reaches beyond the
                // control is cut off.
                BitBlt(dc, bounds.left, bounds.top, width, height, source.get(), 0, 0, SRCCOPY);
            }
        }
        break;
    case Picture::None: break;
    }
}

DWORD Win32Line::style() const
{
    return SS_OWNERDRAW;
}

void Win32Line::draw(const PaintContext& paint)
{
    // The window is as large as the line itself, so filling it draws the line, in the text colour
    // of the look.
    FillRect(paint.item.hDC, &paint.item.rcItem, paint.gdi.brush(look().text));
}

} // namespace vantrel::win32
