#pragma once

// The game's entry in Apps & features, as the installer writes it, and the
// Start menu's folders, read with the system's own functions.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::win32test {

inline constexpr std::wstring_view UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantrel";

// A text or a number of the entry under ROOT (HKEY_LOCAL_MACHINE for every
// user's install, HKEY_CURRENT_USER for the player's); none when missing.
std::optional<std::wstring> uninstallText(HKEY root, std::wstring_view name);
std::optional<DWORD> uninstallNumber(HKEY root, std::wstring_view name);

// A shell folder, a CSIDL (CSIDL_PROGRAMS); empty when Windows names none.
std::wstring shellFolder(int folder);

} // namespace vantrel::win32test
