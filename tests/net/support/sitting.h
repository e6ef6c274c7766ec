#pragma once

// Two players online through the memory server: each has the layer's session
// and what that player sees (the board as the events and their own accepted
// moves left it, the notices shown, the lines printed). Bytes reach a session
// in chunks of random sizes, so every read is one of an arbitrary split.

#include "net/online_session.h"
#include "tests/net/support/memory_server.h"
#include "tests/net/support/openssl_platform.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vantrel::testing {

struct Player {
    std::unique_ptr<net::Session> session;
    int connection = -1;
    bool connected = false;
    game::Game view;
    std::vector<net::Notice> notices;
    std::vector<std::string> log;

    bool saw(net::Notice notice) const;
};

class Sitting {
public:
    // With `late` the cryptography answers late and out of order.
    explicit Sitting(const net::Settings& settings = {}, LateCrypto* late = nullptr, unsigned seed = 7);

    void connect(Player& player);
    // The connection drops under the player: what was on its way to them is lost.
    void drop(Player& player);
    // Moves bytes until nothing is left to move.
    void run();
    bool play(Player& player, game::Cell cell);
    bool newGame(Player& player);
    void leave(Player& player);
    // Time passes for both, a quarter of a second at a step.
    void advance(std::uint64_t ms);
    void apply(Player& player, net::Output output);

    OpenSslEntropy entropy;
    OpenSslCrypto crypto;
    MemoryServer server;
    Player host;
    Player guest;
    std::uint64_t now = 0;

private:
    LateCrypto* m_late;
    std::mt19937 m_random;
};

// The board as "X", "O" or "." a cell.
std::string captions(const game::Board& board);
// Whoever is to move, as both screens show it: the host plays X.
Player& mover(Sitting& sitting);

// Both connected, the friend joined, the first game started.
std::unique_ptr<Sitting> joinedSitting(const net::Settings& settings = {}, LateCrypto* late = nullptr);

} // namespace vantrel::testing
