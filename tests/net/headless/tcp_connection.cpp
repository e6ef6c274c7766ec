/*
 * Keeps one socket to the loopback interface, with -1 for none. open connects while the socket
 * still blocks and makes it non-blocking only afterwards, so read can take what is there and
 * return at once, and write waits in poll when the send buffer is full. A false from read or write
 * does not close the socket; that is up to the caller.
 */
#include "tests/net/headless/tcp_connection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace vantrel::testing {

TcpConnection::~TcpConnection()
{
    close();
}

// Gives up an earlier connection first. Only "::1" is told apart; otherwise the socket goes to the
// IPv4 loopback address.
bool TcpConnection::open(const std::string& address, std::uint16_t port)
{
    close();
    const bool six = address == "::1";
    m_socket = ::socket(six ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    int result = -1;
    if (six) {
        sockaddr_in6 to{};
        to.sin6_family = AF_INET6;
        to.sin6_port = htons(port);
        to.sin6_addr = in6addr_loopback;
        result = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    } else {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        result = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    if (result != 0) {
        close();
        return false;
    }
    // With TCP_NODELAY small messages go out at once instead of being held back to be joined.
    const int on = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::fcntl(m_socket, F_SETFL, ::fcntl(m_socket, F_GETFL) | O_NONBLOCK);
    return true;
}

void TcpConnection::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

bool TcpConnection::write(std::string_view bytes)
{
    while (!bytes.empty() && m_socket >= 0) {
        // MSG_NOSIGNAL turns a broken connection into an error return, where a SIGPIPE would by
        // default end the process.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd waiting{m_socket, POLLOUT, 0};
            ::poll(&waiting, 1, 1000);
        } else {
            return false;
        }
    }
    return m_socket >= 0;
}

bool TcpConnection::read(std::string& bytes) const
{
    // Reads until the socket runs dry. bytes may have grown even when the result is false, if the
    // last data and the end arrive together.
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t got = ::recv(m_socket, buffer.data(), buffer.size(), 0);
        if (got > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(got));
            continue;
        }
        // Nothing more for now, or the end of the connection.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
}

} // namespace vantrel::testing
