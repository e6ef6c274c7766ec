/*
 * Makes, reads and writes invite codes as 16 symbols of five bits. make and parse leave every
 * symbol between 0 and 31, which text needs to index the alphabet and secret to pack the bits.
 */
#include "net/invite_code.h"

namespace vantrel::net {

namespace {

constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t GroupSize = 4;

std::optional<std::uint8_t> symbolOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    // Comes after the change to capitals, so small i, l and o are covered too.
    if (c == 'I' || c == 'L')
        c = '1';
    else if (c == 'O')
        c = '0';
    const std::size_t at = Alphabet.find(c);
    if (at == std::string_view::npos)
        return std::nullopt;
    return static_cast<std::uint8_t>(at);
}

} // namespace

InviteCode InviteCode::make(Entropy& entropy)
{
    std::array<std::uint8_t, Symbols> random{};
    entropy.fill(random);
    InviteCode code;
    // 256 is a multiple of 32, so keeping the low five bits favours no symbol.
    for (std::size_t i = 0; i < Symbols; ++i)
        code.m_symbols[i] = static_cast<std::uint8_t>(random[i] & 31U);
    return code;
}

std::optional<InviteCode> InviteCode::parse(std::string_view text)
{
    InviteCode code;
    std::size_t count = 0;
    for (const char c : text) {
        if (c == '-' || c == ' ')
            continue;
        const auto symbol = symbolOf(c);
        // Checked before the write below, as a seventeenth symbol would land past the array.
        if (!symbol || count == Symbols)
            return std::nullopt;
        code.m_symbols[count++] = *symbol;
    }
    if (count != Symbols)
        return std::nullopt;
    return code;
}

std::string InviteCode::text() const
{
    std::string text;
    for (std::size_t i = 0; i < Symbols; ++i) {
        if (i > 0 && i % GroupSize == 0)
            text += '-';
        text += Alphabet[m_symbols[i]];
    }
    return text;
}

Bytes InviteCode::secret() const
{
    Bytes bytes(Bits / 8, 0);
    for (std::size_t bit = 0; bit < Bits; ++bit) {
        // Bit 7, for example, is symbol 1 shifted right by 2, and becomes the lowest bit of byte
        // 0.
        const unsigned value = (m_symbols[bit / 5] >> (4 - bit % 5)) & 1U;
        bytes[bit / 8] = static_cast<std::uint8_t>(bytes[bit / 8] | (value << (7 - bit % 8)));
    }
    return bytes;
}

std::string base32(const Bytes& bytes)
{
    std::string text;
    const std::size_t bits = bytes.size() * 8;
    for (std::size_t at = 0; at + 5 <= bits; at += 5) {
        unsigned symbol = 0;
        for (std::size_t bit = at; bit < at + 5; ++bit)
            symbol = (symbol << 1U) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1U);
        text += Alphabet[symbol];
    }
    return text;
}

} // namespace vantrel::net
