#pragma once

// How a sitting is played, when asked for: against the computer, with the
// score shown, with the first move alternating. Nothing asked for is the
// two-player game.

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

} // namespace vantrel
