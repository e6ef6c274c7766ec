// The invite code: four groups of four symbols that carry 80 random bits,
// read back as people type them.

#include "net/invite_code.h"
#include "tests/net/support/openssl_platform.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace vantrel::net {
namespace {

TEST(InviteCode, IsFourGroupsOfFourAndReadsBackAsItself)
{
    testing::OpenSslEntropy entropy;
    const InviteCode code = InviteCode::make(entropy);
    const std::string text = code.text();
    // Sixteen symbols and three dashes, at 4, 9 and 14, make 19; sixteen symbols of five bits are
    // the 80 bits of a 10-byte secret.
    ASSERT_EQ(text.size(), 19U);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 5 == 4)
            EXPECT_EQ(text[i], '-') << text;
        else
            EXPECT_NE(std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ").find(text[i]), std::string_view::npos)
                << text;
    }
    EXPECT_EQ(InviteCode::parse(text), code);
    EXPECT_EQ(code.secret().size(), 10U);
}

TEST(InviteCode, CarriesEightyBitsThatDifferEveryTime)
{
    testing::OpenSslEntropy entropy;
    std::set<Bytes> secrets;
    std::array<std::set<char>, 19> symbolsAt;
    // With 2000 even draws, a given place misses a given symbol with a chance of (31/32)^2000,
    // about 3 in 10^28, and equal 80-bit secrets are just as little to be expected, so chance does
    // not explain a failure.
    for (int i = 0; i < 2000; ++i) {
        const InviteCode code = InviteCode::make(entropy);
        secrets.insert(code.secret());
        const std::string text = code.text();
        for (std::size_t at = 0; at < text.size(); ++at)
            symbolsAt[at].insert(text[at]);
    }
    EXPECT_EQ(secrets.size(), 2000U);
    for (std::size_t at = 0; at < symbolsAt.size(); ++at)
        EXPECT_EQ(symbolsAt[at].size(), at % 5 == 4 ? 1U : 32U) << "every place takes all 32 symbols, at " << at;
}

TEST(InviteCode, ForgivesWhatPeopleType)
{
    const auto code = InviteCode::parse("7KQ2-M9TD-0XPA-31WE");
    ASSERT_TRUE(code);
    for (const char* typed : {"7kq2-m9td-0xpa-31we", "7KQ2 M9TD 0XPA 31WE", "7KQ2M9TD0XPA31WE", "7KQ2-M9TD-OXPA-3IWE",
                              "7KQ2-M9TD-oXPA-3lWE", " 7KQ2--M9TD-0XPA-31WE "})
        EXPECT_EQ(InviteCode::parse(typed), code) << typed;
    EXPECT_EQ(code->text(), "7KQ2-M9TD-0XPA-31WE");
}

TEST(InviteCode, RefusesWhatIsNoCode)
{
    // Besides the empty text: one symbol short, one too many, the U that the alphabet lacks, and
    // underscores, bytes outside ASCII and an asterisk, which parse does not skip.
    for (const char* typed : {"", "7KQ2-M9TD-0XPA-31W", "7KQ2-M9TD-0XPA-31WEE", "7KQ2-M9TD-0XPA-31WU",
                              "7KQ2_M9TD_0XPA_31WE", "7KQ2-M9TD-0XPA-31W\xc3\xa9", "7KQ2-M9TD-0XPA-31W*"})
        EXPECT_FALSE(InviteCode::parse(typed)) << typed;
}

TEST(Base32, WritesFiveBitsASymbolMostSignificantFirst)
{
    EXPECT_EQ(base32({0x00, 0x00, 0x00, 0x00, 0x00}), "00000000");
    EXPECT_EQ(base32({0xff, 0xff, 0xff, 0xff, 0xff}), "ZZZZZZZZ");
    // These forty bits split into 00001, 00010 and so on up to 01000, the values 1 to 8.
    EXPECT_EQ(base32({0x08, 0x86, 0x42, 0x98, 0xe8}), "12345678");
    EXPECT_EQ(base32({0xff}), "Z") << "the three bits left over fill no symbol";
}

} // namespace
} // namespace vantrel::net
