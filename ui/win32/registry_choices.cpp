/*
 * Reads the stored choices from the registry in one pass and writes them one at a time. Reading
 * measures the key, sizes its buffers by that and then lists the values. A missing key counts as
 * an empty store, while other failures come back as a text in the result, not as an exception.
 * Text is UTF-16 in the registry and UTF-8 outside this code.
 */
#include "ui/win32/registry_choices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vantrel::win32 {

namespace {

// What went wrong, in a few words of the game's own: the system's message
// would come in the system's language and with its own punctuation.
std::string reason(LSTATUS status)
{
    switch (status) {
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "not enough memory";
    default: return "error " + std::to_string(status);
    }
}

// Made once the key is open, so that each later return closes it.
struct KeyCloser {
    explicit KeyCloser(HKEY opened) : key(opened) {}
    ~KeyCloser() { RegCloseKey(key); }
    HKEY key;
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;
};

// A REG_SZ value's bytes as text, without the terminating null the registry usually keeps with it.
std::string textOf(const std::vector<BYTE>& data, DWORD size)
{
    // The division drops an odd last byte: 7 bytes give 3 characters, and 6 bytes are copied.
    std::wstring wide(size / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), wide.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(wide.data()));
    // The registry does not enforce the terminator, so there may be none, one or several.
    while (!wide.empty() && wide.back() == L'\0')
        wide.pop_back();
    return toUtf8(wide);
}

} // namespace

StoredChoices RegistryChoices::read()
{
    StoredChoices stored;
    HKEY key = nullptr;
    const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, ChoicesKey, 0, KEY_QUERY_VALUE, &key);
    if (opened == ERROR_FILE_NOT_FOUND)
        return stored; // nothing kept yet
    if (opened != ERROR_SUCCESS) {
        stored.fault = "the registry key HKCU\\Software\\Vantrel could not be opened: " + reason(opened);
        return stored;
    }
    const KeyCloser closer(key);
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (const LSTATUS queried = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 &longestName, &longestData, nullptr, nullptr);
        queried != ERROR_SUCCESS) {
        stored.fault = "the registry key HKCU\\Software\\Vantrel could not be read: " + reason(queried);
        return stored;
    }
    // The measured length leaves out the terminating null, for which the listing needs room.
    std::wstring name(longestName + 1, L'\0');
    std::vector<BYTE> data(longestData + sizeof(wchar_t));
    for (DWORD index = 0;; ++index) {
        // Set again on each round, because the call replaces both sizes with the lengths it found.
        auto nameLength = static_cast<DWORD>(name.size());
        auto dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        const LSTATUS status =
            RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_MORE_DATA) {
            // Written since the key was measured: measured again, and read again.
            name.resize(name.size() * 2 + 64);
            data.resize(data.size() * 2 + 64);
            // Cancels the loop's increment so that the same value is read again. At index 0 this
            // wraps to the largest DWORD, and the increment brings it back to 0.
            --index;
            continue;
        }
        if (status != ERROR_SUCCESS) {
            stored.fault = "the registry key HKCU\\Software\\Vantrel could not be read: " + reason(status);
            // A failure midway gives up what was read so far, so a fault never comes with half a
            // list.
            stored.choices.clear();
            return stored;
        }
        StoredChoice choice{toUtf8(std::wstring_view(name.data(), nameLength)), std::nullopt};
        // A value of another type is still listed by name, with no text.
        if (type == REG_SZ)
            choice.text = textOf(data, dataSize);
        stored.choices.push_back(std::move(choice));
    }
    return stored;
}

std::optional<std::string> RegistryChoices::keep(std::string_view name, std::string_view text)
{
    const std::wstring value = toWide(text);
    const std::wstring valueName = toWide(name);
    // The size is in bytes and includes the terminating null: "abc" takes (3 + 1) * 2 = 8. The
    // call also makes the key if it is missing.
    const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, ChoicesKey, valueName.c_str(), REG_SZ, value.c_str(),
                                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS)
        return "the registry refused HKCU\\Software\\Vantrel\\" + std::string(name) + ": " + reason(status);
    return std::nullopt;
}

} // namespace vantrel::win32
