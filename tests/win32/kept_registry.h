#pragma once

// The game's kept choices as the tests see them: the values under
// HKEY_CURRENT_USER\Software\Vantrel in the test's own Wine prefix, which
// the driver shares with the game it starts.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrel::win32test {

// One value as the registry holds it: its type and its bytes.
struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// The key removed when a case starts and again when it ends, whatever
// security it was given, so that no case sees what another kept.
class FreshChoices {
public:
    FreshChoices();
    ~FreshChoices();
    FreshChoices(const FreshChoices&) = delete;
    FreshChoices& operator=(const FreshChoices&) = delete;
};

bool choicesKeyExists();
// A value's text when it is a REG_SZ, or nothing.
std::optional<std::string> keptText(const wchar_t* name);
std::optional<RegistryValue> keptValue(const wchar_t* name);
void writeValue(const wchar_t* name, const RegistryValue& value);
RegistryValue textValue(std::wstring_view text);
// Makes the key one that nobody may read or write, or that may be read only.
bool lockChoicesKey(bool readable);

} // namespace vantrel::win32test
