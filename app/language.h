#pragma once

// The game speaks the first of the player's languages it has a catalogue for
// (po/), or its own English: every main calls this with what its platform
// says the player prefers, before the first window is made.

#include <span>
#include <string>

namespace vantrel {

void speakThePlayersLanguage(std::span<const std::string> candidates);

} // namespace vantrel
