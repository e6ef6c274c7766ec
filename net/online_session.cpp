/*
 * Turns connection events, server bytes, clock ticks and the player's requests into one side of a
 * shared game. Each public call raises m_calls, gathers its results in m_out and hands them over
 * through finish(). Outgoing messages wait in m_jobs for their signature and incoming ones for
 * their verification. drain() takes both from the front in order, so a slow job holds back the
 * later ones. Play needs the derived keys and an answered INFO, in whichever order they come;
 * linkReady() then subscribes and joins or resyncs. After a dropped connection, the two sides
 * compare whole move lists before play goes on.
 */
#include "net/online_session.h"

#include <array>
#include <string_view>

namespace vantrel::net {

namespace {

// One id is enough because a connection carries a single subscription; subscribing and
// unsubscribing must both use it.
constexpr std::string_view SubscriptionId = "1";

Message messageOf(Kind kind, std::size_t index = 0, game::Cell cell = 0)
{
    Message message;
    message.kind = kind;
    message.index = static_cast<std::uint8_t>(index);
    message.cell = cell;
    return message;
}

std::string line(const std::string& text)
{
    return "Online game: " + text + ".";
}

} // namespace

std::string_view nameOf(Notice notice)
{
    switch (notice) {
    case Notice::WaitingForFriend: return "waiting-for-friend";
    case Notice::Joining: return "joining";
    case Notice::Joined: return "joined";
    case Notice::ConnectionLost: return "connection-lost";
    case Notice::Resumed: return "resumed";
    case Notice::PeerSilent: return "peer-silent";
    case Notice::PeerBack: return "peer-back";
    case Notice::PeerLeft: return "peer-left";
    case Notice::PeerDropped: return "peer-dropped";
    case Notice::NoHost: return "no-host";
    case Notice::ServerRefused: return "server-refused";
    }
    // Reached only by a value outside the enumerators, since each listed case returns.
    return "notice";
}

Session::Session(Role role, const InviteCode& code, Settings settings, Crypto& crypto, Entropy& entropy)
    : m_role(role), m_code(code), m_settings(std::move(settings)), m_crypto(crypto), m_entropy(entropy),
      m_reader(m_settings.limits)
{
    // Eight random bytes are packed into the 64-bit number that marks this sitting. The other side
    // keeps it as m_peer and refuses later messages that carry a different one.
    std::array<std::uint8_t, 8> instance{};
    m_entropy.fill(instance);
    for (const std::uint8_t byte : instance)
        m_instance = (m_instance << 8U) | byte;
    // A guest starts with false whatever its settings say and takes the host's choice from the
    // welcome.
    m_alternate = role == Role::Host && m_settings.alternate;
    ++m_calls;
    // A completion may come after the session is destroyed. The weak pointer expires with m_alive,
    // so the callback can tell before it touches any member.
    const std::weak_ptr<int> alive = m_alive;
    deriveGameKeys(m_crypto, code, m_settings.subjectPrefix, [this, alive](GameKeys keys) {
        if (alive.expired())
            return;
        // The two roles take the subjects crosswise: what the host sends on is what the guest
        // listens to.
        m_outbound = m_role == Role::Host ? keys.hostSubject : keys.guestSubject;
        m_inbound = m_role == Role::Host ? keys.guestSubject : keys.hostSubject;
        m_key = std::move(keys.key);
        keysDerived();
    });
    --m_calls;
}

bool Session::myTurn() const
{
    // Resyncing fails this test, so the player can't add a move while the two lists may still
    // differ.
    return (m_phase == Phase::Playing) && ready() && !m_game.over() && m_game.turn() == playerOf(m_role);
}

game::Player Session::firstOf(std::uint16_t number) const
{
    // With alternation, games 1, 3 and 5 open with Player::One and games 2 and 4 with Player::Two.
    // Both sides work this out from the number alone, so they must hold the same m_alternate.
    return !m_alternate || number % 2 == 1 ? game::Player::One : game::Player::Two;
}

Output Session::finish()
{
    // The count drops before the output is taken; completions that arrive after this call must use
    // m_wake to announce what they produced.
    --m_calls;
    return take();
}

Output Session::take()
{
    Output out = std::move(m_out);
    // Moving leaves the flags as they were, so without this reset an old close or accepted would
    // show up again in the next output.
    m_out = {};
    return out;
}

void Session::keysDerived()
{
    m_keysReady = true;
    // If the link isn't up yet, serverOp() calls linkReady() once INFO has been answered;
    // whichever of the two comes last starts the exchange.
    if (m_link == Link::Up)
        linkReady();
    if (m_calls == 0 && m_wake)
        m_wake();
}

Output Session::connected()
{
    ++m_calls;
    // A half-read line or payload of the old connection must not run into the first bytes of the
    // new one.
    m_reader.reset();
    m_link = Link::AwaitingInfo;
    // Jobs signed for an earlier connection keep the old count, and process() drops them by it.
    ++m_connection;
    return finish();
}

Output Session::disconnected()
{
    ++m_calls;
    // A connection still awaiting INFO counts as up here, while a second call in a row finds Down
    // and reports nothing.
    const bool wasUp = m_link != Link::Down;
    m_link = Link::Down;
    m_reader.reset();
    if (wasUp && m_phase != Phase::Ended) {
        if (m_phase == Phase::Playing)
            m_phase = Phase::Resyncing;
        m_out.events.emplace_back(Notice::ConnectionLost);
    }
    return finish();
}

Output Session::received(std::string_view bytes)
{
    ++m_calls;
    if (m_link == Link::Down)
        return finish();
    // Operations read before the break in the protocol are still carried out; the failure then
    // asks for the connection to be closed.
    const nats::ReadResult result = m_reader.read(bytes);
    for (const nats::ServerOp& op : result.ops)
        serverOp(op);
    if (result.failure) {
        m_out.log.push_back(line("the server's stream broke the protocol (" + *result.failure + "); reconnecting"));
        m_out.close = true;
    }
    return finish();
}

void Session::serverOp(const nats::ServerOp& op)
{
    switch (op.kind) {
    case nats::OpKind::Info:
        if (m_link != Link::AwaitingInfo)
            return; // a server tells its cluster's changes this way too
        if (const auto bytes = nats::connect(m_settings.credentials, "vantrel")) {
            m_out.send += *bytes;
            // CONNECT is already in m_out.send at this point, so the subscription that linkReady()
            // adds follows it on the wire.
            m_link = Link::Up;
            if (m_keysReady)
                linkReady();
        } else {
            m_out.log.push_back(line("the game's user name or password is not a plain word"));
            m_out.close = true;
        }
        return;
    case nats::OpKind::Ping: m_out.send += nats::pong(); return;
    case nats::OpKind::Pong:
    case nats::OpKind::Ok: return;
    case nats::OpKind::Err:
        m_out.log.push_back(line("the server said '" + op.message + "'"));
        // The event is given once a session, even if the server repeats the error on each
        // reconnect; the log line is written every time.
        if (!m_serverRefused && (op.message.find("Authorization") != std::string::npos ||
                                 op.message.find("Permissions") != std::string::npos)) {
            m_serverRefused = true;
            m_out.events.emplace_back(Notice::ServerRefused);
        }
        return;
    case nats::OpKind::Msg: incoming(op.delivery); return;
    }
}

void Session::linkReady()
{
    if (m_phase == Phase::Ended)
        return;
    std::array<std::uint8_t, 10> random{};
    m_entropy.fill(random);
    // A queue of its own for each connection: a connection the server has not
    // yet seen drop would otherwise take turns with this one at the messages.
    const std::string queue = "q" + base32(Bytes(random.begin(), random.end()));
    // The subscription goes out before any join or resync, so the answer can't arrive while nobody
    // is listening.
    if (const auto bytes = nats::subscribe(m_inbound, queue, SubscriptionId))
        m_out.send += *bytes;
    switch (m_phase) {
    case Phase::Preparing:
        m_phase = Phase::Waiting;
        m_out.events.emplace_back(m_role == Role::Host ? Notice::WaitingForFriend : Notice::Joining);
        [[fallthrough]];
    // A reconnect before the game began lands here directly: the guest joins again, without a
    // second notice, and the attempt counts toward joinAttempts.
    case Phase::Waiting:
        if (m_role == Role::Guest) {
            m_lastRetry = m_now;
            ++m_joins;
            send(messageOf(Kind::Join));
        }
        break;
    case Phase::Playing:
    case Phase::Resyncing:
        // The other side may have moved while this one was away, so play waits until handleSync()
        // finds both lists equal.
        m_phase = Phase::Resyncing;
        m_lastRetry = m_now;
        sendSync(true);
        break;
    case Phase::Ended: break;
    }
}

Output Session::tick(std::uint64_t nowMs)
{
    ++m_calls;
    if (!m_ticked) {
        // The clock starts now: what happened before it was at this moment.
        m_ticked = true;
        // Without this, a large first clock value would make every interval look long expired. It
        // also corrects an m_lastRetry that linkReady() set to 0 before the first tick.
        m_lastHeard = m_lastKeepAlive = m_lastRetry = nowMs;
    }
    m_now = nowMs;
    if (!ready() || m_phase == Phase::Ended)
        return finish();
    // The join sent by linkReady() is the first attempt. With the defaults and a steady link,
    // attempt 30 goes out about 58 seconds after it, and the guest gives up at about 60.
    if (m_phase == Phase::Waiting && m_role == Role::Guest && m_now - m_lastRetry >= m_settings.retryMs) {
        if (m_joins >= m_settings.joinAttempts) {
            end(Notice::NoHost);
            return finish();
        }
        m_lastRetry = m_now;
        ++m_joins;
        send(messageOf(Kind::Join));
    }
    if (m_phase == Phase::Resyncing && m_now - m_lastRetry >= m_settings.retryMs) {
        m_lastRetry = m_now;
        sendSync(true);
    }
    if (m_hasPeer && m_now - m_lastKeepAlive >= m_settings.keepAliveMs) {
        m_lastKeepAlive = m_now;
        // The index carries the number of moves held here, not a move's place, so the other side
        // can notice that one got lost.
        send(messageOf(Kind::KeepAlive, m_moves.count));
    }
    if (m_hasPeer && !m_silent && m_now - m_lastHeard >= m_settings.silentMs) {
        m_silent = true;
        m_out.events.emplace_back(Notice::PeerSilent);
    }
    return finish();
}

Output Session::play(game::Cell cell)
{
    ++m_calls;
    // The order matters: m_game.play() changes the board, so it may run only once the turn is
    // known to be this side's.
    if (!myTurn() || m_game.play(cell) != game::Outcome::Placed)
        return finish();
    m_moves.cells[m_moves.count++] = cell;
    // The count has already grown, so the index is one less: the third move is sent with index 2.
    send(messageOf(Kind::Move, m_moves.count - 1, cell));
    m_out.accepted = true;
    return finish();
}

Output Session::newGame()
{
    ++m_calls;
    // The last test keeps the 16-bit number from wrapping to 0, which the other side would take
    // for an old game.
    if (m_phase != Phase::Playing || !ready() || !m_game.over() || m_gameNumber == UINT16_MAX)
        return finish();
    // The game starts before the message is made because send() stamps it with m_gameNumber, which
    // must be the new number.
    startGame(static_cast<std::uint16_t>(m_gameNumber + 1));
    send(messageOf(Kind::NewGame));
    m_out.accepted = true;
    return finish();
}

Output Session::leave()
{
    ++m_calls;
    if (m_phase == Phase::Ended)
        return finish();
    if (ready()) {
        // The signature may come later, so the connection stays open until process() has published
        // the message and then sets close. Outgoing jobs are still processed after the phase
        // becomes Ended.
        send(messageOf(Kind::Leave));
        if (const auto bytes = nats::unsubscribe(SubscriptionId))
            m_out.send += *bytes;
    } else {
        m_out.close = true;
    }
    m_phase = Phase::Ended;
    return finish();
}

void Session::startGame(std::uint16_t number)
{
    m_gameNumber = number;
    m_game.newGame(firstOf(number));
    m_moves = {};
    m_out.events.emplace_back(GameStarted{number, firstOf(number)});
}

// Stops listening but leaves the connection open; received jobs still in the queue are dropped by
// process() because the phase is Ended.
void Session::end(Notice notice)
{
    m_phase = Phase::Ended;
    if (m_link == Link::Up)
        if (const auto bytes = nats::unsubscribe(SubscriptionId))
            m_out.send += *bytes;
    m_out.events.emplace_back(notice);
}

void Session::send(Message message)
{
    message.sender = m_role;
    message.instance = m_instance;
    // Numbers start at 1 and rise in queue order, which is also the order of publishing. The
    // receiver refuses a number not above the last it accepted, so sending out of order would lose
    // messages.
    message.number = ++m_sent;
    // A guest that joins has no game yet and its m_gameNumber is 0, so the join names game 1.
    message.game = message.kind == Kind::Join ? 1 : m_gameNumber;
    if (message.kind == Kind::Welcome) {
        message.guest = m_peer;
        message.alternate = m_alternate;
    }
    // The platform may complete at once, and the queue may move under it: it
    // is given its own copy of what it signs.
    const std::uint64_t id = m_firstJob + m_jobs.size();
    Job job;
    job.outgoing = true;
    job.connection = m_connection;
    job.message = message;
    job.signedPart = signedPart(message);
    const Bytes part = job.signedPart;
    m_jobs.push_back(std::move(job));
    const std::weak_ptr<int> alive = m_alive;
    m_crypto.sign(m_key, part, [this, alive, id](Bytes tag) {
        if (!alive.expired())
            complete(id, std::move(tag), true);
    });
}

void Session::sendSync(bool wantAnswer)
{
    // The whole move list is sent rather than the latest move, so one message fills any gap.
    Message sync = messageOf(Kind::Sync);
    sync.wantAnswer = wantAnswer;
    sync.moves = m_moves;
    send(sync);
}

void Session::incoming(const nats::Delivery& delivery)
{
    if (m_phase == Phase::Ended)
        return;
    // These checks need no key and run before anything is queued; each failure still counts toward
    // the refusal limit.
    if (delivery.subject != m_inbound)
        return refuse("a message on a subject of no game here");
    if (delivery.oversized)
        return refuse("a message longer than the game's limit");
    auto read = readMessage(delivery.payload);
    if (auto* reason = std::get_if<std::string>(&read))
        return refuse("a message that does not parse: " + *reason);
    auto& received = std::get<Received>(read);
    const std::uint64_t id = m_firstJob + m_jobs.size();
    Job job;
    job.message = received.message;
    job.signedPart = received.signedPart;
    // The message is only queued here. It takes effect in process(), after its verification and
    // after every older job has finished.
    m_jobs.push_back(std::move(job));
    const std::weak_ptr<int> alive = m_alive;
    m_crypto.verify(m_key, received.signedPart, received.tag, [this, alive, id](bool authentic) {
        if (!alive.expired())
            complete(id, {}, authentic);
    });
}

void Session::complete(std::uint64_t job, Bytes tag, bool authentic)
{
    // An id below m_firstJob has already left the queue, so a repeated completion changes nothing.
    if (job < m_firstJob || job - m_firstJob >= m_jobs.size())
        return;
    Job& waiting = m_jobs[job - m_firstJob];
    if (waiting.done)
        return;
    waiting.done = true;
    waiting.authentic = authentic;
    if (waiting.outgoing)
        waiting.tag = std::move(tag);
    drain();
    // Within a public call the caller gets the output as its return value, so a wake is needed
    // only outside one.
    if (m_calls == 0 && m_wake && (!m_out.send.empty() || !m_out.events.empty() || !m_out.log.empty() || m_out.close))
        m_wake();
}

void Session::drain()
{
    // Processing a job can send a message whose signature completes at once and leads back here.
    // The inner call returns and the outer loop picks up the new job, which keeps the order.
    if (m_draining)
        return;
    m_draining = true;
    while (!m_jobs.empty() && m_jobs.front().done) {
        // The job is taken out and m_firstJob advanced before processing, so that ids given out
        // meanwhile match their places. If job 6 finishes before job 5, it waits; once 5 is done,
        // both are processed and m_firstJob becomes 7.
        Job job = std::move(m_jobs.front());
        m_jobs.erase(m_jobs.begin());
        ++m_firstJob;
        process(job);
    }
    m_draining = false;
}

void Session::process(Job& job)
{
    if (job.outgoing) {
        // Signed for a connection that has since dropped: the resync on the
        // new one tells the other side instead.
        if (m_link != Link::Up || job.connection != m_connection || job.tag.size() != TagSize)
            return;
        std::string payload(job.signedPart.begin(), job.signedPart.end());
        payload.append(job.tag.begin(), job.tag.end());
        if (const auto bytes = nats::publish(m_outbound, payload))
            m_out.send += *bytes;
        if (job.message.kind == Kind::Leave)
            m_out.close = true;
        return;
    }
    if (m_phase == Phase::Ended)
        return;
    if (!job.authentic)
        return refuse("a " + std::string(nameOf(job.message.kind)) + " not signed with this game's key");
    handle(job.message);
}

void Session::refuse(const std::string& reason)
{
    m_out.log.push_back(line("refused " + reason));
    // The count covers the whole session and accepted messages don't lower it; with the default
    // limit the eighth refusal ends the sitting. The phase test prevents a second end.
    if (++m_refused >= m_settings.refusalLimit && m_phase != Phase::Ended) {
        m_out.log.push_back(
            line("stopped listening to the other side after " + std::to_string(m_refused) + " refused messages"));
        end(Notice::PeerDropped);
    }
}

// Call this only once a message has passed its checks. A refused message must neither use up a
// number nor count as a sign of life.
void Session::heard(const Message& message)
{
    m_peerNumber = message.number;
    m_lastHeard = m_now;
    if (m_silent) {
        m_silent = false;
        m_out.events.emplace_back(Notice::PeerBack);
    }
}

void Session::handle(const Message& message)
{
    const std::string name(nameOf(message.kind));
    // Both sides sign with the same key, so a valid tag alone does not show which of them wrote
    // the message.
    if (message.sender != otherRole(m_role))
        return refuse("a " + name + " that claims to come from this side");
    if (m_hasPeer && message.instance != m_peer)
        return refuse(message.kind == Kind::Join ? "a join from someone else: this game has its two players"
                                                 : "a " + name + " from another sitting");
    if (m_hasPeer && message.number <= m_peerNumber)
        return refuse("a " + name + " numbered " + std::to_string(message.number) + " again (replayed)");
    switch (message.kind) {
    case Kind::Join:
        heard(message);
        if (!m_hasPeer) {
            m_hasPeer = true;
            m_peer = message.instance;
            m_phase = Phase::Playing;
            m_out.events.emplace_back(Notice::Joined);
            startGame(1);
        }
        // A guest repeats its join until it is welcomed, so each accepted join gets an answer, but
        // only the first starts a game.
        send(messageOf(Kind::Welcome));
        return;
    case Kind::Welcome:
        // Several guests may hold the same code and so the same key; the instance number in the
        // welcome tells which one the host took.
        if (message.guest != m_instance)
            return refuse("a welcome for another player");
        heard(message);
        if (!m_hasPeer) {
            m_hasPeer = true;
            m_peer = message.instance;
            m_alternate = message.alternate;
            m_phase = Phase::Playing;
            m_out.events.emplace_back(Notice::Joined);
            startGame(1);
        }
        return;
    case Kind::Move:
    case Kind::NewGame:
    case Kind::Sync:
    case Kind::KeepAlive:
    case Kind::Leave: break;
    }
    if (!m_hasPeer)
        return refuse("a " + name + " before the game began");
    switch (message.kind) {
    case Kind::Move: return handleMove(message);
    case Kind::NewGame: return handleNewGame(message);
    case Kind::Sync: return handleSync(message);
    case Kind::KeepAlive: return handleKeepAlive(message);
    case Kind::Leave: heard(message); return end(Notice::PeerLeft);
    case Kind::Join:
    case Kind::Welcome: return;
    }
}

// Takes exactly the next move. With three moves held, index 3 is expected: a lower one is a repeat
// or a contradiction, a higher one means a gap. The board is tried last because a successful
// play() changes it.
void Session::handleMove(const Message& message)
{
    const std::string place = "move " + std::to_string(message.index + 1);
    if (message.game != m_gameNumber)
        return refuse("a move for game " + std::to_string(message.game) + " during game " +
                      std::to_string(m_gameNumber));
    if (message.index < m_moves.count)
        return refuse(m_moves.cells[message.index] == message.cell ? "a repeat of " + place
                                                                   : "a " + place + " unlike the one played");
    if (message.index > m_moves.count)
        return refuse("a " + place + " out of sequence: move " + std::to_string(m_moves.count + 1) + " is next");
    if (m_game.over())
        return refuse("a move after the end of the game");
    if (m_game.turn() != playerOf(message.sender))
        return refuse("a move out of turn");
    if (m_game.play(message.cell) != game::Outcome::Placed)
        return refuse("a move to cell " + std::to_string(message.cell + 1) + ", which is taken");
    heard(message);
    m_moves.cells[m_moves.count++] = message.cell;
    m_out.events.emplace_back(PeerMove{message.cell});
}

void Session::handleNewGame(const Message& message)
{
    if (message.game == m_gameNumber) {
        heard(message); // both asked at once: this game is that one
        return;
    }
    // The sum is an int, so after game 65535 it is 65536 and doesn't wrap round to match a game 0.
    if (message.game != m_gameNumber + 1)
        return refuse("a new game numbered " + std::to_string(message.game) + " after game " +
                      std::to_string(m_gameNumber));
    if (!m_game.over())
        return refuse("a new game while this one is in play");
    heard(message);
    startGame(message.game);
}

// Adopts moves this side missed, then answers if needed. All checks run on a separate board and
// come before heard(), so a refusal leaves the game untouched.
void Session::handleSync(const Message& message)
{
    // Their moves must make a game, and those this side lacks must be theirs.
    game::Game replay;
    replay.newGame(firstOf(message.game));
    std::array<game::Player, game::CellCount> movers{};
    for (std::size_t i = 0; i < message.moves.count; ++i) {
        // The player to move is noted before each move is played, as play() passes the turn on.
        movers[i] = replay.turn();
        if (replay.play(message.moves.cells[i]) != game::Outcome::Placed)
            return refuse("a resync whose moves make no game");
    }
    const bool nextGame = message.game == m_gameNumber + 1 && m_game.over();
    if (message.game < m_gameNumber) {
        heard(message);
        return sendSync(true); // they missed the new game
    }
    if (message.game != m_gameNumber && !nextGame)
        return refuse("a resync of game " + std::to_string(message.game) + " during game " +
                      std::to_string(m_gameNumber));
    // For the next game nothing has been played here yet, so their list is compared with an empty
    // one instead of the finished game's moves.
    const MoveList mine = nextGame ? MoveList{} : m_moves;
    const std::size_t common = std::min(mine.count, message.moves.count);
    for (std::size_t i = 0; i < common; ++i)
        if (mine.cells[i] != message.moves.cells[i])
            return refuse("a resync whose moves differ from this side's at move " + std::to_string(i + 1));
    // With three moves here and four there, the first three must match and the fourth must be the
    // sender's.
    for (std::size_t i = mine.count; i < message.moves.count; ++i)
        if (movers[i] != playerOf(message.sender))
            return refuse("a resync with a move of this side's that it never made");
    heard(message);
    if (nextGame)
        startGame(message.game);
    for (std::size_t i = m_moves.count; i < message.moves.count; ++i) {
        // The result needs no check: the same sequence has just been played through on the replay
        // board.
        m_game.play(message.moves.cells[i]);
        m_moves.cells[m_moves.count++] = message.moves.cells[i];
        m_out.events.emplace_back(PeerMove{message.moves.cells[i]});
    }
    const bool agreed = message.game == m_gameNumber && message.moves == m_moves;
    // Received jobs aren't tied to a connection, so this one may have been verified after the link
    // dropped; play must not resume then.
    if (agreed && m_phase == Phase::Resyncing && ready()) {
        m_phase = Phase::Playing;
        m_out.events.emplace_back(Notice::Resumed);
    }
    // If this side holds four moves and they sent three, it sends its list and asks for an answer.
    // They add the fourth and reply without asking, which ends the exchange.
    if (!agreed || message.wantAnswer)
        sendSync(!agreed);
}

void Session::handleKeepAlive(const Message& message)
{
    heard(message);
    // Only the side that is behind asks. If the other side is behind, it finds out from this
    // side's keep-alives.
    if (message.game > m_gameNumber || (message.game == m_gameNumber && message.index > m_moves.count))
        sendSync(true); // something of theirs never arrived
}

} // namespace vantrel::net
