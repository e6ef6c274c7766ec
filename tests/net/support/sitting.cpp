/*
 * Drives two sessions against one memory server, standing in for the network, the clock and the
 * screen. Whatever a session returns goes through apply(), which sends its bytes, updates that
 * player's view and log, and handles a requested close. run() carries bytes and late crypto
 * results around until a round moves nothing, and the public actions end with it, so a test can
 * check the state as soon as a call returns.
 */
#include "tests/net/support/sitting.h"

#include <algorithm>

namespace vantrel::testing {

bool Player::saw(net::Notice notice) const
{
    return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

Sitting::Sitting(const net::Settings& settings, LateCrypto* late, unsigned seed) : m_late(late), m_random(seed)
{
    net::Crypto& used = late ? static_cast<net::Crypto&>(*late) : crypto;
    // The host comes first because the guest's session is built from the host's invite code.
    host.session =
        std::make_unique<net::Session>(net::Role::Host, net::InviteCode::make(entropy), settings, used, entropy);
    guest.session = std::make_unique<net::Session>(net::Role::Guest, host.session->code(), settings, used, entropy);
}

void Sitting::apply(Player& player, net::Output output)
{
    if (player.connected && !output.send.empty())
        server.fromClient(player.connection, output.send);
    // Only the other side's moves arrive as events; the player's own are put on the view by
    // play().
    for (const net::Event& event : output.events) {
        if (const auto* notice = std::get_if<net::Notice>(&event))
            player.notices.push_back(*notice);
        else if (const auto* move = std::get_if<net::PeerMove>(&event))
            player.view.play(move->cell);
        else if (const auto* started = std::get_if<net::GameStarted>(&event))
            player.view.newGame(started->first);
    }
    player.log.insert(player.log.end(), output.log.begin(), output.log.end());
    if (output.close && player.connected) {
        server.close(player.connection);
        // Cleared before the nested apply(), so a second close request in that output cannot
        // recurse again and its bytes are not sent.
        player.connected = false;
        apply(player, player.session->disconnected());
    }
}

void Sitting::connect(Player& player)
{
    player.connection = server.open();
    player.connected = true;
    apply(player, player.session->connected());
    run();
}

void Sitting::drop(Player& player)
{
    server.close(player.connection);
    player.connected = false;
    apply(player, player.session->disconnected());
    run();
}

void Sitting::run()
{
    // The bound keeps two sessions that never stop answering each other from hanging the test.
    for (int round = 0; round < 10000; ++round) {
        bool moved = false;
        // Settled before take(), so that what the completions left in the sessions is collected in
        // the same round.
        if (m_late && m_late->settle() > 0)
            moved = true;
        for (Player* player : {&host, &guest}) {
            apply(*player, player->session->take());
            if (!player->connected)
                continue;
            const std::string bytes = server.toClient(player->connection);
            std::size_t at = 0;
            // Stops once the session asks for a close; the rest of the bytes are dropped, as on a
            // dead connection.
            while (at < bytes.size() && player->connected) {
                std::uniform_int_distribution<std::size_t> size(1, 64);
                const std::size_t chunk = std::min(size(m_random), bytes.size() - at);
                apply(*player, player->session->received(std::string_view(bytes).substr(at, chunk)));
                at += chunk;
                moved = true;
            }
        }
        if (!moved && (!m_late || m_late->waiting() == 0))
            return;
    }
}

bool Sitting::play(Player& player, game::Cell cell)
{
    net::Output output = player.session->play(cell);
    // Read before output is moved into apply().
    const bool accepted = output.accepted;
    if (accepted)
        player.view.play(cell);
    apply(player, std::move(output));
    run();
    return accepted;
}

bool Sitting::newGame(Player& player)
{
    // The view is not touched here: its board is cleared by the GameStarted event in apply().
    net::Output output = player.session->newGame();
    const bool accepted = output.accepted;
    apply(player, std::move(output));
    run();
    return accepted;
}

void Sitting::leave(Player& player)
{
    apply(player, player.session->leave());
    run();
}

void Sitting::advance(std::uint64_t ms)
{
    const std::uint64_t until = now + ms;
    while (now < until) {
        // The last step is cut to fit: 600 ms from zero ticks at 250, 500 and 600.
        now = std::min(until, now + 250);
        for (Player* player : {&host, &guest})
            apply(*player, player->session->tick(now));
        run();
    }
}

std::string captions(const game::Board& board)
{
    std::string text;
    for (const game::Mark mark : board)
        text += mark == game::Mark::X ? 'X' : mark == game::Mark::O ? 'O' : '.';
    return text;
}

Player& mover(Sitting& sitting)
{
    // Goes by the host's view alone, so after a lost message it may differ from what the guest
    // shows.
    return sitting.host.view.turn() == game::Player::One ? sitting.host : sitting.guest;
}

std::unique_ptr<Sitting> joinedSitting(const net::Settings& settings, LateCrypto* late)
{
    auto sitting = std::make_unique<Sitting>(settings, late);
    sitting->connect(sitting->host);
    sitting->connect(sitting->guest);
    sitting->run();
    return sitting;
}

} // namespace vantrel::testing
