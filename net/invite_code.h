#pragma once

// The code a host reads out or pastes to a friend: 80 random bits written in
// Crockford's base 32 (digits and capitals without I, L, O and U, so that
// nothing is mistaken when read aloud) in four groups of four, "7KQ2-M9TD-
// 0XPA-3RWE". Reading one back forgives what people do: small letters, spaces
// or no dashes at all, and I, L or O for 1, 1 and 0.

#include "net/platform.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::net {

class InviteCode {
public:
    static constexpr std::size_t Bits = 80;
    static constexpr std::size_t Symbols = Bits / 5;

    static InviteCode make(Entropy& entropy);
    static std::optional<InviteCode> parse(std::string_view text);

    // Four groups of four, joined by dashes.
    std::string text() const;
    // The code's bits, for deriving the game's keys.
    Bytes secret() const;

    friend bool operator==(const InviteCode&, const InviteCode&) = default;

private:
    std::array<std::uint8_t, Symbols> m_symbols{}; // each 0 to 31
};

// Base 32 in Crockford's alphabet, 5 bits a symbol, most significant first;
// trailing bits that fill no whole symbol are dropped.
std::string base32(const Bytes& bytes);

} // namespace vantrel::net
