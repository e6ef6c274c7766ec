/*
 * Speaks the client's side of the NATS text protocol: Reader turns the server's bytes into
 * operations, and the functions at the end build the commands to send. Bytes may arrive cut
 * anywhere, so Reader keeps its state between reads: it gathers a line, acts on it and, after a
 * MSG, counts off the payload and its closing CR LF before the next line. The first error stops it
 * until reset. The builders return nothing when an argument holds characters that could break the
 * command's syntax.
 */
#include "net/nats_protocol.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

// The server's INFO is JSON: jsmn, a small tokenizer, splits it; only the few
// fields the game needs are read from its tokens.
#define JSMN_STATIC
#define JSMN_STRICT
#include <jsmn.h>

namespace vantrel::net::nats {

namespace {

// 64 MiB. A larger size in INFO or MSG is an error, whereas a message merely above the reader's
// own limit is skipped.
constexpr std::size_t MostPayloadAnnounced = std::size_t{64} * 1024 * 1024;
constexpr std::size_t ErrorTextLength = 160;
constexpr std::size_t SubjectLength = 128;
constexpr std::size_t WordLength = 64;

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Runs of blanks separate like a single one, and a blank line gives no parts. The parts are views
// into the line and must not outlive it.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSpace(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !isSpace(line[at]))
            ++at;
        if (at > start)
            parts.push_back(line.substr(start, at - start));
    }
    return parts;
}

// Only the first argument is folded to capitals; the second must be in capitals already.
bool equalsUpper(std::string_view word, std::string_view upper)
{
    return word.size() == upper.size() && std::equal(word.begin(), word.end(), upper.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

std::optional<std::size_t> decimal(std::string_view text)
{
    std::size_t value = 0;
    // Twelve digits fit a 64-bit size. Where the type is narrower, from_chars reports the
    // overflow.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12x" stops early and is refused, as are "-1" and "1.5".
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A delivered subject: printable ASCII without spaces, as the server routes it.
bool isDeliveredSubject(std::string_view subject)
{
    return !subject.empty() && subject.size() <= 256 &&
           std::all_of(subject.begin(), subject.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Makes server text fit for a one-line message: cut to 160 characters, with control characters and
// bytes outside ASCII shown as question marks.
std::string printable(std::string_view text)
{
    std::string kept;
    for (const char c : text.substr(0, ErrorTextLength))
        kept += (c >= ' ' && c < 0x7f) ? c : '?';
    return kept;
}

std::optional<ServerInfo> readInfo(std::string_view json, std::size_t mostTokens)
{
    std::vector<jsmntok_t> tokens(mostTokens);
    jsmn_parser parser;
    jsmn_init(&parser);
    const int count =
        jsmn_parse(&parser, json.data(), json.size(), tokens.data(), static_cast<unsigned>(tokens.size()));
    // jsmn reports errors as negative counts, and 0 means no token at all. The end of the first
    // token must be the end of the text, so nothing may follow the object.
    if (count < 1 || tokens[0].type != JSMN_OBJECT || static_cast<std::size_t>(tokens[0].end) != json.size())
        return std::nullopt;
    const auto at = [&](int index) -> const jsmntok_t& { return tokens[static_cast<std::size_t>(index)]; };
    const auto text = [&](const jsmntok_t& token) {
        return json.substr(static_cast<std::size_t>(token.start),
                           static_cast<std::size_t>(token.end) - static_cast<std::size_t>(token.start));
    };
    // The index just past a token and everything inside it.
    const auto after = [&](int index) {
        // Counts the tokens still to pass: each one takes itself off and adds its children. For
        // [1,2] the count goes 1, 2, 1, 0, which is three tokens. jsmn counts a key's value as its
        // child, so nested objects work as well.
        int pending = 1;
        while (pending > 0 && index < count) {
            pending += at(index).size - 1;
            ++index;
        }
        return index;
    };
    ServerInfo info;
    int index = 1;
    for (int key = 0; key < tokens[0].size; ++key) {
        // Both the key and its value must lie among the parsed tokens, because the slots past
        // count hold nothing from the text.
        if (index + 1 >= count || at(index).type != JSMN_STRING)
            return std::nullopt;
        const std::string_view name = text(at(index));
        const int valueIndex = index + 1;
        const jsmntok_t& value = at(valueIndex);
        const bool primitive = value.type == JSMN_PRIMITIVE;
        if (name == "max_payload") {
            // A quoted number is a string to jsmn, not a primitive, and is refused.
            const auto size = primitive ? decimal(text(value)) : std::nullopt;
            if (!size || *size == 0 || *size > MostPayloadAnnounced)
                return std::nullopt;
            info.maxPayload = *size;
        } else if (name == "auth_required" || name == "headers") {
            if (!primitive || (text(value) != "true" && text(value) != "false"))
                return std::nullopt;
            (name == "headers" ? info.headers : info.authRequired) = text(value) == "true";
        }
        // Steps over the whole value, so unknown fields of any shape, nested ones included, are
        // passed by.
        index = after(index + 1);
    }
    return info;
}

} // namespace

// To be called before a new connection's bytes are read, or half a line or payload of the old one
// would be joined to them. m_keep and m_delivery can stay, since each MSG sets them before they
// are used.
void Reader::reset()
{
    m_payloadLimit = m_limits.payload;
    m_serverPayload = 0;
    m_state = State::Line;
    m_line.clear();
    m_payload.clear();
    m_remaining = 0;
    m_endSeen = 0;
}

// Enters the state that only reset leaves, and returns the reason so that callers can fail and
// return in one step.
std::optional<std::string> Reader::fail(std::string reason)
{
    m_state = State::Failed;
    m_line.clear();
    m_payload.clear();
    return reason;
}

// Takes whatever has arrived and returns the operations completed by it. Those completed before an
// error are returned along with the failure.
ReadResult Reader::read(std::string_view bytes)
{
    ReadResult result;
    std::size_t at = 0;
    while (at < bytes.size() && !result.failure) {
        switch (m_state) {
        // The failure was reported by the read that met it; later bytes are dropped without
        // repeating it.
        case State::Failed: return result;
        case State::Line: {
            const char* found = static_cast<const char*>(std::memchr(bytes.data() + at, '\n', bytes.size() - at));
            const std::size_t end = found ? static_cast<std::size_t>(found - bytes.data()) : bytes.size();
            // Checked before appending, so a line that never ends cannot grow the buffer past the
            // limit. The CR counts towards it, the LF does not.
            if (m_line.size() + (end - at) > m_limits.line) {
                result.failure =
                    fail("a line from the server is longer than " + std::to_string(m_limits.line) + " bytes");
                break;
            }
            m_line.append(bytes.substr(at, end - at));
            at = end;
            if (!found)
                break;
            ++at;
            // The CR may have come in an earlier read: after "PING\r" the next read's LF appends
            // nothing and still finds it at the end of m_line.
            if (m_line.empty() || m_line.back() != '\r') {
                result.failure = fail("a line from the server does not end in CR LF");
                break;
            }
            m_line.pop_back();
            // Moved into a local because operation works on a view of it, while fail clears
            // m_line. The clear below is needed as a moved-from string need not be empty.
            const std::string line = std::move(m_line);
            m_line.clear();
            result.failure = operation(line, result.ops);
            break;
        }
        case State::Payload: {
            const std::size_t taken = std::min(m_remaining, bytes.size() - at);
            // Bytes of an oversized message are counted but not stored, which keeps the reader in
            // step with the stream without using the memory.
            if (m_keep)
                m_payload.append(bytes.substr(at, taken));
            m_remaining -= taken;
            at += taken;
            if (m_remaining == 0)
                m_state = State::PayloadEnd;
            break;
        }
        case State::PayloadEnd: {
            // Looked at only after the announced length, so a payload may itself contain CR LF.
            // m_endSeen remembers the CR when the LF comes in a later read.
            const char expected = m_endSeen == 0 ? '\r' : '\n';
            if (bytes[at] != expected) {
                result.failure = fail("a message from the server does not end where its length says");
                break;
            }
            ++at;
            if (++m_endSeen == 2) {
                ServerOp op;
                op.kind = OpKind::Msg;
                op.delivery = std::move(m_delivery);
                op.delivery.payload = std::move(m_payload);
                // An oversized message is still reported, with an empty payload, so the caller
                // learns that it came.
                op.delivery.oversized = !m_keep;
                result.ops.push_back(std::move(op));
                m_delivery = {};
                m_payload.clear();
                m_state = State::Line;
            }
            break;
        }
        }
    }
    return result;
}

// Handles one line without its CR LF. Most operations are complete with the line and are added to
// ops; a MSG only prepares the state, and read adds it once the payload has ended. An empty line
// counts as an unknown operation.
std::optional<std::string> Reader::operation(std::string_view line, std::vector<ServerOp>& ops)
{
    const std::size_t nameEnd = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view rest = line.substr(nameEnd);
    ServerOp op;
    if (equalsUpper(name, "PING") || equalsUpper(name, "PONG") || equalsUpper(name, "+OK")) {
        if (!fields(rest).empty())
            return fail("the server sent " + printable(name) + " with arguments");
        op.kind = equalsUpper(name, "PING") ? OpKind::Ping : equalsUpper(name, "PONG") ? OpKind::Pong : OpKind::Ok;
    } else if (equalsUpper(name, "-ERR")) {
        std::string_view text = rest;
        while (!text.empty() && isSpace(text.front()))
            text.remove_prefix(1);
        // The server quotes its error text. The size test keeps a lone quote from being taken for
        // both the opening and the closing one.
        if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
            text = text.substr(1, text.size() - 2);
        op.kind = OpKind::Err;
        op.message = printable(text);
    } else if (equalsUpper(name, "INFO")) {
        std::string_view json = rest;
        while (!json.empty() && isSpace(json.front()))
            json.remove_prefix(1);
        while (!json.empty() && isSpace(json.back()))
            json.remove_suffix(1);
        // Room for the densest list: [1,2] has five characters and 5 / 2 + 1 = 3 tokens. If the
        // tokens ran out, jsmn would return an error and the INFO would be refused.
        const auto info = readInfo(json, m_limits.line / 2 + 1);
        if (!info)
            return fail("the server's INFO is not an object of the expected fields");
        op.kind = OpKind::Info;
        op.info = *info;
        // 0 can only mean that the field was absent, since readInfo refuses an announced 0. The
        // limits from before then stay in force.
        if (info->maxPayload != 0) {
            m_serverPayload = info->maxPayload;
            m_payloadLimit = std::min(m_limits.payload, info->maxPayload);
        }
    } else if (equalsUpper(name, "MSG")) {
        const auto parts = fields(rest);
        if (parts.size() != 3 && parts.size() != 4)
            return fail("the server sent a MSG of " + std::to_string(parts.size()) + " arguments");
        // The size comes last in both forms; with four arguments the third is a reply subject,
        // which is ignored.
        const auto size = decimal(parts.back());
        if (!isDeliveredSubject(parts[0]) || !isPlainWord(parts[1]) || !size || *size > MostPayloadAnnounced)
            return fail("the server sent a MSG that does not parse");
        // With an own limit of 1000 and a server maximum of 4000, a message of 2000 is skipped as
        // oversized, while one of 5000 ends the reading here.
        if (m_serverPayload != 0 && *size > m_serverPayload)
            return fail("the server sent a MSG larger than its own max_payload");
        // Copied into strings, because the line they point into is gone by the time the payload is
        // complete.
        m_delivery = {std::string(parts[0]), std::string(parts[1]), {}, false};
        m_keep = *size <= m_payloadLimit;
        m_remaining = *size;
        m_endSeen = 0;
        m_payload.clear();
        m_state = m_remaining == 0 ? State::PayloadEnd : State::Payload;
        return std::nullopt;
    } else {
        return fail("the server sent an unknown operation '" + printable(name.substr(0, 16)) + "'");
    }
    ops.push_back(std::move(op));
    return std::nullopt;
}

bool isPlainWord(std::string_view word)
{
    return !word.empty() && word.size() <= WordLength && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

// Accepts only literal subjects: the wildcards * and > are not plain characters, and no token
// between dots may be empty.
bool isPlainSubject(std::string_view subject)
{
    if (subject.empty() || subject.size() > SubjectLength)
        return false;
    std::size_t start = 0;
    // The comparison includes the size so that a final dot is caught: "a." leads to one more
    // round, with an empty token.
    while (start <= subject.size()) {
        const std::size_t end = std::min(subject.find('.', start), subject.size());
        const std::string_view token = subject.substr(start, end - start);
        if (token.empty() || token.find('.') != std::string_view::npos || !isPlainWord(token))
            return false;
        start = end + 1;
    }
    return true;
}

// Asks for no echo, so the server does not send back what this connection publishes, and for no
// headers, because operation knows MSG but not the form that carries headers.
std::optional<std::string> connect(const Credentials& credentials, std::string_view clientName)
{
    if (!isPlainWord(credentials.user) || !isPlainWord(credentials.password) || !isPlainWord(clientName))
        return std::nullopt;
    // Every value is a plain word: nothing in it needs escaping.
    return "CONNECT {\"verbose\":false,\"pedantic\":false,\"tls_required\":false,\"user\":\"" + credentials.user +
           "\",\"pass\":\"" + credentials.password + "\",\"name\":\"" + std::string(clientName) +
           "\",\"lang\":\"c++\",\"version\":\"1\",\"protocol\":1,\"echo\":false,\"headers\":false}\r\n";
}

// The queue group is required, as an empty word is refused. The sid is the one that later
// deliveries carry and that unsubscribe needs.
std::optional<std::string> subscribe(std::string_view subject, std::string_view queue, std::string_view sid)
{
    if (!isPlainSubject(subject) || !isPlainWord(queue) || !isPlainWord(sid))
        return std::nullopt;
    return "SUB " + std::string(subject) + " " + std::string(queue) + " " + std::string(sid) + "\r\n";
}

std::optional<std::string> unsubscribe(std::string_view sid)
{
    if (!isPlainWord(sid))
        return std::nullopt;
    return "UNSUB " + std::string(sid) + "\r\n";
}

std::optional<std::string> publish(std::string_view subject, std::string_view payload)
{
    if (!isPlainSubject(subject))
        return std::nullopt;
    std::string bytes = "PUB " + std::string(subject) + " " + std::to_string(payload.size()) + "\r\n";
    bytes.append(payload);
    bytes += "\r\n";
    return bytes;
}

std::string ping()
{
    return "PING\r\n";
}

// Reader only reports a PING; the caller must send this answer, or the server will in time close
// the connection.
std::string pong()
{
    return "PONG\r\n";
}

} // namespace vantrel::net::nats
