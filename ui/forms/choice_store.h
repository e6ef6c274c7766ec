#pragma once

// Where a run time keeps the player's choices between runs: short names with
// text values, in the platform's own store (a settings file, the registry,
// the browser's storage). Everything read from it is untrusted; the windows
// parse it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct StoredChoice {
    std::string name;
    std::optional<std::string> text; // none when the store holds something other than text under the name
};

struct StoredChoices {
    std::vector<StoredChoice> choices;
    // Why the store could not be read, in a few words ("the file is not in the settings format"); empty when it
    // could. A store that cannot be read is left as it is until a choice is kept again.
    std::string fault;
};

class ChoiceStore {
public:
    virtual StoredChoices read() = 0;
    // Keeps one choice; returns why it could not, in a few words, or nothing.
    virtual std::optional<std::string> keep(std::string_view name, std::string_view text) = 0;

protected:
    ~ChoiceStore() = default;
};

} // namespace vantrel
