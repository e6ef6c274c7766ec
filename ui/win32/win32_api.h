#pragma once

// The Win32 API as the run time uses it, and owners for the handles it makes.

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace vantrel::win32 {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct AcceleratorDeleter {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};
struct MenuDeleter {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};

template <typename Handle, typename Deleter>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

using OwnedFont = Owned<HFONT, GdiObjectDeleter>;
using OwnedBrush = Owned<HBRUSH, GdiObjectDeleter>;
using OwnedBitmap = Owned<HBITMAP, GdiObjectDeleter>;
using OwnedIcon = Owned<HICON, IconDeleter>;
using OwnedMemoryDc = Owned<HDC, MemoryDcDeleter>;
using OwnedAccelerators = Owned<HACCEL, AcceleratorDeleter>;
using OwnedMenu = Owned<HMENU, MenuDeleter>;
using OwnedWindow = Owned<HWND, WindowDeleter>;

// Selects an object into a device context for as long as it lives.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(m_dc, m_previous); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The designs' text is UTF-8; Windows speaks UTF-16.
std::wstring toWide(std::string_view text);
std::string toUtf8(std::wstring_view text);

// A window's text, as WM_GETTEXT gives it.
std::wstring windowText(HWND window);

} // namespace vantrel::win32
