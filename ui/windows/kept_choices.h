#pragma once

// The player's choices as the run time's store keeps them between runs, each
// under its name, and what a start plays: the kept choices, with what the
// command line or the address asked for over them.

#include "ui/forms/choice_store.h"
#include "ui/windows/play_options.h"

#include <string>
#include <string_view>

namespace vantrel {

enum class KeptChoice : std::uint8_t { Opponent, Seat, ShowScore, Alternate };

// The name a choice is kept under, and its value as kept: "opponent" = "perfect".
std::string_view keptName(KeptChoice choice);
std::string keptText(KeptChoice choice, const PlayOptions& play);

struct KeptChoices {
    PlayOptions play;
    // The one line that says what could not be read and was played at its default; empty when all was read.
    std::string complaint;
};

// What the store keeps, each choice that does not read as one the game knows at its default.
KeptChoices readKeptChoices(const StoredChoices& stored);

// The kept choices with the asked ones over them. Asking only for the
// computer's seat asks for the computer, at the level kept if one was.
PlayOptions choicesToPlay(const PlayOptions& kept, const PlayOptions& asked, AskedChoices which);

} // namespace vantrel
