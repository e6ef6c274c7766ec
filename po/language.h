#pragma once

// Which language the game speaks, from what the player's system says they
// prefer: toolkit-free, so that every run time picks the same way from its
// own candidates (the environment on Linux, the display languages on
// Windows, navigator.languages on the web).

#include "po/catalogue.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::translations {

// The catalogue of the first candidate, in order of preference, that names a
// language the game speaks: a catalogue's, or English (the game's own texts,
// null). Locale names ("fr_FR.UTF-8", "sr_RS@latin") and language tags
// ("pt-BR", "de") are both understood; a candidate of a language without a
// catalogue is passed over, and when none is left the game speaks English.
const Catalogue* pickCatalogue(std::span<const std::string> candidates);

// The candidates of a POSIX environment, read as gettext reads them: the
// locale of messages is the first set of LC_ALL, LC_MESSAGES and LANG; when
// it is C or POSIX (or none is set) the game speaks English, and otherwise
// LANGUAGE's colon-separated list comes before it.
std::vector<std::string> environmentCandidates(const std::function<const char*(const char*)>& variable);

} // namespace vantrel::translations
