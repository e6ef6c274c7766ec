#pragma once

// The player's choices in the registry: text values (REG_SZ) under
// HKEY_CURRENT_USER\Software\Vantrel, one for each name. Nothing is written
// until a choice is kept; the key is made with its first value.

#include "ui/forms/choice_store.h"
#include "ui/win32/win32_api.h"

namespace vantrel::win32 {

inline constexpr wchar_t ChoicesKey[] = L"Software\\Vantrel";

class RegistryChoices final : public ChoiceStore {
public:
    StoredChoices read() override;
    std::optional<std::string> keep(std::string_view name, std::string_view text) override;
};

} // namespace vantrel::win32
