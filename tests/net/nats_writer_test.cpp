// What a client sends: the exact bytes of each operation, and nothing at all
// for an argument that is not plain (it would break the line or widen a
// subscription).

#include "net/nats_protocol.h"

#include <gtest/gtest.h>

namespace vantrel::net::nats {
namespace {

TEST(Writer, WritesEachOperation)
{
    EXPECT_EQ(subscribe("vantrel.g.ABC.h", "q1", "1"), "SUB vantrel.g.ABC.h q1 1\r\n");
    EXPECT_EQ(unsubscribe("1"), "UNSUB 1\r\n");
    EXPECT_EQ(publish("vantrel.g.ABC.j", std::string("a\r\nb\0", 5)),
              std::string("PUB vantrel.g.ABC.j 5\r\na\r\nb\0\r\n", 30));
    EXPECT_EQ(ping(), "PING\r\n");
    EXPECT_EQ(pong(), "PONG\r\n");
    EXPECT_EQ(connect({"vantrel", "noughts"}, "vantrel"),
              "CONNECT {\"verbose\":false,\"pedantic\":false,\"tls_required\":false,\"user\":\"vantrel\",\"pass\":"
              "\"noughts\",\"name\":\"vantrel\",\"lang\":\"c++\",\"version\":\"1\",\"protocol\":1,\"echo\":false,"
              "\"headers\":false}\r\n");
}

TEST(Writer, RefusesWhatIsNotPlain)
{
    for (const char* subject : {"", "a..b", ".a", "a.", "a.*", "a.>", ">", "a b", "a\r\nPUB x 1", "a.\xc3\xa9"})
        EXPECT_FALSE(publish(subject, "x")) << subject;
    const std::string longest = std::string(63, 'a') + "." + std::string(64, 'b');
    EXPECT_TRUE(publish(longest, "x"));
    EXPECT_FALSE(publish(longest + "b", "x"));
    EXPECT_FALSE(publish(std::string(65, 'a'), "x")) << "a token is a word of at most 64 characters";
    EXPECT_FALSE(subscribe("a.*", "q", "1"));
    EXPECT_FALSE(subscribe("a.b", "q r", "1"));
    EXPECT_FALSE(subscribe("a.b", "q", ""));
    EXPECT_FALSE(unsubscribe("1 2"));
    EXPECT_FALSE(connect({"user\"", "x"}, "vantrel"));
    EXPECT_FALSE(connect({"user", "x\\"}, "vantrel"));
    EXPECT_FALSE(connect({"user", std::string(65, 'p')}, "vantrel"));
}

} // namespace
} // namespace vantrel::net::nats
