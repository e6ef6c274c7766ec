#pragma once

// One online sitting between two players, as a run time drives it: it is fed
// the connection's events, the bytes the server sent and the clock, and the
// player's own requests; each call answers with the bytes to send, what to
// show or apply (in order) and the lines for stderr. Every message from the
// network is read strictly, authenticated and checked against the game before
// anything changes; a refused one changes nothing and gives one line.
//
// The host plays X; with alternation (the host's choice) the first move goes
// to the other player each new game. Undo and redo are off online.

#include "game/game.h"
#include "net/game_keys.h"
#include "net/game_message.h"
#include "net/invite_code.h"
#include "net/nats_protocol.h"
#include "net/platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::net {

struct Settings {
    nats::Credentials credentials{"vantrel", "noughts"};
    nats::Limits limits;
    bool alternate = false; // the host's choice; the friend learns it when welcomed
    std::uint64_t keepAliveMs = 5000;
    std::uint64_t silentMs = 16000; // the other player is said to be gone after this long unheard
    std::uint64_t retryMs = 2000;   // a join or a resync that has no answer is sent again this often
    unsigned joinAttempts = 30;     // then nobody is taken to host the code
    unsigned refusalLimit = 8;      // refused messages before the other side is no longer listened to
    std::string subjectPrefix = "vantrel.g";
};

enum class Notice : std::uint8_t {
    WaitingForFriend, // the host is reachable: the code can be given out
    Joining,          // the friend is looking for the host
    Joined,           // both are in: the first game starts
    ConnectionLost,   // this side's connection dropped; play waits until it is back
    Resumed,          // back, and both sides agree on the moves again
    PeerSilent,       // nothing heard from the other player for a while
    PeerBack,         // heard again
    PeerLeft,         // the other player closed the game
    PeerDropped,      // the other side kept sending refused messages and is no longer listened to
    NoHost,           // nobody answered the code
    ServerRefused,    // the server refused the game's user or one of its subjects
};

std::string_view nameOf(Notice notice);

struct PeerMove {
    game::Cell cell = 0;
};

struct GameStarted {
    std::uint16_t number = 1;
    game::Player first = game::Player::One;
};

using Event = std::variant<Notice, PeerMove, GameStarted>;

struct Output {
    std::string send;             // bytes for the connection, in order
    std::vector<Event> events;    // what to show and apply, in order
    std::vector<std::string> log; // lines for stderr
    bool close = false;           // close the connection once `send` is written, then tell disconnected()
    bool accepted = false;        // play() and newGame(): the request was taken
};

enum class Phase : std::uint8_t { Preparing, Waiting, Playing, Resyncing, Ended };

class Session {
public:
    // The host makes a new code (InviteCode::make); the friend passes the one it was given.
    Session(Role role, const InviteCode& code, Settings settings, Crypto& crypto, Entropy& entropy);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() = default;

    Output connected();
    Output received(std::string_view bytes);
    Output disconnected();
    // The run time's monotonic clock, a few times a second.
    Output tick(std::uint64_t nowMs);

    Output play(game::Cell cell);
    Output newGame();
    Output leave();

    // What completions of the platform's cryptography produced since the
    // last call; `wake` is called when there is something to take.
    Output take();
    void setWake(std::function<void()> wake) { m_wake = std::move(wake); }

    Role role() const { return m_role; }
    const InviteCode& code() const { return m_code; }
    Phase phase() const { return m_phase; }
    const game::Game& game() const { return m_game; }
    const MoveList& moves() const { return m_moves; }
    std::uint16_t gameNumber() const { return m_gameNumber; }
    bool myTurn() const;
    unsigned refused() const { return m_refused; }

private:
    enum class Link : std::uint8_t { Down, AwaitingInfo, Up };
    struct Job {
        bool outgoing = false;
        unsigned connection = 0; // outgoing: the connection it was made for
        Message message;
        Bytes signedPart;
        Bytes tag;
        bool done = false;
        bool authentic = false;
    };

    game::Player firstOf(std::uint16_t number) const;
    bool ready() const { return m_link == Link::Up && m_keysReady; }
    void keysDerived();
    void linkReady();
    void serverOp(const nats::ServerOp& op);
    void incoming(const nats::Delivery& delivery);
    void handle(const Message& message);
    void handleMove(const Message& message);
    void handleNewGame(const Message& message);
    void handleSync(const Message& message);
    void handleKeepAlive(const Message& message);
    void refuse(const std::string& reason);
    void heard(const Message& message);
    void startGame(std::uint16_t number);
    void end(Notice notice);
    void send(Message message);
    void sendSync(bool wantAnswer);
    void complete(std::uint64_t job, Bytes tag, bool authentic);
    void drain();
    void process(Job& job);
    Output finish();

    Role m_role;
    InviteCode m_code;
    Settings m_settings;
    Crypto& m_crypto;
    Entropy& m_entropy;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::function<void()> m_wake;
    Output m_out;
    int m_calls = 0;

    nats::Reader m_reader;
    Link m_link = Link::Down;
    unsigned m_connection = 0; // counts the connections
    bool m_keysReady = false;
    Bytes m_key;
    std::string m_outbound;
    std::string m_inbound;

    Phase m_phase = Phase::Preparing;
    std::uint64_t m_instance = 0;
    std::uint64_t m_peer = 0;
    bool m_hasPeer = false;
    std::uint32_t m_sent = 0;
    std::uint32_t m_peerNumber = 0;
    bool m_alternate = false;
    game::Game m_game;
    MoveList m_moves;
    std::uint16_t m_gameNumber = 0;

    std::uint64_t m_now = 0;
    std::uint64_t m_lastHeard = 0;
    std::uint64_t m_lastKeepAlive = 0;
    std::uint64_t m_lastRetry = 0;
    bool m_ticked = false;
    bool m_silent = false;
    bool m_serverRefused = false;
    unsigned m_joins = 0;
    unsigned m_refused = 0;

    std::vector<Job> m_jobs; // waiting for the platform, oldest first (never more than a few)
    std::uint64_t m_firstJob = 0;
    bool m_draining = false;
};

} // namespace vantrel::net
