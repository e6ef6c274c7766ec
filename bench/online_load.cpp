// The load of the online benchmark: GAMES games of two headless players each,
// the host on one server port and the friend on another (the same, or another
// node of a cluster), every player moving THINK milliseconds after its turn
// comes, until each game has made MOVES moves; then both leave. Writes each
// move's latency (from play() on one side to the move's arrival at the other,
// in microseconds) to OUT, a line each, and a summary line to stdout.
//   online_load GAMES MOVES THINK HOST_PORT GUEST_PORT THREADS OUT SECONDS

#include "net/online_session.h"
#include "tests/net/headless/tcp_connection.h"
#include "tests/net/support/openssl_platform.h"

#include <sys/epoll.h>
#include <sys/resource.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vantrel;

// Steady time since the clock's own epoch, the same for all threads, so the deadline taken in main
// can be compared with the time read in each worker.
std::uint64_t nowUs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

struct Game;

// One player: its session decides what to send and its connection carries the bytes. The epoll
// event leads back to this object, and game leads from here to the other player.
struct Side {
    std::unique_ptr<net::Session> session;
    testing::TcpConnection connection;
    Game* game = nullptr;
    bool host = false;
    bool joined = false;
};

// Both players live in one worker and so on one thread, which lets either side read and change the
// shared counters without a lock.
struct Game {
    Side host;
    Side guest;
    // One timestamp is enough for a game, because the next move is scheduled only after the
    // previous one has arrived.
    std::uint64_t sentAt = 0;
    // Zero means that no move is pending; otherwise the earliest time in microseconds at which the
    // side to move may play.
    std::uint64_t nextMoveAt = 0;
    unsigned moves = 0;
    bool done = false;
};

// Filled by each worker once, under the lock, when its loop ends; main reads it after joining the
// threads.
struct Totals {
    std::mutex lock;
    std::vector<std::uint32_t> latencies;
    unsigned refused = 0;
    unsigned finished = 0;
};

// Runs its share of the games on one thread with one epoll set. Input and ticks go to the
// sessions, and whatever a session answers comes back through apply, which sends it, times moves
// and advances the game.
class Worker {
public:
    Worker(unsigned games, unsigned moves, unsigned thinkMs, std::uint16_t hostPort, std::uint16_t guestPort,
           unsigned seed)
        : m_moves(moves), m_thinkUs(std::uint64_t{thinkMs} * 1000), m_hostPort(hostPort), m_guestPort(guestPort),
          m_random(seed), m_games(games)
    {}

    void run(Totals& totals, std::uint64_t deadline)
    {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        for (Game& game : m_games) {
            game.host.game = game.guest.game = &game;
            game.host.host = true;
            game.host.session = std::make_unique<net::Session>(net::Role::Host, net::InviteCode::make(m_entropy),
                                                               net::Settings{}, m_crypto, m_entropy);
            game.guest.session = std::make_unique<net::Session>(net::Role::Guest, game.host.session->code(),
                                                                net::Settings{}, m_crypto, m_entropy);
            open(game.host, m_hostPort);
        }
        std::uint64_t lastTick = 0;
        std::vector<epoll_event> ready(1024);
        while (m_finished < m_games.size() && nowUs() < deadline) {
            // The wait ends after 5 ms even without traffic, so that due moves, ticks and the
            // deadline are still noticed. A move may start that much late, but its latency is not
            // affected, since timing begins in move().
            const int count = ::epoll_wait(m_epoll, ready.data(), static_cast<int>(ready.size()), 5);
            for (int i = 0; i < count; ++i) {
                Side& side = *static_cast<Side*>(ready[static_cast<std::size_t>(i)].data.ptr);
                std::string bytes;
                // A side closed earlier in this batch may still have an event here; it then yields
                // no bytes and both branches below are skipped.
                const bool open = side.connection.isOpen() && side.connection.read(bytes);
                if (!bytes.empty())
                    apply(side, side.session->received(bytes));
                // Bytes that came with the end of the stream have been handled by now. They may
                // have made apply close the connection already, hence the second look at isOpen().
                if (!open && side.connection.isOpen()) {
                    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, side.connection.descriptor(), nullptr);
                    side.connection.close();
                    apply(side, side.session->disconnected());
                }
            }
            const std::uint64_t now = nowUs();
            for (Game& game : m_games) {
                if (game.done || game.nextMoveAt == 0 || now < game.nextMoveAt)
                    continue;
                Side& mover = game.host.session->myTurn() ? game.host : game.guest;
                // Neither side holds the turn, so nextMoveAt stays set and the game is tried again
                // on the next pass.
                if (!mover.session->myTurn())
                    continue;
                // Cleared before the move, so that the same turn is not played twice while the
                // move is on its way.
                game.nextMoveAt = 0;
                move(mover);
            }
            // Open sessions are ticked about four times a second, with the time in milliseconds.
            if (now - lastTick >= 250000) {
                lastTick = now;
                for (Game& game : m_games)
                    for (Side* side : {&game.host, &game.guest})
                        if (side->connection.isOpen())
                            apply(*side, side->session->tick(now / 1000));
            }
        }
        std::lock_guard<std::mutex> hold(totals.lock);
        totals.latencies.insert(totals.latencies.end(), m_latencies.begin(), m_latencies.end());
        totals.refused += m_refused;
        totals.finished += m_finished;
    }

private:
    void open(Side& side, std::uint16_t port)
    {
        if (!side.connection.open("127.0.0.1", port)) {
            std::cerr << "online_load: no server on port " << port << "\n";
            std::exit(1);
        }
        epoll_event event{};
        event.events = EPOLLIN;
        // The address of the side must hold as long as the descriptor is registered, so m_games
        // may not grow or move after this.
        event.data.ptr = &side;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, side.connection.descriptor(), &event);
        apply(side, side.session->connected());
    }

    // Needs a board with an empty cell: with none, free.size() - 1 would wrap around. The caller's
    // check of myTurn() comes first for that reason.
    void move(Side& mover)
    {
        const game::Board& board = mover.session->game().board();
        std::vector<game::Cell> free;
        for (game::Cell cell = 0; cell < game::CellCount; ++cell)
            if (board[cell] == game::Mark::Empty)
                free.push_back(cell);
        std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
        // Taken before play(), so the latency includes the sender's own work on the message.
        mover.game->sentAt = nowUs();
        apply(mover, mover.session->play(free[pick(m_random)]));
    }

    void apply(Side& side, const net::Output& output)
    {
        // Sending comes before the close below, so an output that asks for both still gets its
        // last bytes written.
        if (!output.send.empty() && side.connection.isOpen())
            side.connection.write(output.send);
        m_refused += static_cast<unsigned>(output.log.size());
        Game& game = *side.game;
        for (const net::Event& event : output.events) {
            if (std::holds_alternative<net::PeerMove>(event)) {
                // Runs on the receiving side, while sentAt was set by the mover.
                m_latencies.push_back(static_cast<std::uint32_t>(nowUs() - game.sentAt));
                ++game.moves;
                game.nextMoveAt = nowUs() + m_thinkUs;
            } else if (std::holds_alternative<net::GameStarted>(event)) {
                game.nextMoveAt = nowUs() + m_thinkUs;
            } else if (const auto* notice = std::get_if<net::Notice>(&event)) {
                // The guest connects only once the host reports that it is waiting; the isOpen()
                // test keeps a repeated notice from opening a second connection.
                if (*notice == net::Notice::WaitingForFriend && side.host && !game.guest.connection.isOpen())
                    open(game.guest, m_guestPort);
            }
        }
        if (output.close && side.connection.isOpen()) {
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, side.connection.descriptor(), nullptr);
            side.connection.close();
        }
        if (game.done)
            return;
        // The host decides what comes next once both have seen the game end.
        if (game.host.session->game().over() && game.host.session->phase() == net::Phase::Playing &&
            game.guest.session->game().over() && game.guest.session->gameNumber() == game.host.session->gameNumber()) {
            // Tested only when a game has ended, so MOVES is a minimum: with MOVES 10, a first
            // game of 7 moves leads to another, and if that takes 7 too the pair stops at 14.
            if (game.moves >= m_moves) {
                // Set before the calls to leave(), because apply is entered again for the same
                // game and must return early instead of counting it twice.
                game.done = true;
                ++m_finished;
                apply(game.guest, game.guest.session->leave());
                apply(game.host, game.host.session->leave());
            } else {
                apply(game.host, game.host.session->newGame());
            }
        }
    }

    unsigned m_moves;
    std::uint64_t m_thinkUs;
    std::uint16_t m_hostPort;
    std::uint16_t m_guestPort;
    std::mt19937 m_random;
    testing::OpenSslCrypto m_crypto;
    testing::OpenSslEntropy m_entropy;
    std::vector<Game> m_games;
    std::vector<std::uint32_t> m_latencies;
    unsigned m_refused = 0;
    std::size_t m_finished = 0;
    int m_epoll = -1;
};

unsigned number(const char* text)
{
    unsigned value = 0;
    const std::string_view view(text);
    // The whole text must be digits that fit: "12x" stops short of the end, while an empty text,
    // "-1" or too large a value gives an error.
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc{} || end != view.data() + view.size()) {
        std::cerr << "online_load: '" << text << "' is not a number\n";
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::cerr << "usage: online_load GAMES MOVES THINK_MS HOST_PORT GUEST_PORT THREADS OUT SECONDS\n";
        return 2;
    }
    const unsigned games = number(argv[1]);
    const unsigned moves = number(argv[2]);
    const unsigned think = number(argv[3]);
    const auto hostPort = static_cast<std::uint16_t>(number(argv[4]));
    const auto guestPort = static_cast<std::uint16_t>(number(argv[5]));
    const unsigned threads = std::max(1U, number(argv[6]));
    const std::uint64_t deadline = nowUs() + std::uint64_t{number(argv[8])} * 1000000;
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Each game holds two sockets, so the soft limit on open files is raised to the hard one.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);

    Totals totals;
    std::vector<std::unique_ptr<Worker>> workers;
    std::vector<std::thread> running;
    workers.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        // The remainder goes to the first workers: 10 games on 4 threads make 3, 3, 2 and 2. A
        // worker with no games returns at once.
        const unsigned share = games / threads + (i < games % threads ? 1 : 0);
        workers.push_back(std::make_unique<Worker>(share, moves, think, hostPort, guestPort, 1000 + i));
    }
    running.reserve(threads);
    // The lambda refers to an element of workers, which stays in place because the vector is
    // complete before the first thread starts.
    for (auto& worker : workers)
        running.emplace_back([&worker, &totals, deadline]() { worker->run(totals, deadline); });
    for (std::thread& thread : running)
        thread.join();
    std::ofstream out(argv[7]);
    // Grouped by worker in the order they ended, not sorted by time.
    for (const std::uint32_t latency : totals.latencies)
        out << latency << '\n';
    std::cout << "{\"games\":" << games << ",\"finished\":" << totals.finished
              << ",\"moves\":" << totals.latencies.size() << ",\"refused\":" << totals.refused << "}" << std::endl;
    // Status 1 also tells that the deadline cut some games short.
    return totals.finished == games ? 0 : 1;
}
