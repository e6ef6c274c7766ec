#pragma once

// The translations of the game's texts, one catalogue a language, made at
// build time from po/*.po (tools/texts/catalogues_to_cpp.py). A text a
// catalogue does not hold is shown as the game's own English.

#include <span>
#include <string_view>

namespace vantrel::translations {

struct Translation {
    std::string_view english;
    std::string_view translated;
};

struct Catalogue {
    std::string_view language;                 // as po/LINGUAS names it: "de", "pt_BR"
    std::span<const Translation> translations; // sorted by their English

    // The translation of an English text, or the text itself.
    std::string_view translate(std::string_view english) const;
};

// Every language the game has a catalogue for.
std::span<const Catalogue> catalogues();

// The catalogue of one language as po/LINGUAS names it, or null.
const Catalogue* catalogueFor(std::string_view language);

} // namespace vantrel::translations
