/*
 * Puts CipAdapter::answer() behind a real TCP socket. The constructor binds and listens, then
 * starts one thread that polls the listening socket and every accepted connection, splits each
 * byte stream into encapsulation frames and writes back each non-empty reply. The test thread only
 * reads port() and connections(). A silent responder starts no thread, so connections wait
 * unaccepted in the listen queue and connections() stays 0.
 */
#pragma once
// A TCP responder for end-to-end tests of the online check: listens on a 127.x.y.z address
// (port chosen by the system, or given), answers every encapsulation frame of every connection
// through a CipAdapter, and records all it receives. With `silent`, it accepts connections and
// never reads or answers. It never connects anywhere itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "cip_adapter.h"

namespace quillon::testing {

class CipTcpResponder {
  public:
    CipTcpResponder(CipAdapter& adapter, const std::string& address, std::uint16_t port = 0,
                    bool silent = false)
        : m_adapter(adapter), m_silent(silent) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        if (m_listen < 0 || ::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 ||
            (ntohl(a.sin_addr.s_addr) >> 24) != 127)
            return;
        const int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 16) != 0)
            return;
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        if (!m_silent)
            m_thread = std::thread([this] { serve(); });
    }
    ~CipTcpResponder() {
        // The thread sees the flag within one 20 ms poll timeout; the listening socket is closed
        // only after the join because serve() still polls it.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }
    CipTcpResponder(const CipTcpResponder&) = delete;
    CipTcpResponder& operator=(const CipTcpResponder&) = delete;

    // 0 when the socket could not be set up.
    std::uint16_t port() const { return m_port; }
    int connections() const { return m_connections; }

  private:
    struct Peer {
        int fd;
        std::vector<std::uint8_t> buffer;
    };

    void serve() {
        std::vector<Peer> peers;
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const Peer& p : peers)
                fds.push_back({p.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(m_listen, nullptr, nullptr);
                if (fd >= 0) {
                    peers.push_back({fd, {}});
                    ++m_connections;
                }
            }
            // fds[i] matches peers[i-1]: a connection accepted this round is added after fds was
            // built, and closed ones are only marked -1 until the erase below.
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                Peer& p = peers[i - 1];
                std::uint8_t buf[4096];
                const ssize_t n = ::recv(p.fd, buf, sizeof buf, 0);
                if (n <= 0) {
                    ::close(p.fd);
                    p.fd = -1;
                    continue;
                }
                p.buffer.insert(p.buffer.end(), buf, buf + n);
                // A frame is the 24-byte header plus the little-endian length in bytes 2-3. For
                // example, 30 buffered bytes with length 10 wait for 4 more, and several frames
                // from one read are answered in order.
                while (p.buffer.size() >= 24) {
                    const std::size_t size = 24 + (p.buffer[2] | (p.buffer[3] << 8));
                    if (p.buffer.size() < size)
                        break;
                    const std::vector<std::uint8_t> frame(
                        p.buffer.begin(), p.buffer.begin() + static_cast<std::ptrdiff_t>(size));
                    p.buffer.erase(p.buffer.begin(),
                                   p.buffer.begin() + static_cast<std::ptrdiff_t>(size));
                    const auto reply = m_adapter.answer(frame);
                    // MSG_NOSIGNAL keeps a peer that has already closed from raising SIGPIPE in
                    // the test process.
                    if (!reply.empty())
                        (void)::send(p.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
            }
            std::erase_if(peers, [](const Peer& p) { return p.fd < 0; });
        }
        for (const Peer& p : peers)
            ::close(p.fd);
    }

    CipAdapter& m_adapter;
    bool m_silent;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

}  // namespace quillon::testing
