// What the other side (or anyone who has the code) may send that the game
// must refuse: each is refused with one line, changes nothing, and the game
// goes on; a side that keeps sending them is no longer listened to.

#include "net/game_keys.h"
#include "tests/net/support/sitting.h"
#include "tests/support/games.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantrel::testing {
namespace {

// Messages as the friend would sign them, or not quite.
struct Forger {
    // The keys come from the host's code alone, as they would for anyone who holds it. The prefix
    // is the default one, so the sitting must use the default too.
    explicit Forger(Sitting& sitting) : sitting(sitting)
    {
        OpenSslCrypto crypto;
        // The callback writes into this object and the cryptography is a local, so the keys have
        // to be there by the time the constructor returns. Every other method relies on them.
        net::deriveGameKeys(crypto, sitting.host.session->code(), net::Settings{}.subjectPrefix,
                            [this](net::GameKeys derived) { keys = std::move(derived); });
    }

    // The friend's last message as it travelled.
    net::Received lastFromGuest() const
    {
        // Searched from the newest message back, since the server's record holds both sides'
        // messages in the order they were published. std::get throws if the payload does not
        // parse, which ends the test instead of forging from nothing.
        for (auto it = sitting.server.published.rbegin(); it != sitting.server.published.rend(); ++it)
            if (it->subject == keys.guestSubject)
                return std::get<net::Received>(net::readMessage(it->payload));
        throw std::logic_error("the friend has sent nothing");
    }
    // The raw bytes, tag included, so that a replay is exactly what was sent before.
    std::string lastPayloadFromGuest() const
    {
        for (auto it = sitting.server.published.rbegin(); it != sitting.server.published.rend(); ++it)
            if (it->subject == keys.guestSubject)
                return it->payload;
        throw std::logic_error("the friend has sent nothing");
    }

    // A message from the friend's sitting with a number never used.
    net::Message next(net::Kind kind) const
    {
        // The instance is copied from a real message, because one from another sitting is refused
        // for that alone. Each case can then be wrong in just the one thing it tests.
        const net::Message last = lastFromGuest().message;
        net::Message message;
        message.kind = kind;
        message.sender = net::Role::Guest;
        message.instance = last.instance;
        // Far past the friend's last number, so the message is not taken for a replay: after
        // number 2 this gives 102.
        message.number = last.number + 100;
        message.game = sitting.host.session->gameNumber();
        return message;
    }

    // The payload is the signed part followed by its tag. The tag is appended in the callback,
    // which must have run before the return.
    std::string sign(const net::Message& message, const net::Bytes& key) const
    {
        const net::Bytes part = net::signedPart(message);
        std::string payload(part.begin(), part.end());
        OpenSslCrypto crypto;
        crypto.sign(key, part, [&](net::Bytes tag) { payload.append(tag.begin(), tag.end()); });
        return payload;
    }
    std::string sign(const net::Message& message) const { return sign(message, keys.key); }

    // The index counts from 0 but the refusals count moves from 1: move(3, 2) is the fourth move,
    // to the cell with index 2, and index 5 is reported as move 6.
    net::Message move(std::size_t index, game::Cell cell) const
    {
        net::Message message = next(net::Kind::Move);
        message.index = static_cast<std::uint8_t>(index);
        message.cell = cell;
        return message;
    }
    // The cells are copied as given, without a check that they make a game, so that a case can
    // send the same cell twice. count is also the next free place, and ends as the number of
    // cells.
    net::Message sync(const std::vector<game::Cell>& cells) const
    {
        net::Message message = next(net::Kind::Sync);
        for (const game::Cell cell : cells)
            message.moves.cells[message.moves.count++] = cell;
        return message;
    }

    // Held by reference: the forger must not outlive the sitting, and it sees messages published
    // after it was made.
    Sitting& sitting;
    net::GameKeys keys;
};

// The payload is a function because it needs the keys and the last message of a sitting that
// exists only once the test runs. The line leaves out the prefix and the full stop, which the test
// adds.
struct BadMessage {
    const char* name;
    const char* before; // the moves played first, X (the host) first
    std::function<std::string(const Forger&)> payload;
    const char* line;
};

// Changes one byte after signing, so the tag no longer fits. In a signed move, byte 0 is the
// version, byte 1 the kind and byte 19 the cell, as the refusals below show. The place must lie
// within the payload.
std::string withByte(std::string payload, std::size_t at, std::uint8_t value)
{
    payload[at] = static_cast<char>(value);
    return payload;
}

const std::vector<BadMessage>& badMessages()
{
    // The expected lines also fix the order of the checks. A changed version, kind or cell 9 is
    // reported as not parsing, though the tag is wrong as well, so parsing comes before the
    // signature. Cell 1 at the same place does parse, and only then is the signature named.
    static const std::vector<BadMessage> cases{
        {"Garbage", "0 4", [](const Forger&) { return std::string("hello"); },
         "refused a message that does not parse: too short (5 bytes)"},
        {"Oversized", "0 4", [](const Forger&) { return std::string(600, 'x'); },
         "refused a message longer than the game's limit"},
        {"OtherVersion", "0 4 8", [](const Forger& f) { return withByte(f.sign(f.move(3, 2)), 0, 2); },
         "refused a message that does not parse: protocol version 2, not 1"},
        {"UnknownKind", "0 4 8", [](const Forger& f) { return withByte(f.sign(f.move(3, 2)), 1, 42); },
         "refused a message that does not parse: unknown kind 42"},
        {"CellOffTheBoard", "0 4 8", [](const Forger& f) { return withByte(f.sign(f.move(3, 2)), 19, 9); },
         "refused a message that does not parse: a move to cell 9, not a cell of the board"},
        {"CutShort", "0 4 8", [](const Forger& f) { return f.sign(f.move(3, 2)).substr(0, 40); },
         "refused a message that does not parse: too short (40 bytes)"},
        {"AnotherKey", "0 4 8", [](const Forger& f) { return f.sign(f.move(3, 2), net::Bytes(32, 7)); },
         "refused a move not signed with this game's key"},
        {"TagAltered", "0 4 8",
         [](const Forger& f) {
             std::string payload = f.sign(f.move(3, 2));
             // Flipping one bit always changes the byte, whatever the tag is, where a fixed value
             // could happen to match it.
             payload.back() = static_cast<char>(payload.back() ^ 1);
             return payload;
         },
         "refused a move not signed with this game's key"},
        {"BodyAlteredAfterSigning", "0 4 8", [](const Forger& f) { return withByte(f.sign(f.move(3, 2)), 19, 1); },
         "refused a move not signed with this game's key"},
        {"OutOfTurn", "0 4", [](const Forger& f) { return f.sign(f.move(2, 1)); }, "refused a move out of turn"},
        {"TakenCell", "0 4 8", [](const Forger& f) { return f.sign(f.move(3, 0)); },
         "refused a move to cell 1, which is taken"},
        {"AfterTheEnd", "0 3 1 4 2", [](const Forger& f) { return f.sign(f.move(5, 8)); },
         "refused a move after the end of the game"},
        {"Duplicate", "0 4 8", [](const Forger& f) { return f.sign(f.move(1, 4)); }, "refused a repeat of move 2"},
        {"RewritesAPlayedMove", "0 4 8", [](const Forger& f) { return f.sign(f.move(1, 5)); },
         "refused a move 2 unlike the one played"},
        {"OutOfSequence", "0 4 8", [](const Forger& f) { return f.sign(f.move(5, 1)); },
         "refused a move 6 out of sequence: move 4 is next"},
        {"OtherGame", "0 4 8",
         [](const Forger& f) {
             // Right in everything but the game number, and signed after the change, so the
             // signature holds and the number alone is at fault.
             net::Message move = f.move(3, 2);
             move.game = 2;
             return f.sign(move);
         },
         "refused a move for game 2 during game 1"},
        {"Replayed", "0 4 8", [](const Forger& f) { return f.lastPayloadFromGuest(); },
         "refused a move numbered 2 again (replayed)"},
        {"OldNumberNewMove", "0 4 8",
         [](const Forger& f) {
             // The friend's last message here is its move to cell 4, sent with number 2. The
             // content is new but the number is used, so it is refused just as the exact replay
             // above is.
             net::Message move = f.move(3, 2);
             move.number = f.lastFromGuest().message.number;
             return f.sign(move);
         },
         "refused a move numbered 2 again (replayed)"},
        {"ClaimsToBeTheHost", "0 4 8",
         [](const Forger& f) {
             // The signature is good, since the key comes from the code and does not tell the
             // sides apart. The sender field has to be checked on its own.
             net::Message move = f.move(3, 2);
             move.sender = net::Role::Host;
             return f.sign(move);
         },
         "refused a move that claims to come from this side"},
        {"AnotherSitting", "0 4 8",
         [](const Forger& f) {
             net::Message move = f.move(3, 2);
             // Differs from the real instance in one bit, so it can never equal it.
             move.instance ^= 1;
             return f.sign(move);
         },
         "refused a move from another sitting"},
        {"NewGameInPlay", "0 4",
         [](const Forger& f) {
             // next() fills in the game in progress, so the number is raised to 2, the right one
             // for a new game. What remains wrong is that game 1 has not ended.
             net::Message newGame = f.next(net::Kind::NewGame);
             newGame.game = 2;
             return f.sign(newGame);
         },
         "refused a new game while this one is in play"},
        {"NewGameSkipsAGame", "0 3 1 4 2",
         [](const Forger& f) {
             // Here game 1 has ended with X on 0, 1 and 2, so a new game is in order, but it has
             // to be number 2.
             net::Message newGame = f.next(net::Kind::NewGame);
             newGame.game = 3;
             return f.sign(newGame);
         },
         "refused a new game numbered 3 after game 1"},
        {"ResyncOfNoGame", "0 4",
         [](const Forger& f) {
             // The same cell twice: no game can be played this way, whatever this side's own moves
             // are.
             return f.sign(f.sync({0, 0}));
         },
         "refused a resync whose moves make no game"},
        {"ResyncThatDiffers", "0 4 8",
         [](const Forger& f) {
             // The game played was 0, 4, 8. The second entry is the first to differ, which the
             // refusal counts as move 2.
             return f.sign(f.sync({0, 5, 8}));
         },
         "refused a resync whose moves differ from this side's at move 2"},
        {"ResyncWithAMoveNeverMade", "0 4",
         [](const Forger& f) {
             // The first two moves agree with the game, but the third would be X's, the host's
             // own. Taking it would let the friend move for the host.
             return f.sign(f.sync({0, 4, 8}));
         },
         "refused a resync with a move of this side's that it never made"},
        {"ResyncOfAFutureGame", "0 4",
         [](const Forger& f) {
             // The list of moves is empty, so nothing in it can be at fault; game 3 is two past
             // the one in progress.
             net::Message sync = f.sync({});
             sync.game = 3;
             return f.sign(sync);
         },
         "refused a resync of game 3 during game 1"},
    };
    return cases;
}

class BadMessages : public ::testing::TestWithParam<BadMessage> {};

TEST_P(BadMessages, AreRefusedWithOneLineAndChangeNothing)
{
    auto sitting = joinedSitting();
    for (const int cell : movesOf(GetParam().before))
        ASSERT_TRUE(sitting->play(mover(*sitting), static_cast<game::Cell>(cell)));
    // Made after the moves, though only the keys are fixed here: the friend's last message is
    // looked up when the payload is built.
    const Forger forger(*sitting);
    const net::Session& host = *sitting->host.session;
    // These are copies, while host refers to the live session, so the checks below compare the
    // state before with the state after.
    const game::Game before = host.game();
    const net::MoveList movesBefore = host.moves();
    const auto noticesBefore = sitting->host.notices;

    // Delivered on the friend's subject, as its own messages are, so the refusal has to come from
    // the content and not from where it arrived.
    sitting->server.deliver(forger.keys.guestSubject, GetParam().payload(forger));
    sitting->run();

    // Exactly one line, and an ASSERT because the next check reads the first entry.
    ASSERT_EQ(sitting->host.log.size(), 1U);
    EXPECT_EQ(sitting->host.log[0], "Online game: " + std::string(GetParam().line) + ".");
    EXPECT_EQ(host.game(), before);
    EXPECT_EQ(host.moves(), movesBefore);
    EXPECT_EQ(host.gameNumber(), 1U);
    EXPECT_EQ(sitting->host.view, before) << "the host's screen shows what it showed";
    EXPECT_EQ(sitting->host.notices, noticesBefore);
    EXPECT_EQ(host.phase(), net::Phase::Playing);

    // And the game goes on as before, on both screens alike.
    if (!before.over()) {
        // A game that is not over has an empty cell, so the search cannot reach the end. With 0
        // and 4 taken it finds cell 1.
        const game::Cell free = static_cast<game::Cell>(
            std::find(before.board().begin(), before.board().end(), game::Mark::Empty) - before.board().begin());
        // mover picks whichever side is next: after 0 and 4 the host plays, after 0, 4 and 8 the
        // guest. The second case shows the friend's real messages are still taken after the forged
        // one.
        EXPECT_TRUE(sitting->play(mover(*sitting), free));
    }
    EXPECT_EQ(captions(sitting->host.view.board()), captions(sitting->guest.view.board()));
    EXPECT_TRUE(sitting->guest.log.empty());
}

INSTANTIATE_TEST_SUITE_P(OnlineGame, BadMessages, ::testing::ValuesIn(badMessages()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadMessages, OnASubjectOfNoGameAreRefusedToo)
{
    auto sitting = joinedSitting();
    // Written straight into the host's connection, since the point is a subject the host has no
    // game on. The size of 5 matches hello, so the stream itself stays whole and only the message
    // is refused.
    sitting->server.inject(sitting->host.connection, "MSG vantrel.g.OTHER.j 1 5\r\nhello\r\n");
    sitting->run();
    EXPECT_EQ(sitting->host.log,
              std::vector<std::string>{"Online game: refused a message on a subject of no game here."});
    EXPECT_TRUE(sitting->play(sitting->host, 4));
}

TEST(BadMessages, ASideThatKeepsSendingThemIsNoLongerListenedTo)
{
    net::Settings settings;
    // A low limit, so that three refusals stay under it and the fourth reaches it.
    settings.refusalLimit = 4;
    auto sitting = joinedSitting(settings);
    sitting->play(sitting->host, 0);
    const Forger forger(*sitting);
    for (int i = 0; i < 3; ++i)
        sitting->server.deliver(forger.keys.guestSubject, "junk");
    sitting->run();
    EXPECT_EQ(sitting->host.log.size(), 3U);
    EXPECT_EQ(sitting->host.session->phase(), net::Phase::Playing) << "three are not yet too many";
    // The fourth is of another sort: properly signed and in turn, but to the cell the host has
    // taken. Refusals count together whatever their reason.
    sitting->server.deliver(forger.keys.guestSubject, forger.sign(forger.move(1, 0)));
    sitting->run();
    // Three lines for the junk, one for the taken cell and one to say that listening has stopped.
    ASSERT_EQ(sitting->host.log.size(), 5U);
    EXPECT_EQ(sitting->host.log.back(), "Online game: stopped listening to the other side after 4 refused messages.");
    EXPECT_EQ(sitting->host.notices.back(), net::Notice::PeerDropped);
    EXPECT_EQ(sitting->host.session->phase(), net::Phase::Ended);

    // A real move of the friend's and one more piece of junk: after the end neither is taken, and
    // neither adds a line.
    sitting->play(sitting->guest, 4);
    sitting->server.deliver(forger.keys.guestSubject, "junk");
    sitting->run();
    EXPECT_EQ(captions(sitting->host.view.board()), "X........") << "nothing more reaches the board";
    EXPECT_EQ(sitting->host.log.size(), 5U) << "and nothing more is printed";
}

} // namespace
} // namespace vantrel::testing
