#pragma once
// A small ListIdentity responder for end-to-end tests: a UDP socket bound to 127.0.0.1 on a
// free port; every ListIdentity request it receives is answered with the given datagrams, sent
// back to the requester's address only. It never sends anywhere else.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace quillon::testing {

class IdentityResponder {
  public:
    explicit IdentityResponder(std::vector<std::vector<std::uint8_t>> replies)
        : m_replies(std::move(replies)) {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            return;
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~IdentityResponder() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    IdentityResponder(const IdentityResponder&) = delete;
    IdentityResponder& operator=(const IdentityResponder&) = delete;

    // 0 when the socket could not be set up.
    std::uint16_t port() const { return m_port; }
    int requests() const { return m_requests; }
    // The sender context's first two bytes of the last request (little-endian).
    int lastDelay() const { return m_lastDelay; }

  private:
    void serve() {
        std::uint8_t buf[1500];
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n =
                ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 24 || buf[0] != 0x63 || buf[1] != 0x00)
                continue;
            // Only ever answer a requester on the loopback network.
            if ((ntohl(from.sin_addr.s_addr) >> 24) != 127)
                continue;
            m_lastDelay = buf[12] | (buf[13] << 8);
            ++m_requests;
            for (const auto& r : m_replies)
                ::sendto(m_fd, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }

    std::vector<std::vector<std::uint8_t>> m_replies;
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_lastDelay{-1};
    std::thread m_thread;
};

}  // namespace quillon::testing
