#pragma once

// The seed of a randomized test: a fixed one, so that every run plays the same
// games, unless VANTREL_SEED asks for another to explore. A failure prints it.

#include <cstdlib>

namespace vantrel::testing {

inline constexpr unsigned DefaultSeed = 20261218U;

inline unsigned testSeed()
{
    const char* fromEnvironment = std::getenv("VANTREL_SEED");
    return fromEnvironment ? static_cast<unsigned>(std::strtoul(fromEnvironment, nullptr, 10)) : DefaultSeed;
}

} // namespace vantrel::testing
