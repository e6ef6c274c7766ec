// The reader of the server's operations: what each stream reads as, whatever
// its split into chunks; where its limits stop it; random streams that must
// leave it whole and small.

#include "net/nats_protocol.h"
#include "tests/support/seed.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantrel::net::nats {
namespace {

// An operation as one short line, to compare whole readings at once.
std::string describe(const ServerOp& op)
{
    // An oversized message shows the flag in place of its payload, so no case here depends on what
    // the payload holds then. Only the flags that are set appear, so an INFO with neither reads as
    // its number alone.
    switch (op.kind) {
    case OpKind::Info:
        return "INFO max_payload=" + std::to_string(op.info.maxPayload) + (op.info.authRequired ? " auth" : "") +
               (op.info.headers ? " headers" : "");
    case OpKind::Msg:
        return "MSG " + op.delivery.subject + " sid=" + op.delivery.sid +
               (op.delivery.oversized ? " oversized" : " [" + op.delivery.payload + "]");
    case OpKind::Ping: return "PING";
    case OpKind::Pong: return "PONG";
    case OpKind::Ok: return "+OK";
    case OpKind::Err: return "-ERR " + op.message;
    }
    // Reached only by a kind outside the cases above. No expected list holds this text, so such an
    // operation fails the comparison instead of passing unseen.
    return "?";
}

// What several reads gave, joined in order. An empty failure stands for no failure, so the tests
// can compare it with one flag.
struct Reading {
    std::vector<std::string> ops;
    std::string failure;
};

// The caller owns the reader, so a limit learned from an INFO or a broken state carries over into
// the next call. Reading goes on after a failure on purpose: anything a broken reader still gave
// would land in ops and fail the comparison.
Reading readAll(Reader& reader, const std::vector<std::string_view>& chunks)
{
    Reading reading;
    for (const std::string_view chunk : chunks) {
        ReadResult result = reader.read(chunk);
        // One read can give both operations and a failure: PING, then HELLO there, gives a PING
        // and then breaks. The operations are therefore taken whether or not the read failed.
        for (const ServerOp& op : result.ops)
            reading.ops.push_back(describe(op));
        if (result.failure)
            reading.failure = *result.failure;
    }
    return reading;
}

// For a stream that fails, ops lists what was read before the break. The stream is a std::string,
// not a C string, so its length does not depend on where a zero byte stands.
struct StreamCase {
    const char* name;
    std::string stream;
    std::vector<std::string> ops;
    bool fails;
};

const std::vector<StreamCase>& streams()
{
    // Sizes count payload bytes without the closing line end: 6 covers a line end and PING, so
    // that PING is data, not an operation. With size 2 and abc, the c stands where the line end
    // must be. The huge size has twenty digits and does not fit in 64 bits. A size of 9 after a
    // max_payload of 8 breaks the stream, though the INFO itself is still given.
    static const std::vector<StreamCase> cases{
        {"InfoThenPing",
         "INFO {\"server_id\":\"N1\",\"version\":\"2.9.10\",\"max_payload\":1048576,\"auth_required\":true,"
         "\"connect_urls\":[\"a:1\",\"b:2\"],\"nested\":{\"x\":[1,{\"y\":2}]},\"headers\":true}\r\nPING\r\n",
         {"INFO max_payload=1048576 auth headers", "PING"},
         false},
        {"MessagesWithAndWithoutReply",
         "MSG game.a 1 5\r\nhello\r\nMSG game.b 1 inbox.7 0\r\n\r\n+OK\r\nPONG\r\n",
         {"MSG game.a sid=1 [hello]", "MSG game.b sid=1 []", "+OK", "PONG"},
         false},
        {"PayloadHoldingLineEnds",
         std::string("MSG g 1 6\r\n\r\nPING\r\n", 17) + "\r\n",
         {"MSG g sid=1 [\r\nPING]"},
         false},
        {"LowerCaseNamesAndTabs", "ping\r\nmsg\tg\t2\t3\r\nabc\r\n", {"PING", "MSG g sid=2 [abc]"}, false},
        {"ErrorText",
         "-ERR 'Permissions Violation for Subscription to \"vantrel.>\"'\r\n",
         {"-ERR Permissions Violation for Subscription to \"vantrel.>\""},
         false},
        {"UnknownOperation", "PING\r\nHELLO there\r\nPING\r\n", {"PING"}, true},
        {"BareLineFeed", "PING\n", {}, true},
        {"PingWithArguments", "PING now\r\n", {}, true},
        {"InfoNotAnObject", "INFO [1,2]\r\n", {}, true},
        {"InfoUnterminated", "INFO {\"max_payload\":1\r\n", {}, true},
        {"InfoTrailingText", "INFO {\"max_payload\":10} x\r\n", {}, true},
        {"InfoPayloadNotANumber", "INFO {\"max_payload\":\"lots\"}\r\n", {}, true},
        {"InfoPayloadZero", "INFO {\"max_payload\":0}\r\n", {}, true},
        {"InfoPayloadNegative", "INFO {\"max_payload\":-5}\r\n", {}, true},
        {"InfoFlagNotABoolean", "INFO {\"headers\":1}\r\n", {}, true},
        {"MsgWithoutSize", "MSG g 1\r\n", {}, true},
        {"MsgSizeNotANumber", "MSG g 1 ten\r\n", {}, true},
        {"MsgSizeHuge", "MSG g 1 99999999999999999999\r\n", {}, true},
        {"MsgLongerThanItsSize", "MSG g 1 2\r\nabc\r\n", {}, true},
        {"MsgOfFiveArguments", "MSG g 1 r s 2\r\nab\r\n", {}, true},
        {"MsgSidWithControlBytes", std::string("MSG g \x01 2\r\nab\r\n"), {}, true},
        {"HeadersNotAskedFor", "HMSG g 1 10 12\r\n", {}, true},
        {"MsgOverTheServersOwnLimit", "INFO {\"max_payload\":8}\r\nMSG g 1 9\r\n", {"INFO max_payload=8"}, true},
    };
    return cases;
}

class Streams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Streams, ReadTheSameWhole)
{
    Reader reader;
    const Reading reading = readAll(reader, {GetParam().stream});
    EXPECT_EQ(reading.ops, GetParam().ops);
    // Only the presence of a failure is compared, not its text, which is printed on a mismatch.
    // The next check asks the reader itself, since its lasting state must agree with what the read
    // returned.
    EXPECT_EQ(!reading.failure.empty(), GetParam().fails) << reading.failure;
    EXPECT_EQ(reader.failed(), GetParam().fails);
}

TEST_P(Streams, ReadTheSameAtEverySplit)
{
    const std::string& stream = GetParam().stream;
    // The end is included, so both an empty first chunk (split at 0) and an empty second one are
    // tried. The 6 bytes of PING with its line end give 7 splits, one of them between the two
    // bytes of the line end.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        // A new reader for each split, since one that has failed stays broken until reset and
        // would spoil the splits after it.
        Reader reader;
        const std::string_view all = stream;
        const Reading reading = readAll(reader, {all.substr(0, split), all.substr(split)});
        EXPECT_EQ(reading.ops, GetParam().ops) << "split at " << split;
        EXPECT_EQ(!reading.failure.empty(), GetParam().fails) << "split at " << split;
    }
}

TEST_P(Streams, ReadTheSameByteByByte)
{
    const std::string& stream = GetParam().stream;
    std::vector<std::string_view> bytes;
    // The view is made before substr, so each piece points into stream. substr on the string
    // itself would return a temporary, and the stored view would be left dangling.
    for (std::size_t at = 0; at < stream.size(); ++at)
        bytes.push_back(std::string_view(stream).substr(at, 1));
    // One reader takes all the one-byte chunks, so every name, number, line end and payload has to
    // be put together across reads.
    Reader reader;
    const Reading reading = readAll(reader, bytes);
    EXPECT_EQ(reading.ops, GetParam().ops);
    EXPECT_EQ(!reading.failure.empty(), GetParam().fails);
}

// googletest wants unique test names of letters, digits and underscores, which is why the cases
// are named without spaces.
INSTANTIATE_TEST_SUITE_P(ServerStreams, Streams, ::testing::ValuesIn(streams()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderLimits, ALineLongerThanTheLimitBreaksTheStreamBeforeItIsKept)
{
    Reader reader({.line = 64, .payload = 16});
    // This is 119 bytes with no line end: 19 of text and 100 of filler. The reader has to fail on
    // the length alone, without waiting for the end of the line.
    const ReadResult result = reader.read("INFO {\"server_id\":\"" + std::string(100, 'a'));
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(*result.failure, "a line from the server is longer than 64 bytes");
    EXPECT_EQ(reader.buffered(), 0U);
    EXPECT_TRUE(reader.read("PING\r\n").ops.empty()) << "a broken stream reads nothing more";
    reader.reset();
    EXPECT_EQ(reader.read("PING\r\n").ops.size(), 1U) << "a new connection reads again";
}

TEST(ReaderLimits, APayloadOverTheLimitIsSkippedAndWhatFollowsIsRead)
{
    Reader reader({.line = 64, .payload = 16});
    // 17 is one over the payload limit and 16 is exactly at it. The joined string is a temporary
    // that lives to the end of this statement, which is enough because the reading holds strings
    // of its own.
    const Reading reading = readAll(reader, {"MSG g 1 17\r\n" + std::string(17, 'x') + "\r\nMSG g 1 16\r\n" +
                                             std::string(16, 'y') + "\r\nPING\r\n"});
    EXPECT_EQ(reading.ops, (std::vector<std::string>{"MSG g sid=1 oversized",
                                                     "MSG g sid=1 [" + std::string(16, 'y') + "]", "PING"}));
    EXPECT_TRUE(reading.failure.empty());
}

TEST(ReaderLimits, TheServersMaxPayloadLowersTheOwnLimitUntilTheNextConnection)
{
    Reader reader({.line = 128, .payload = 16});
    // The limit in force is now the server's 4, not the 16 given above: a size of 4 is read and 5
    // breaks the stream. No payload follows the second header, so the header alone decides.
    const Reading first = readAll(reader, {"INFO {\"max_payload\":4}\r\nMSG g 1 4\r\nabcd\r\nMSG g 1 5\r\n"});
    EXPECT_EQ(first.ops, (std::vector<std::string>{"INFO max_payload=4", "MSG g sid=1 [abcd]"}));
    EXPECT_EQ(first.failure, "the server sent a MSG larger than its own max_payload");
    reader.reset();
    // The same size of 5 is read after the reset, since only the reader's own limit of 16 applies
    // again.
    const Reading second = readAll(reader, {"MSG g 1 5\r\nabcde\r\n"});
    EXPECT_EQ(second.ops, (std::vector<std::string>{"MSG g sid=1 [abcde]"}));
}

TEST(ReaderLimits, ALargeServerMaxPayloadDoesNotRaiseTheOwnLimit)
{
    Reader reader({.line = 128, .payload = 8});
    // 9 is over the reader's own limit but far under the server's, so the message is skipped as
    // oversized and the stream stays whole. Over the server's own limit it would be a failure.
    const Reading reading = readAll(reader, {"INFO {\"max_payload\":1048576}\r\nMSG g 1 9\r\n123456789\r\n"});
    EXPECT_EQ(reading.ops, (std::vector<std::string>{"INFO max_payload=1048576", "MSG g sid=1 oversized"}));
}

// Random streams, and valid streams with random damage: the reader never holds
// more than a line and a payload, and once broken stays broken until reset.
TEST(ReaderUnderRandomInput, StaysWithinItsLimitsAndNeverRecoversByItself)
{
    const unsigned seed = vantrel::testing::testSeed();
    std::mt19937 random(seed);
    const Limits limits{.line = 256, .payload = 64};
    // The 300 letters alone pass the line limit of 256, and 99999999 makes a size far over the
    // payload limit. The zero byte is built with a count, because a literal would end at it and
    // give an empty string.
    const std::vector<std::string> pieces{"MSG ",
                                          "INFO ",
                                          "PING",
                                          "PONG",
                                          "+OK",
                                          "-ERR ",
                                          "\r\n",
                                          "\r",
                                          "\n",
                                          " ",
                                          "{",
                                          "}",
                                          "\"max_payload\":",
                                          "12",
                                          "99999999",
                                          "g.a",
                                          "1",
                                          "\t",
                                          "[",
                                          std::string(1, '\0'),
                                          std::string(300, 'z')};
    for (int stream = 0; stream < 2000; ++stream) {
        Reader reader(limits);
        std::string bytes;
        const bool damagedValid = stream % 2 == 0;
        if (damagedValid) {
            // The last message's 40 bytes fit the limit of 64 but not the 32 named in the INFO, so
            // the reader has a limit of the server's to apply as well, unless the damage falls on
            // these numbers.
            bytes = "INFO {\"max_payload\":32}\r\nMSG a.b 1 5\r\nhello\r\nPING\r\nMSG a.b 1 40\r\n" +
                    std::string(40, 'p') + "\r\n";
            std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
            std::uniform_int_distribution<int> byte(0, 255);
            // The places may coincide and a byte may be replaced by its own value, so at most
            // three bytes change.
            for (int damage = 0; damage < 3; ++damage)
                bytes[at(random)] = static_cast<char>(byte(random));
        } else {
            std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
            for (int count = 0; count < 40; ++count)
                bytes += pieces[piece(random)];
        }
        std::uniform_int_distribution<std::size_t> chunk(1, 32);
        bool broken = false;
        for (std::size_t at = 0; at < bytes.size();) {
            // The last chunk is cut to what is left: with 10 bytes to go, a draw of 25 gives 10. A
            // chunk is never empty, so the loop always ends.
            const std::size_t size = std::min(chunk(random), bytes.size() - at);
            const ReadResult result = reader.read(std::string_view(bytes).substr(at, size));
            at += size;
            // Checked before broken is updated, because the read that breaks the stream may still
            // give the operations that came before the break.
            if (broken) {
                ASSERT_TRUE(result.ops.empty()) << "seed " << seed << ", stream " << stream;
            }
            broken = broken || result.failure.has_value();
            for (const ServerOp& op : result.ops) {
                if (op.kind == OpKind::Msg && !op.delivery.oversized) {
                    ASSERT_LE(op.delivery.payload.size(), limits.payload) << "seed " << seed;
                }
            }
            // Checked after every read, not only at the end: at most 256 + 64 = 320 bytes may be
            // held at any point of the stream.
            ASSERT_LE(reader.buffered(), limits.line + limits.payload) << "seed " << seed << ", stream " << stream;
        }
        ASSERT_EQ(reader.failed(), broken);
    }
}

} // namespace
} // namespace vantrel::net::nats
