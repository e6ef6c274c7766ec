// The game's messages as bytes: every kind reads back as it was written, and
// every defect of layout or range is refused with its reason.

#include "net/game_message.h"

#include <gtest/gtest.h>

namespace vantrel::net {
namespace {

// Adds a made-up tag to the signed bytes. readMessage splits the tag off and returns it unchecked,
// which is why these tests need no key.
std::string payloadOf(const Message& message)
{
    const Bytes part = signedPart(message);
    std::string payload(part.begin(), part.end());
    payload.append(TagSize, '\x5a');
    return payload;
}

// Fills the fields of all kinds at once. The bytes within instance and guest all differ, which
// shows up a wrong byte order, and number and game fit in their lowest byte, so a defect can make
// them zero by changing a single byte.
Message sample(Kind kind)
{
    Message message;
    message.kind = kind;
    message.sender = Role::Guest;
    message.instance = 0x0102030405060708U;
    message.number = 77;
    message.game = 3;
    message.guest = 0x1112131415161718U;
    message.alternate = true;
    // A keep-alive carries a count of moves, up to 9 for a full board, where a move carries its
    // index, at most 8.
    message.index = kind == Kind::KeepAlive ? 9 : 4;
    message.cell = 8;
    message.wantAnswer = true;
    message.moves.cells = {4, 0, 8};
    message.moves.count = kind == Kind::Sync ? 3 : 0;
    return message;
}

TEST(GameMessage, EveryKindReadsBackAsWritten)
{
    for (const Kind kind :
         {Kind::Join, Kind::Welcome, Kind::Move, Kind::NewGame, Kind::Sync, Kind::KeepAlive, Kind::Leave}) {
        const Message written = sample(kind);
        const auto read = readMessage(payloadOf(written));
        // The failure text is evaluated only when the assertion fails, and only then does read
        // hold a string; std::get would throw otherwise.
        ASSERT_TRUE(std::holds_alternative<Received>(read)) << nameOf(kind) << ": " << std::get<std::string>(read);
        const Received& received = std::get<Received>(read);
        // Encoding what was read must give back the same bytes that came before the tag.
        EXPECT_EQ(received.signedPart, signedPart(received.message)) << "one form only, for " << nameOf(kind);
        EXPECT_EQ(received.signedPart, signedPart(written));
        EXPECT_EQ(received.tag, Bytes(TagSize, 0x5a));
        EXPECT_EQ(received.message.kind, kind);
        EXPECT_EQ(received.message.sender, Role::Guest);
        EXPECT_EQ(received.message.instance, written.instance);
        EXPECT_EQ(received.message.number, 77U);
        EXPECT_EQ(received.message.game, 3U);
    }
    const Received move = std::get<Received>(readMessage(payloadOf(sample(Kind::Move))));
    EXPECT_EQ(move.message.index, 4U);
    EXPECT_EQ(move.message.cell, 8U);
    const Received sync = std::get<Received>(readMessage(payloadOf(sample(Kind::Sync))));
    EXPECT_TRUE(sync.message.wantAnswer);
    EXPECT_EQ(sync.message.moves, sample(Kind::Sync).moves);
    const Received welcome = std::get<Received>(readMessage(payloadOf(sample(Kind::Welcome))));
    EXPECT_EQ(welcome.message.guest, 0x1112131415161718U);
    EXPECT_TRUE(welcome.message.alternate);
}

struct Defect {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    Kind kind;
    std::size_t at; // the byte changed, counted from the start
    std::uint8_t value;
    const char* reason;
};

class Defects : public ::testing::TestWithParam<Defect> {};

// Changes one byte of a payload that otherwise reads well, so the refusal comes from that byte
// alone.
TEST_P(Defects, AreRefusedWithTheirReason)
{
    std::string payload = payloadOf(sample(GetParam().kind));
    payload[GetParam().at] = static_cast<char>(GetParam().value);
    const auto read = readMessage(payload);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), GetParam().reason);
}

// The offsets follow the layout: version at 0, kind at 1, sender at 2, the low bytes of number and
// game at 14 and 16, the body's length at 17 and the body from 18. A move has its index at 18 and
// its cell at 19; a welcome's flag is at 26, after the eight bytes of guest; a resync has its flag
// at 18 and a cell at 20. A change of layout has to be followed here.
INSTANTIATE_TEST_SUITE_P(
    GameMessage, Defects,
    ::testing::Values(Defect{"Version", Kind::Move, 0, 2, "protocol version 2, not 1"},
                      Defect{"KindZero", Kind::Move, 1, 0, "unknown kind 0"},
                      Defect{"KindPastLeave", Kind::Move, 1, 8, "unknown kind 8"},
                      Defect{"Sender", Kind::Move, 2, 2, "unknown sender 2"},
                      Defect{"BodyLength", Kind::Move, 17, 3, "its length (52 bytes) is not that of its body"},
                      Defect{"NumberZero", Kind::Join, 14, 0, "message number 0"},
                      Defect{"GameZero", Kind::Join, 16, 0, "game number 0"},
                      Defect{"MoveIndex", Kind::Move, 18, 9, "a move numbered 9"},
                      Defect{"MoveCell", Kind::Move, 19, 9, "a move to cell 9, not a cell of the board"},
                      Defect{"MoveCellFar", Kind::Move, 19, 255, "a move to cell 255, not a cell of the board"},
                      Defect{"WelcomeFlag", Kind::Welcome, 26, 2, "a welcome whose alternation is neither 0 nor 1"},
                      Defect{"SyncFlag", Kind::Sync, 18, 7, "a resync whose answer flag is neither 0 nor 1"},
                      Defect{"SyncCell", Kind::Sync, 20, 12, "a resync with cell 12, not a cell of the board"},
                      Defect{"KeepAliveCount", Kind::KeepAlive, 18, 10, "a keep-alive counting 10 moves"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameMessage, RefusesBodiesOfTheWrongSize)
{
    std::string move = payloadOf(sample(Kind::Join));
    // Only the kind byte changes, so length and body still agree and the refusal has to come from
    // the size each kind demands.
    move[1] = static_cast<char>(Kind::Move);
    EXPECT_EQ(std::get<std::string>(readMessage(move)), "a move with a body of the wrong size");
    std::string leave = payloadOf(sample(Kind::Move));
    leave[1] = static_cast<char>(Kind::Leave);
    EXPECT_EQ(std::get<std::string>(readMessage(leave)), "a leave with a body of the wrong size");
    std::string sync = payloadOf(sample(Kind::Join));
    sync[1] = static_cast<char>(Kind::Sync);
    EXPECT_EQ(std::get<std::string>(readMessage(sync)), "a resync with a body of the wrong size");
}

TEST(GameMessage, RefusesWhatIsTooShortOrCut)
{
    EXPECT_EQ(std::get<std::string>(readMessage("")), "too short (0 bytes)");
    // A whole move is 52 bytes. Cutting or adding one byte leaves the length written inside it as
    // it was, so the total no longer fits.
    const std::string move = payloadOf(sample(Kind::Move));
    EXPECT_EQ(std::get<std::string>(readMessage(move.substr(0, move.size() - 1))),
              "its length (51 bytes) is not that of its body");
    EXPECT_EQ(std::get<std::string>(readMessage(move + "x")), "its length (53 bytes) is not that of its body");
}

} // namespace
} // namespace vantrel::net
