#pragma once

// The score of a session: the games each player won, and the draws.

#include "game/game.h"

#include <cstdint>

namespace vantrel::game {

struct Tally {
    unsigned playerOneWins = 0;
    unsigned playerTwoWins = 0;
    unsigned draws = 0;

    friend constexpr bool operator==(const Tally&, const Tally&) = default;
};

// A game in play adds nothing to a tally; a finished one adds one to its winner or to the draws.
Tally operator+(Tally tally, const Result& result);

class Score {
public:
    // The games left behind, and the game on the board if it is over: a win
    // taken back stops counting, and counts again when replayed.
    Tally tally(const Result& onTheBoard) const { return m_settled + onTheBoard; }
    // The game on the board is left for a new one: it counts for good if it was over.
    void settle(const Result& leftBehind) { m_settled = m_settled + leftBehind; }

private:
    Tally m_settled;
};

} // namespace vantrel::game
