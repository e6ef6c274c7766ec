#pragma once

// The Win32 API as the run time uses it, and owners for the handles it makes.

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace vantrel::win32 {

// Frees a handle with the function that the API pairs with its maker.
template <auto destroy>
struct HandleDeleter {
    template <typename Handle>
    void operator()(Handle handle) const
    {
        destroy(handle);
    }
};

template <typename Handle, auto destroy>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, HandleDeleter<destroy>>;

using OwnedFont = Owned<HFONT, &DeleteObject>;
using OwnedBrush = Owned<HBRUSH, &DeleteObject>;
using OwnedBitmap = Owned<HBITMAP, &DeleteObject>;
using OwnedIcon = Owned<HICON, &DestroyIcon>;
using OwnedMemoryDc = Owned<HDC, &DeleteDC>;
using OwnedAccelerators = Owned<HACCEL, &DestroyAcceleratorTable>;
using OwnedMenu = Owned<HMENU, &DestroyMenu>;
using OwnedWindow = Owned<HWND, &DestroyWindow>;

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

// Makes a child window of a system class, with `owner` in its user data, whose
// messages go first to `procedure`; that passes the rest on to `classProcedure`,
// the class's own. Placed and sized later; null if it could not be made.
HWND createSubclassedChild(HWND parent, HINSTANCE instance, const wchar_t* windowClass, const std::wstring& text,
                           DWORD style, int id, void* owner, WNDPROC procedure, WNDPROC& classProcedure);

} // namespace vantrel::win32
