// Random input at a game in progress, seeded: raw bytes where the server's
// protocol goes, random payloads on the game's subject, and real messages of
// the friend's with bytes changed. None changes either board; the game goes on
// afterwards (after a new connection where the stream broke), both sides alike.

#include "net/game_keys.h"
#include "tests/net/support/sitting.h"
#include "tests/support/seed.h"

#include <gtest/gtest.h>

#include <random>

namespace vantrel::testing {
namespace {

std::string randomBytes(std::mt19937& random, std::size_t size)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

TEST(RandomInput, ChangesNoBoardAndTheGameGoesOn)
{
    const unsigned seed = testSeed();
    std::mt19937 random(seed);
    std::size_t refused = 0;
    int broken = 0;
    for (int round = 0; round < 150; ++round) {
        auto sitting = joinedSitting();
        sitting->play(sitting->host, 0);
        sitting->play(sitting->guest, 4);
        sitting->advance(5000); // a keep-alive of each side's is on record
        std::string guestSubject;
        OpenSslCrypto crypto;
        net::deriveGameKeys(crypto, sitting->host.session->code(), net::Settings{}.subjectPrefix,
                            [&](const net::GameKeys& keys) { guestSubject = keys.guestSubject; });
        std::vector<std::string> real;
        for (const Published& message : sitting->server.published)
            if (message.subject == guestSubject)
                real.push_back(message.payload);
        ASSERT_FALSE(real.empty());
        const game::Game hostBefore = sitting->host.session->game();
        const game::Game guestBefore = sitting->guest.session->game();

        std::uniform_int_distribution<int> kind(0, 2);
        std::uniform_int_distribution<std::size_t> length(0, 200);
        for (int input = 0; input < 5; ++input) {
            switch (kind(random)) {
            case 0: sitting->server.inject(sitting->host.connection, randomBytes(random, length(random))); break;
            case 1: sitting->server.deliver(guestSubject, randomBytes(random, length(random))); break;
            default: {
                std::string payload = real[std::uniform_int_distribution<std::size_t>(0, real.size() - 1)(random)];
                std::uniform_int_distribution<std::size_t> at(0, payload.size() - 1);
                const std::size_t place = at(random);
                const int flip = std::uniform_int_distribution<int>(1, 255)(random);
                payload[place] = static_cast<char>(static_cast<unsigned char>(payload[place]) ^ flip);
                sitting->server.deliver(guestSubject, payload);
            }
            }
            sitting->run();
            ASSERT_EQ(sitting->host.session->game(), hostBefore) << "seed " << seed << ", round " << round;
            ASSERT_EQ(sitting->guest.session->game(), guestBefore) << "seed " << seed << ", round " << round;
        }
        // A run time whose stream broke, or stalled inside a payload, opens a new connection.
        refused += sitting->host.log.size();
        broken += sitting->host.connected ? 0 : 1;
        if (sitting->host.connected)
            sitting->drop(sitting->host);
        sitting->connect(sitting->host);
        ASSERT_EQ(sitting->host.session->phase(), net::Phase::Playing) << "seed " << seed << ", round " << round;
        ASSERT_TRUE(sitting->play(sitting->host, 8)) << "seed " << seed << ", round " << round;
        ASSERT_EQ(captions(sitting->guest.view.board()), "X...O...X") << "seed " << seed << ", round " << round;
        ASSERT_EQ(captions(sitting->host.view.board()), "X...O...X");
    }
    // The input did reach the session: it refused messages, and broken streams closed the connection.
    EXPECT_GT(refused, 150U) << "seed " << seed;
    EXPECT_GT(broken, 10) << "seed " << seed;
}

} // namespace
} // namespace vantrel::testing
