/*
 * Reads single registry values from the 64-bit view, and shell folder paths, into fixed buffers on
 * the stack; when the system call fails, the caller gets an empty optional or an empty string
 * instead of an error code.
 */
#include "tests/win32/uninstall_entry.h"

#include <shlobj.h>

#include <array>

namespace vantrel::win32test {

std::optional<std::wstring> uninstallText(HKEY root, std::wstring_view name)
{
    std::array<wchar_t, 1024> value{};
    // In bytes, not characters; a text too long for the buffer fails the call and so reads as
    // missing.
    DWORD size = sizeof(value);
    if (RegGetValueW(root, std::wstring(UninstallKey).c_str(), std::wstring(name).c_str(),
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value.data());
}

std::optional<DWORD> uninstallNumber(HKEY root, std::wstring_view name)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(root, std::wstring(UninstallKey).c_str(), std::wstring(name).c_str(),
                     RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::wstring shellFolder(int folder)
{
    std::array<wchar_t, MAX_PATH> path{};
    if (FAILED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path.data())))
        return {};
    return path.data();
}

} // namespace vantrel::win32test
