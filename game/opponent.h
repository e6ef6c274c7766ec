#pragma once

// The computer as a player: given a game in play, the cell it takes for the
// player whose turn it is. It plays either mark, at one of three levels.

#include "game/game.h"

#include <cstdint>
#include <functional>

namespace vantrel::game {

enum class Level : std::uint8_t {
    Easy,    // any empty cell, at random
    Fair,    // a win in one when there is one, else a block of the other's, else at random
    Perfect, // the best move of the whole game tree: it never loses, and wins wherever a win can be forced
};

// A source of chance: given a count n > 0, a number from 0 to n - 1.
using RandomSource = std::function<std::size_t(std::size_t count)>;

// Uniform choices from a generator seeded with `seed`, so that a seed repeats a game.
RandomSource seededRandom(std::uint32_t seed);
// Uniform choices seeded from std::random_device, different in every sitting.
RandomSource machineRandom();

class Opponent {
public:
    Opponent(Level level, RandomSource random);

    // The cell to play for the player whose turn it is; CellCount, no cell, once the game is over.
    Cell move(const Game& game);

    Level level() const { return m_level; }

private:
    Level m_level;
    RandomSource m_random;
};

} // namespace vantrel::game
