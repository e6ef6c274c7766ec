/*
 * Adds one result to a tally taken by value, so the caller's own tally changes only by assignment.
 */
#include "game/score.h"

namespace vantrel::game {

Tally operator+(Tally tally, const Result& result)
{
    switch (result.status) {
    case Status::InPlay: break;
    case Status::Won: ++(result.winner == Player::One ? tally.playerOneWins : tally.playerTwoWins); break;
    case Status::Drawn: ++tally.draws; break;
    }
    return tally;
}

} // namespace vantrel::game
