/*
 * Turns messages into bytes and bytes back into messages. signedPart writes header and body, to
 * which the sender has yet to add the tag; readMessage refuses a payload at its first wrong length
 * or value, then returns the message with the signed bytes and the tag. The two must agree on
 * every offset and body size, so a change of layout has to be made in both.
 */
#include "net/game_message.h"

#include <optional>

namespace vantrel::net {

namespace {

constexpr std::size_t HeaderSize = 1 + 1 + 1 + 8 + 4 + 2 + 1;
constexpr std::size_t WelcomeBody = 9;
constexpr std::size_t MoveBody = 2;
constexpr std::size_t KeepAliveBody = 1;

// Writes the low bytes of the value, highest first: 258 in two bytes becomes 1, 2. Higher bytes
// that do not fit are dropped silently.
void put(Bytes& bytes, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = size; i-- > 0;)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The reverse of put: 1, 2 gives 258. Nothing is checked here, so the caller must know that the
// bytes are there.
std::uint64_t take(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    // The cast matters where char is signed: a byte of 128 or more would otherwise extend its sign
    // and set all the higher bits of the value.
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Refusing values above 1 leaves each flag a single encoding, so a message read and written again
// gives the same bytes.
std::optional<bool> flag(std::uint8_t byte)
{
    if (byte > 1)
        return std::nullopt;
    return byte == 1;
}

} // namespace

std::string_view nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Join: return "join";
    case Kind::Welcome: return "welcome";
    case Kind::Move: return "move";
    case Kind::NewGame: return "new game";
    case Kind::Sync: return "resync";
    case Kind::KeepAlive: return "keep-alive";
    case Kind::Leave: return "leave";
    }
    return "message";
}

Bytes signedPart(const Message& message)
{
    // The body is built first because its length stands before it in the header.
    Bytes body;
    switch (message.kind) {
    case Kind::Welcome:
        put(body, message.guest, 8);
        put(body, message.alternate ? 1 : 0, 1);
        break;
    case Kind::Move:
        put(body, message.index, 1);
        put(body, message.cell, 1);
        break;
    case Kind::Sync:
        put(body, message.wantAnswer ? 1 : 0, 1);
        for (std::size_t i = 0; i < message.moves.count; ++i)
            put(body, message.moves.cells[i], 1);
        break;
    case Kind::KeepAlive: put(body, message.index, 1); break;
    case Kind::Join:
    case Kind::NewGame:
    case Kind::Leave: break;
    }
    Bytes bytes;
    put(bytes, ProtocolVersion, 1);
    put(bytes, static_cast<std::uint8_t>(message.kind), 1);
    put(bytes, static_cast<std::uint8_t>(message.sender), 1);
    put(bytes, message.instance, 8);
    put(bytes, message.number, 4);
    put(bytes, message.game, 2);
    put(bytes, body.size(), 1);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::variant<Received, std::string> readMessage(std::string_view payload)
{
    // Header and tag take 18 + 32 = 50 bytes, the size of a message with an empty body. From here
    // on the fixed header offsets can be read.
    if (payload.size() < HeaderSize + TagSize)
        return "too short (" + std::to_string(payload.size()) + " bytes)";
    if (static_cast<std::uint8_t>(payload[0]) != ProtocolVersion)
        return "protocol version " + std::to_string(static_cast<std::uint8_t>(payload[0])) + ", not 1";
    const auto kindByte = static_cast<std::uint8_t>(payload[1]);
    // The range test holds only while the kinds are numbered without gaps and Leave stays last.
    if (kindByte < static_cast<std::uint8_t>(Kind::Join) || kindByte > static_cast<std::uint8_t>(Kind::Leave))
        return "unknown kind " + std::to_string(kindByte);
    const auto senderByte = static_cast<std::uint8_t>(payload[2]);
    if (senderByte > 1)
        return "unknown sender " + std::to_string(senderByte);
    const std::size_t bodySize = static_cast<std::uint8_t>(payload[HeaderSize - 1]);
    // An exact match, so neither missing nor surplus bytes pass: a move must be 18 + 2 + 32 = 52
    // bytes long.
    if (payload.size() != HeaderSize + bodySize + TagSize)
        return "its length (" + std::to_string(payload.size()) + " bytes) is not that of its body";

    Message message;
    message.kind = static_cast<Kind>(kindByte);
    message.sender = static_cast<Role>(senderByte);
    // Offsets follow from the sizes before them: three single bytes, then 3 + 8 = 11 and 11 + 4 =
    // 15. The body length sits at 17.
    message.instance = take(payload, 3, 8);
    message.number = static_cast<std::uint32_t>(take(payload, 11, 4));
    message.game = static_cast<std::uint16_t>(take(payload, 15, 2));
    const std::string_view body = payload.substr(HeaderSize, bodySize);
    const auto byteAt = [&](std::size_t at) { return static_cast<std::uint8_t>(body[at]); };
    const auto wrongSize = [&]() {
        return "a " + std::string(nameOf(message.kind)) + " with a body of the wrong size";
    };

    if (message.number == 0)
        return std::string("message number 0");
    if (message.game == 0)
        return std::string("game number 0");
    switch (message.kind) {
    case Kind::Join:
    case Kind::NewGame:
    case Kind::Leave:
        if (bodySize != 0)
            return wrongSize();
        break;
    case Kind::Welcome: {
        if (bodySize != WelcomeBody)
            return wrongSize();
        message.guest = take(body, 0, 8);
        const auto alternate = flag(byteAt(8));
        if (!alternate)
            return std::string("a welcome whose alternation is neither 0 nor 1");
        message.alternate = *alternate;
        break;
    }
    case Kind::Move:
        if (bodySize != MoveBody)
            return wrongSize();
        message.index = byteAt(0);
        message.cell = byteAt(1);
        // Places count from 0, so CellCount itself is already one too many.
        if (message.index >= game::CellCount)
            return "a move numbered " + std::to_string(message.index);
        if (message.cell >= game::CellCount)
            return "a move to cell " + std::to_string(message.cell) + ", not a cell of the board";
        break;
    case Kind::Sync: {
        // One byte for the flag, then at most one move for each cell. The upper bound also keeps
        // the loop below inside the cells array; a body of one byte is a game without moves.
        if (bodySize < 1 || bodySize > 1 + game::CellCount)
            return wrongSize();
        const auto want = flag(byteAt(0));
        if (!want)
            return std::string("a resync whose answer flag is neither 0 nor 1");
        message.wantAnswer = *want;
        message.moves.count = bodySize - 1;
        for (std::size_t i = 0; i < message.moves.count; ++i) {
            message.moves.cells[i] = byteAt(1 + i);
            if (message.moves.cells[i] >= game::CellCount)
                return "a resync with cell " + std::to_string(message.moves.cells[i]) + ", not a cell of the board";
        }
        break;
    }
    case Kind::KeepAlive:
        if (bodySize != KeepAliveBody)
            return wrongSize();
        message.index = byteAt(0);
        // A count and not a place, so CellCount, a full board, is allowed here.
        if (message.index > game::CellCount)
            return "a keep-alive counting " + std::to_string(message.index) + " moves";
        break;
    }
    Received received;
    received.message = message;
    // Copied from the payload as it arrived, not encoded again, so the tag is checked over the
    // very bytes received. No tag is verified here: the caller must do that before acting on the
    // message.
    received.signedPart = Bytes(payload.begin(), payload.end() - TagSize);
    received.tag = Bytes(payload.end() - TagSize, payload.end());
    return received;
}

} // namespace vantrel::net
