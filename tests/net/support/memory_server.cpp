/*
 * Plays a message broker on plain strings, with no sockets or threads. Bytes from a client collect
 * in its connection's in buffer, parse() takes complete commands off the front, and replies and
 * deliveries pile up in out until toClient() fetches them. A published message is recorded,
 * offered to the pass hook and then copied to the matching subscriptions, all before fromClient()
 * returns.
 */
#include "tests/net/support/memory_server.h"

#include <sstream>
#include <stdexcept>

namespace vantrel::testing {

// The number returned is an index into m_connections. Closed entries stay in place, so numbers
// remain valid and are not reused.
int MemoryServer::open()
{
    m_connections.emplace_back();
    m_connections.back().out = infoLine;
    return static_cast<int>(m_connections.size() - 1);
}

bool MemoryServer::isOpen(int connection) const
{
    return m_connections.at(static_cast<std::size_t>(connection)).open;
}

void MemoryServer::close(int connection)
{
    Connection& closed = m_connections.at(static_cast<std::size_t>(connection));
    closed.open = false;
    closed.subscriptions.clear();
    closed.in.clear();
    closed.out.clear();
}

void MemoryServer::inject(int connection, const std::string& bytes)
{
    m_connections.at(static_cast<std::size_t>(connection)).out += bytes;
}

std::string MemoryServer::toClient(int connection)
{
    Connection& to = m_connections.at(static_cast<std::size_t>(connection));
    std::string bytes = std::move(to.out);
    // A moved-from string has an unspecified value; clearing it ensures that no byte is handed out
    // twice.
    to.out.clear();
    return bytes;
}

void MemoryServer::fromClient(int connection, const std::string& bytes)
{
    Connection& from = m_connections.at(static_cast<std::size_t>(connection));
    if (!from.open)
        return;
    from.in += bytes;
    parse(from);
}

// Subjects match by exact text, without wildcards. Each matching subscription gets its own copy,
// the publisher's included: subject a, id 1 and payload hello give "MSG a 1 5\r\nhello\r\n".
void MemoryServer::deliver(const std::string& subject, const std::string& payload)
{
    for (Connection& to : m_connections) {
        if (!to.open)
            continue;
        for (const auto& [id, subscribed] : to.subscriptions)
            if (subscribed == subject) {
                to.out.append("MSG ").append(subject).append(" ").append(id).append(" ");
                to.out.append(std::to_string(payload.size())).append("\r\n").append(payload).append("\r\n");
            }
    }
}

void MemoryServer::parse(Connection& connection)
{
    for (;;) {
        const std::size_t end = connection.in.find("\r\n");
        if (end == std::string::npos)
            return;
        std::istringstream words(connection.in.substr(0, end));
        std::string operation;
        words >> operation;
        if (operation == "PUB") {
            std::string subject;
            std::size_t size = 0;
            words >> subject >> size;
            // Waits for the whole message and erases nothing until then, so the header is read
            // again with the next bytes. For "PUB a 5\r\nhello\r\n" end is 7, and 7+2+5+2 makes 16
            // bytes.
            if (connection.in.size() < end + 2 + size + 2)
                return;
            Published message{subject, connection.in.substr(end + 2, size)};
            connection.in.erase(0, end + 2 + size + 2);
            published.push_back(message);
            if (!pass || pass(message))
                deliver(message.subject, message.payload);
            continue;
        }
        connection.in.erase(0, end + 2);
        if (operation == "SUB") {
            std::string subject;
            std::string queue;
            std::string id;
            words >> subject >> queue >> id;
            connection.subscriptions[id] = subject;
        } else if (operation == "UNSUB") {
            std::string id;
            words >> id;
            connection.subscriptions.erase(id);
        } else if (operation == "PING") {
            connection.out += "PONG\r\n";
        } else if (operation != "CONNECT" && operation != "PONG") {
            // An unknown command throws, so a garbled byte stream from a client stops the test
            // instead of being skipped.
            throw std::runtime_error("the memory server cannot read '" + operation + "'");
        }
    }
}

} // namespace vantrel::testing
