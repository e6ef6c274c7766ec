#pragma once

// The messaging server's client protocol: an incremental reader of what the
// server sends (INFO, MSG, PING, PONG, +OK, -ERR), fed byte chunks of any size
// and shape, and the writer of what a client sends (CONNECT, SUB, UNSUB, PUB,
// PING, PONG). The reader holds at most one line and one payload: past its
// limits it refuses the stream (or skips a payload it will not keep), so no
// input can make it grow.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::net::nats {

struct Limits {
    std::size_t line = 4096;   // the longest operation line, INFO included
    std::size_t payload = 512; // the largest payload kept; the server's max_payload lowers it
};

struct ServerInfo {
    std::size_t maxPayload = 0; // 0: the server did not say
    bool authRequired = false;
    bool headers = false;
};

struct Delivery {
    std::string subject;
    std::string sid;
    std::string payload;
    bool oversized = false; // longer than the limit: skipped, payload empty
};

enum class OpKind : std::uint8_t { Info, Msg, Ping, Pong, Ok, Err };

struct ServerOp {
    OpKind kind = OpKind::Ok;
    ServerInfo info;     // Info
    Delivery delivery;   // Msg
    std::string message; // Err: the server's text, printable ASCII, cut short
};

struct ReadResult {
    std::vector<ServerOp> ops;
    // Set when the stream broke the protocol: the connection must be closed;
    // the reader reads nothing more until reset.
    std::optional<std::string> failure;
};

class Reader {
public:
    explicit Reader(Limits limits = {}) : m_limits(limits), m_payloadLimit(limits.payload) {}

    ReadResult read(std::string_view bytes);
    // A new connection: nothing buffered, the own limits again.
    void reset();
    bool failed() const { return m_state == State::Failed; }
    // The bytes held between calls, never more than a line and a payload.
    std::size_t buffered() const { return m_line.size() + m_payload.size(); }

private:
    enum class State : std::uint8_t { Line, Payload, PayloadEnd, Failed };

    std::optional<std::string> operation(std::string_view line, std::vector<ServerOp>& ops);
    std::optional<std::string> fail(std::string reason);

    Limits m_limits;
    std::size_t m_payloadLimit;
    std::size_t m_serverPayload = 0; // what the server said it sends at most
    State m_state = State::Line;
    std::string m_line;
    std::string m_payload;
    Delivery m_delivery;
    std::size_t m_remaining = 0; // payload bytes still to come
    bool m_keep = true;          // whether the payload is kept or skipped
    std::size_t m_endSeen = 0;   // bytes of the CR LF after a payload seen so far
};

// A subject of the game's own making: dot-separated tokens of letters,
// digits, '-' and '_', no wildcard, at most 128 characters.
bool isPlainSubject(std::string_view subject);
// User names, passwords, queue names and subscription ids: 1 to 64 letters, digits, '-', '_' or '.'.
bool isPlainWord(std::string_view word);

struct Credentials {
    std::string user;
    std::string password;
};

// Each gives the bytes to send, or nothing when an argument is not plain.
std::optional<std::string> connect(const Credentials& credentials, std::string_view clientName);
std::optional<std::string> subscribe(std::string_view subject, std::string_view queue, std::string_view sid);
std::optional<std::string> unsubscribe(std::string_view sid);
std::optional<std::string> publish(std::string_view subject, std::string_view payload);
std::string ping();
std::string pong();

} // namespace vantrel::net::nats
