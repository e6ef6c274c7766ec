// A file of its own, so that a program whose main brings its own seed links no
// std::random_device, which brings the C++ library's strings with it.

#include "game/opponent.h"

#include <random>

namespace vantrel::game {

RandomSource machineRandom()
{
    return seededRandom(std::random_device{}());
}

} // namespace vantrel::game
