#pragma once

// The game's own messages between the two players, as they travel in a
// message's payload: a fixed binary layout, read strictly (every length, every
// field's range) into typed values before anything looks at what they mean.
//
//   version 1 | kind 1 | sender 1 | instance 8 | number 4 | game 2 | body length 1 | body | tag 32
//
// Integers are big-endian. `instance` names the sitting of the sender (random,
// new each time a game is hosted or joined), `number` counts the sender's
// messages from 1 and only grows, and the tag authenticates everything before
// it with the key both players derive from the invite code.

#include "game/game.h"
#include "net/platform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vantrel::net {

inline constexpr std::uint8_t ProtocolVersion = 1;
inline constexpr std::size_t TagSize = 32;

enum class Role : std::uint8_t { Host, Guest };

constexpr Role otherRole(Role role)
{
    return role == Role::Host ? Role::Guest : Role::Host;
}

// The host plays X, the friend who joined plays O.
constexpr game::Player playerOf(Role role)
{
    return role == Role::Host ? game::Player::One : game::Player::Two;
}

enum class Kind : std::uint8_t {
    Join = 1,  // the friend asks to play
    Welcome,   // the host takes this friend: body the friend's instance, whether the first move alternates
    Move,      // body: the move's place in the game (from 0) and its cell
    NewGame,   // `game` is the new game's number
    Sync,      // after a reconnection: body whether an answer is wanted, then the moves of `game`
    KeepAlive, // body: the count of moves in `game`
    Leave,     // the sender has closed the game
};

struct MoveList {
    std::array<game::Cell, game::CellCount> cells{};
    std::size_t count = 0;

    friend bool operator==(const MoveList& a, const MoveList& b)
    {
        return a.count == b.count &&
               std::equal(a.cells.begin(), a.cells.begin() + static_cast<long>(a.count), b.cells.begin());
    }
};

struct Message {
    Kind kind = Kind::KeepAlive;
    Role sender = Role::Host;
    std::uint64_t instance = 0;
    std::uint32_t number = 0;
    std::uint16_t game = 0;
    // Welcome
    std::uint64_t guest = 0;
    bool alternate = false;
    // Move: `index`, `cell`; KeepAlive: `index` is the count of moves
    std::uint8_t index = 0;
    game::Cell cell = 0;
    // Sync
    bool wantAnswer = false;
    MoveList moves;
};

// The bytes the tag is computed over.
Bytes signedPart(const Message& message);

struct Received {
    Message message;
    Bytes signedPart;
    Bytes tag;
};

// The message in a payload, or the one line that says why it is not one.
std::variant<Received, std::string> readMessage(std::string_view payload);

std::string_view nameOf(Kind kind);

} // namespace vantrel::net
