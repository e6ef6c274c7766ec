#pragma once

// The game speaks the first of the player's languages it has a catalogue for
// (po/), or its own English: every main calls this with what its platform
// says the player prefers, before the first window is made. It returns the
// language picked, as po/LINGUAS names it ("de", "pt_BR"), or nothing for
// English, for the run time's own texts.

#include <span>
#include <string>
#include <string_view>

namespace vantrel {

std::string_view speakThePlayersLanguage(std::span<const std::string> candidates);

} // namespace vantrel
