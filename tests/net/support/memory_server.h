#pragma once

// A messaging server in memory for the layer's tests: it speaks the server's
// side of the protocol to any number of connections, delivers each message to
// the subscribers of its subject, and lets a test lose what it wants lost (a
// connection, or one message on its way).

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantrel::testing {

struct Published {
    std::string subject;
    std::string payload;
};

class MemoryServer {
public:
    // A new connection; the server's INFO waits for it.
    int open();
    void fromClient(int connection, const std::string& bytes);
    // The bytes waiting for a connection, taken.
    std::string toClient(int connection);
    // Closes a connection: its subscriptions go, and what waited for it is lost.
    void close(int connection);
    bool isOpen(int connection) const;
    // Sends raw bytes to a connection as if the server had.
    void inject(int connection, const std::string& bytes);
    // Delivers a message to every subscriber of its subject, as a PUB from nobody would.
    void deliver(const std::string& subject, const std::string& payload);

    // Asked for each message before it is delivered: false loses it.
    std::function<bool(const Published&)> pass;
    // Every message published, in order, whether delivered or not.
    std::vector<Published> published;
    std::string infoLine = "INFO {\"server_id\":\"memory\",\"version\":\"2.9.10\",\"max_payload\":1048576}\r\n";

private:
    struct Connection {
        std::string in;
        std::string out;
        bool open = true;
        std::map<std::string, std::string> subscriptions; // id to subject
    };
    void parse(Connection& connection);

    std::vector<Connection> m_connections;
};

} // namespace vantrel::testing
