/*
 * Turns language preferences into a catalogue, or null for the game's own English.
 * environmentCandidates builds an ordered list from environment variables, and pickCatalogue walks
 * such a list, trying language with region before language alone. Encoding and modifier suffixes
 * are cut off before a name is compared.
 */
#include "po/language.h"

#include <cctype>

namespace vantrel::translations {

namespace {

// "fr_FR.UTF-8@euro" -> "fr_FR", "pt-br" -> "pt_BR", "DE" -> "de".
std::string normalised(std::string_view candidate)
{
    candidate = candidate.substr(0, candidate.find_first_of(".@"));
    std::string language;
    bool region = false;
    for (const char c : candidate) {
        if (c == '-' || c == '_') {
            if (region)
                break; // "zh-Hant-TW": the script and what follows are no part of a catalogue's name
            region = true;
            language += '_';
        } else {
            // toupper and tolower are undefined for negative values, which a plain char may hold.
            const auto byte = static_cast<unsigned char>(c);
            language += static_cast<char>(region ? std::toupper(byte) : std::tolower(byte));
        }
    }
    return language;
}

bool isCLocale(std::string_view locale)
{
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name.empty() || name == "C" || name == "POSIX";
}

} // namespace

const Catalogue* pickCatalogue(std::span<const std::string> candidates)
{
    for (const std::string& candidate : candidates) {
        // A C locale or English ends the search at once: "en" before "de" gives null, not the
        // German catalogue.
        if (isCLocale(candidate))
            return nullptr;
        const std::string language = normalised(candidate);
        // With no underscore, find gives npos and the base is the whole name. "de_AT" is tried as
        // "de_AT", then as "de".
        const std::string_view base = std::string_view(language).substr(0, language.find('_'));
        if (base == "en")
            return nullptr;
        if (const Catalogue* catalogue = catalogueFor(language))
            return catalogue;
        if (const Catalogue* catalogue = catalogueFor(base))
            return catalogue;
    }
    return nullptr;
}

std::vector<std::string> environmentCandidates(const std::function<const char*(const char*)>& variable)
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        // A variable set to nothing counts as unset, and the next name is tried.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Decided before LANGUAGE is read, so a C locale overrides that list.
    if (isCLocale(locale))
        return {};
    std::vector<std::string> candidates;
    if (const char* list = variable("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const std::string_view entry = rest.substr(0, colon); !entry.empty())
                candidates.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    // The locale comes last: LANGUAGE "fr::de" with LANG "nl_NL" gives fr, de, nl_NL.
    candidates.push_back(locale);
    return candidates;
}

} // namespace vantrel::translations
