#pragma once

// A plain POSIX TCP connection to a loopback server for the headless clients:
// what a run time's socket does for the layer, and no more.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::testing {

class TcpConnection {
public:
    TcpConnection() = default;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;
    ~TcpConnection();

    // Connects to 127.0.0.1 (or ::1 for "::1"); false when nobody listens.
    bool open(const std::string& address, std::uint16_t port);
    void close();
    bool isOpen() const { return m_socket >= 0; }
    int descriptor() const { return m_socket; }
    // Writes all of it, waiting as needed; false once the connection has broken.
    bool write(std::string_view bytes);
    // What has arrived, without waiting; false once the other end closed.
    bool read(std::string& bytes) const;

private:
    int m_socket = -1;
};

} // namespace vantrel::testing
