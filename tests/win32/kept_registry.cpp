/*
 * Prepares and inspects the registry key in which the game keeps its choices, on behalf of the
 * test cases. Each function opens the key by its path again, so the registry itself is the only
 * shared state. A case constructs FreshChoices first, then seeds values or locks the key, and
 * reads back what was kept; the destructor clears the key again.
 */
#include "tests/win32/kept_registry.h"

#include "ui/win32/registry_choices.h"

#include <algorithm>
#include <array>

namespace vantrel::win32test {

namespace {

using win32::ChoicesKey;

void removeKey()
{
    // The owner may always give itself its key back.
    HKEY key = nullptr;
    // WRITE_DAC alone is requested because a key locked with an empty list would refuse its owner
    // wider access such as KEY_READ.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ChoicesKey, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
        SECURITY_DESCRIPTOR open{};
        InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&open, FALSE, nullptr, FALSE);
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &open);
        RegCloseKey(key);
    }
    // Results are ignored: the key may well not exist yet.
    RegDeleteTreeW(HKEY_CURRENT_USER, ChoicesKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, ChoicesKey);
}

} // namespace

FreshChoices::FreshChoices()
{
    removeKey();
}

FreshChoices::~FreshChoices()
{
    removeKey();
}

bool choicesKeyExists()
{
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, ChoicesKey, 0, READ_CONTROL, &key);
    if (status == ERROR_SUCCESS)
        RegCloseKey(key);
    // Any other failure, such as denied access, still means the key is there.
    return status != ERROR_FILE_NOT_FOUND;
}

std::optional<RegistryValue> keptValue(const wchar_t* name)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call only asks for the size; RRF_NOEXPAND keeps a REG_EXPAND_SZ as stored.
    if (RegGetValueW(HKEY_CURRENT_USER, ChoicesKey, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    RegistryValue value{type, std::vector<BYTE>(size)};
    if (RegGetValueW(HKEY_CURRENT_USER, ChoicesKey, name, RRF_RT_ANY | RRF_NOEXPAND, &type, value.bytes.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The size query may report more than the read delivers, and a surplus tail would break
    // comparisons.
    value.bytes.resize(size);
    return value;
}

std::optional<std::string> keptText(const wchar_t* name)
{
    const std::optional<RegistryValue> value = keptValue(name);
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    std::wstring text(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::copy_n(value->bytes.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    // The stored size counts the terminator: "X" arrives as 4 bytes, so two characters, and is cut
    // to one.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return win32::toUtf8(text);
}

void writeValue(const wchar_t* name, const RegistryValue& value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, ChoicesKey, name, value.type, value.bytes.data(),
                    static_cast<DWORD>(value.bytes.size()));
}

RegistryValue textValue(std::wstring_view text)
{
    RegistryValue value{REG_SZ, {}};
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    value.bytes.assign(bytes, bytes + text.size() * sizeof(wchar_t));
    // REG_SZ data includes its terminator, so "X" becomes 4 bytes.
    value.bytes.resize(value.bytes.size() + sizeof(wchar_t), 0);
    return value;
}

bool lockChoicesKey(bool readable)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ChoicesKey, 0, nullptr, 0, WRITE_DAC, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // Everyone may read the values, or nobody may do anything; the owner keeps the right to change that.
    std::array<BYTE, 256> buffer{};
    auto* acl = reinterpret_cast<ACL*>(buffer.data());
    InitializeAcl(acl, static_cast<DWORD>(buffer.size()), ACL_REVISION);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    // Without this entry the list stays empty, which grants nothing, whereas a null list would
    // grant everything.
    if (readable)
        AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ, everyone);
    SECURITY_DESCRIPTOR descriptor{};
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    const bool locked = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    // The entry holds its own copy of the SID.
    FreeSid(everyone);
    RegCloseKey(key);
    return locked;
}

} // namespace vantrel::win32test
