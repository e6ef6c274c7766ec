// A player without a screen, for the tests against a real server: the layer's
// session over a plain TCP connection, driven by commands on standard input
// and telling what a player would see on standard output, a line each:
//   vantrel_headless PORT host [--alternate] [--refusal-limit N]
//   vantrel_headless PORT join CODE [--refusal-limit N]
// Commands: "play CELL" (0 to 8), "new", "state", "leave". It prints "code
// CODE", "notice NAME", "moved CELL" (the other player's move), "started
// GAME", "played CELL" or "not-played CELL", and "state game=N moves=C,C,...
// phase=P"; the session's lines for stderr go to stderr. A dropped connection
// is opened again every half second, for a minute at most.

#include "net/online_session.h"
#include "tests/net/headless/tcp_connection.h"
#include "tests/net/support/openssl_platform.h"

#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace vantrel;

// A steady clock, so setting the system time cannot upset the intervals; its values mean something
// only when compared with each other.
std::uint64_t nowMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The whole text has to be a number from 0 to most. An empty text, a sign, a leading space, an
// overflow or anything after the digits, as in "8x", gives nullopt.
std::optional<unsigned> number(std::string_view text, unsigned most)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > most)
        return std::nullopt;
    return value;
}

std::string_view phaseName(net::Phase phase)
{
    switch (phase) {
    case net::Phase::Preparing: return "preparing";
    case net::Phase::Waiting: return "waiting";
    case net::Phase::Playing: return "playing";
    case net::Phase::Resyncing: return "resyncing";
    case net::Phase::Ended: return "ended";
    }
    return "?";
}

// Runs on one thread. The session's calls hand back an Output, and apply carries it out on the
// connection and the standard streams, so each Output has to go through apply to take effect.
class Client {
public:
    Client(std::uint16_t port, net::Role role, const net::InviteCode& code, net::Settings settings)
        : m_port(port), m_session(role, code, std::move(settings), m_crypto, m_entropy)
    {}

    // Each pass reconnects if due, waits for input, runs commands, reads the connection and ticks
    // the session. The result is the exit status: 0 once the client is done, 1 when no server
    // could be reached for a minute.
    int run()
    {
        if (m_session.role() == net::Role::Host)
            std::cout << "code " << m_session.code().text() << std::endl;
        std::uint64_t downSince = nowMs();
        std::uint64_t lastAttempt = 0;
        std::string input;
        bool inputOpen = true;
        while (!m_done) {
            const std::uint64_t now = nowMs();
            if (!m_connection.isOpen() && now - lastAttempt >= 500) {
                lastAttempt = now;
                if (m_connection.open("127.0.0.1", m_port)) {
                    apply(m_session.connected());
                } else if (now - downSince > 60000) {
                    std::cerr << "headless client: no server on port " << m_port << " for a minute\n";
                    return 1;
                }
            }
            // poll skips negative descriptors, so an ended input or a closed connection drops out;
            // an ended input left in would make poll return at once every time. The 100 ms limit
            // keeps ticks and reconnection going when nothing arrives.
            std::array<pollfd, 2> waiting{
                {{inputOpen ? STDIN_FILENO : -1, POLLIN, 0}, {m_connection.descriptor(), POLLIN, 0}}};
            ::poll(waiting.data(), waiting.size(), 100);
            if (inputOpen && (waiting[0].revents & (POLLIN | POLLHUP)) != 0) {
                std::array<char, 4096> buffer{};
                const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
                if (got <= 0) {
                    inputOpen = false;
                    command("leave");
                } else {
                    input.append(buffer.data(), static_cast<std::size_t>(got));
                }
                // A read may bring several lines or part of one. If "play 4", a newline and "sta"
                // arrive, the loop runs "play 4" and keeps "sta" until the rest comes.
                for (std::size_t end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
                    const std::string line = input.substr(0, end);
                    input.erase(0, end + 1);
                    command(line);
                }
            }
            // Asks again whether the connection is open, since a command just run may have closed
            // it after the poll.
            if (m_connection.isOpen() && (waiting[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                std::string bytes;
                const bool open = m_connection.read(bytes);
                // The last bytes may arrive together with the close, so they go to the session
                // before it hears of the loss.
                if (!bytes.empty())
                    apply(m_session.received(bytes));
                // apply may have closed the connection already and told the session; this check
                // keeps it from being told twice.
                if (!open && m_connection.isOpen())
                    lose();
            }
            apply(m_session.tick(nowMs()));
            // Moves with the clock while connected, so the minute counts from the latest pass that
            // ended with an open connection.
            if (m_connection.isOpen())
                downSince = nowMs();
        }
        return 0;
    }

private:
    void lose()
    {
        // Closed first: apply can then neither write nor close again, which ends the recursion
        // between the two.
        m_connection.close();
        apply(m_session.disconnected());
    }

    void apply(const net::Output& output)
    {
        // Sending comes before closing, so a parting message still goes out. If the write fails,
        // lose closes the connection, and the log and events of this output are still printed.
        if (!output.send.empty() && m_connection.isOpen() && !m_connection.write(output.send))
            lose();
        for (const std::string& line : output.log)
            std::cerr << line << std::endl;
        for (const net::Event& event : output.events) {
            if (const auto* notice = std::get_if<net::Notice>(&event))
                std::cout << "notice " << net::nameOf(*notice) << std::endl;
            else if (const auto* move = std::get_if<net::PeerMove>(&event))
                std::cout << "moved " << move->cell << std::endl;
            else if (const auto* started = std::get_if<net::GameStarted>(&event))
                std::cout << "started " << started->number << std::endl;
        }
        if (output.close && m_connection.isOpen()) {
            m_connection.close();
            // After the end there is nothing to reconnect for; in any other phase the session
            // hears of the loss and run opens a new connection.
            if (m_session.phase() == net::Phase::Ended)
                m_done = true;
            else
                apply(m_session.disconnected());
        }
    }

    void command(const std::string& line)
    {
        if (line.rfind("play ", 0) == 0) {
            const auto cell = number(std::string_view(line).substr(5), 8);
            if (!cell) {
                std::cerr << "headless client: no cell '" << line.substr(5) << "'\n";
                return;
            }
            net::Output output = m_session.play(*cell);
            // Printed before apply, so the answer comes ahead of any event in the same output.
            std::cout << (output.accepted ? "played " : "not-played ") << *cell << std::endl;
            apply(output);
        } else if (line == "new") {
            net::Output output = m_session.newGame();
            std::cout << (output.accepted ? "new-game" : "no-new-game") << std::endl;
            apply(output);
        } else if (line == "state") {
            std::string moves;
            for (std::size_t i = 0; i < m_session.moves().count; ++i)
                moves += (i > 0 ? "," : "") + std::to_string(m_session.moves().cells[i]);
            std::cout << "state game=" << m_session.gameNumber() << " moves=" << moves
                      << " phase=" << phaseName(m_session.phase()) << std::endl;
        } else if (line == "leave") {
            net::Output output = m_session.leave();
            const bool closing = output.close;
            apply(output);
            m_done = m_done || !closing; // otherwise once the leave is sent
        } else if (!line.empty()) {
            std::cerr << "headless client: no command '" << line << "'\n";
        }
    }

    std::uint16_t m_port;
    // m_session is built from m_crypto and m_entropy, and fields are built in order of
    // declaration, so both must stay above it.
    testing::OpenSslCrypto m_crypto;
    testing::OpenSslEntropy m_entropy;
    testing::TcpConnection m_connection;
    net::Session m_session;
    bool m_done = false;
};

int usage()
{
    std::cerr << "usage: vantrel_headless PORT host [--alternate] [--refusal-limit N]\n"
                 "       vantrel_headless PORT join CODE [--refusal-limit N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() < 2)
        return usage();
    const auto port = number(arguments[0], 65535);
    if (!port || *port == 0)
        return usage();
    net::Settings settings;
    // Index of the first option: 2 after "PORT host", 3 after "PORT join CODE".
    std::size_t at = 2;
    net::Role role = net::Role::Host;
    std::optional<net::InviteCode> code;
    vantrel::testing::OpenSslEntropy entropy;
    if (arguments[1] == "host") {
        code = net::InviteCode::make(entropy);
    } else if (arguments[1] == "join" && arguments.size() >= 3) {
        role = net::Role::Guest;
        code = net::InviteCode::parse(arguments[2]);
        if (!code) {
            std::cerr << "vantrel_headless: '" << arguments[2] << "' is not an invite code\n";
            return 2;
        }
        at = 3;
    } else {
        return usage();
    }
    for (; at < arguments.size(); ++at) {
        if (arguments[at] == "--alternate") {
            settings.alternate = true;
        } else if (arguments[at] == "--refusal-limit" && at + 1 < arguments.size() && number(arguments[at + 1], 1000)) {
            // The condition has already parsed this value, so the result can be dereferenced; ++at
            // steps over it as the option's argument.
            settings.refusalLimit = *number(arguments[++at], 1000);
        } else {
            return usage();
        }
    }
    // Both ways to this line have set code, and port is at most 65535, so the cast loses nothing.
    Client client(static_cast<std::uint16_t>(*port), role, *code, settings);
    return client.run();
}
