/*
 * Converts text between UTF-8 and UTF-16, reads window texts and makes child windows with a
 * replaced procedure. Both converters call the API twice, first for the length and then to fill a
 * string of exactly that size.
 */
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

std::wstring toWide(std::string_view text)
{
    // The API treats a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // The buffer has one place more for the terminator, which the returned count leaves out;
    // resizing cuts it off.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HWND createSubclassedChild(HWND parent, HINSTANCE instance, const wchar_t* windowClass, const std::wstring& text,
                           DWORD style, int id, void* owner, WNDPROC procedure, WNDPROC& classProcedure)
{
    const HWND window = CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | style, 0, 0, 0, 0, parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!window)
        return nullptr;
    // The owner goes in before the procedure is replaced, so the new procedure finds it from its
    // first message on. Messages sent during creation reach the class's own procedure alone.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    classProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    return window;
}

} // namespace vantrel::win32
