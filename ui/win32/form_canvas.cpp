/*
 * Keeps the lines a window has printed and a bitmap of its client area with them drawn on it. A
 * line goes into the list first and then into the bitmap, and painting copies from the bitmap, so
 * the window can be repaired without drawing text again. The bitmap is made with the first line
 * that has something to show; until then painting fills with the face colour. A change of dpi or
 * look rebuilds it from the list.
 */
#include "ui/win32/form_canvas.h"

#include "ui/forms/control_geometry.h"
#include "ui/forms/font_faces.h"
#include "ui/win32/colours.h"
#include "ui/win32/pixels.h"

#include <cmath>

namespace vantrel::win32 {

void FormCanvas::print(HWND window, GdiCache& gdi, std::string_view text)
{
    m_printed.push_back(toWide(text));
    // An empty line stays in the list and so keeps its place: after "a" and "", the next line has
    // index 2 and is drawn two pitches down.
    if (m_printed.back().empty())
        return;
    if (!m_backing)
        createBacking(window, gdi);
    // The newest line is enough: earlier ones are in the bitmap already, or were empty if it was
    // made just now.
    drawPrinted(window, gdi, m_printed.size() - 1);
}

void FormCanvas::redraw(HWND window, GdiCache& gdi)
{
    if (!m_backing)
        return;
    createBacking(window, gdi);
    drawPrinted(window, gdi, 0);
}

void FormCanvas::setLook(HWND window, GdiCache& gdi, const ControlLook& look)
{
    m_look = look;
    redraw(window, gdi);
    // Needed for a window without a bitmap, where redraw returns before it invalidates anything.
    InvalidateRect(window, nullptr, TRUE);
}

void FormCanvas::createBacking(HWND window, GdiCache& gdi)
{
    const int width = pixelsOf(m_design.clientWidth, gdi.dpi());
    const int height = pixelsOf(m_design.clientHeight, gdi.dpi());
    // The window's DC gives the bitmap the screen's colours; one made for a fresh memory DC would
    // be monochrome.
    const HDC screen = GetDC(window);
    m_backing.reset(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(window, screen);

    const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    // Declared after the DC, so the bitmap is deselected before the DC is deleted; it can be in
    // just one DC at a time.
    const SelectedObject selected(dc.get(), m_backing.get());
    const RECT all{0, 0, width, height};
    FillRect(dc.get(), &all, gdi.brush(m_look.face));
}

// Draws the printed lines from `first` on into the backing, one under another
// at the line height of the window's font, each in the middle of its line.
void FormCanvas::drawPrinted(HWND window, GdiCache& gdi, std::size_t first)
{
    const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    const SelectedObject bitmap(dc.get(), m_backing.get());
    const int dpi = gdi.dpi();
    const double pitch = linePitch(m_design.font, dpi);
    const int lineHeight = static_cast<int>(std::lround(pitch));
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), toColourRef(m_look.text));
    for (std::size_t i = first; i < m_printed.size(); ++i) {
        const std::wstring& line = m_printed[i];
        const int lineTop = static_cast<int>(std::lround(static_cast<double>(i) * pitch));
        const int room = printRoom(m_design, lineTop, lineHeight, [dpi](int twips) { return pixelsOf(twips, dpi); });
        const SelectedObject font(dc.get(), gdi.font(m_design.font, line, room));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.get(), &metrics);
        // A font 16 pixels high in a line of 20 starts 2 pixels down.
        const int top = lineTop + (lineHeight - metrics.tmHeight) / 2;
        TextOutW(dc.get(), 0, top, line.c_str(), static_cast<int>(line.size()));
    }
    InvalidateRect(window, nullptr, FALSE);
}

void FormCanvas::paint(HWND window, GdiCache& gdi) const
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(window, &ps);
    if (m_backing) {
        const OwnedMemoryDc source(CreateCompatibleDC(dc));
        const SelectedObject selected(source.get(), m_backing.get());
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, source.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    } else {
        FillRect(dc, &ps.rcPaint, gdi.brush(m_look.face));
    }
    EndPaint(window, &ps);
}

} // namespace vantrel::win32
