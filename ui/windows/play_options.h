#pragma once

// How a sitting is played: against a person or the computer at one of its
// levels and seats, with the score shown, with the first move alternating.
// Nothing chosen is the two-player game.

#include "game/opponent.h"

#include <chrono>
#include <optional>

namespace vantrel {

struct PlayOptions {
    std::optional<game::Level> computer; // none: two people
    game::Player computerSeat = game::Player::Two;
    bool showScore = false;
    bool alternate = false;
    // Long enough for the person to see their own mark first.
    std::chrono::milliseconds computerDelay{400};

    friend bool operator==(const PlayOptions&, const PlayOptions&) = default;
};

// Which choices a command line or an address asked for: those are played for
// the one run, over what the player chose before, and are not kept.
struct AskedChoices {
    bool opponent = false;
    bool seat = false;
    bool showScore = false;
    bool alternate = false;

    friend constexpr bool operator==(const AskedChoices&, const AskedChoices&) = default;
};

inline constexpr AskedChoices EveryChoiceAsked{true, true, true, true};

} // namespace vantrel
