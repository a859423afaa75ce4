/*
 * Sends one ICMP echo request to a dotted IPv4 address and waits up to the timeout for its reply.
 * It returns the reply's payload length, 0 on timeout or on an error that answers the request, and
 * no value when the address is not valid or no socket or send succeeds. On Windows a system helper
 * does the work; elsewhere a datagram ICMP socket is tried before a raw one, and the receive loop
 * skips every message that is not the answer to this request. GuiEchoClock gives the echo test a
 * monotonic time and an idle step that keeps the interface repainting.
 */
#include "gui/platform/icmp_echo.h"

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include "core/update/icmp_echo_windows.h"
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace quillon::gui {

namespace {

#ifndef _WIN32
constexpr std::uint8_t kEchoReply = 0;
constexpr std::uint8_t kDestinationUnreachable = 3;
constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kTimeExceeded = 11;
constexpr std::size_t kIcmpHeader = 8;

// Sums big-endian 16-bit words, padding an odd last byte with a zero low byte, folds the carries
// back into 16 bits and inverts the result: a sum of 0x1FFFE folds to 0xFFFF and gives 0x0000.
std::uint16_t internetChecksum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2)
        sum += static_cast<std::uint32_t>(p[i] << 8 | p[i + 1]);
    if (n % 2)
        sum += static_cast<std::uint32_t>(p[n - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

// Closes the socket on every path.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0)
            ::close(fd);
    }
};

#endif

std::int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::optional<std::array<std::uint8_t, 4>> IcmpEchoClient::parseAddress(std::string_view host) {
    std::array<std::uint8_t, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The first three parts end at a dot and the last at the end of the text, so "1.2.3.4.5"
        // fails because its fourth part "4.5" holds a non-digit.
        const auto dot = i < 3 ? host.find('.') : host.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const std::string_view part = host.substr(0, dot);
        if (part.empty() || part.size() > 3)
            return std::nullopt;
        int v = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            v = v * 10 + (c - '0');
        }
        // Three digits allow up to 999, so each part is range-checked; "010" reads as ten.
        if (v > 255)
            return std::nullopt;
        out[i] = static_cast<std::uint8_t>(v);
        host.remove_prefix(i < 3 ? dot + 1 : dot);
    }
    return out;
}

std::optional<int> IcmpEchoClient::echo(std::string_view host, std::string_view data,
                                        int timeoutMs) {
    const auto address = parseAddress(host);
    if (!address)
        return std::nullopt;
#ifdef _WIN32
    // The system's ICMP helper: no raw socket, no privilege.
    return update::icmpEchoWindows(*address, data, timeoutMs);
#else
    Socket s;
    bool raw = false;
    // The datagram ICMP socket needs no privilege where the system permits it; SOCK_CLOEXEC keeps
    // the descriptor out of programs started later.
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd < 0) {
        s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (s.fd < 0)
        return std::nullopt;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    std::memcpy(&to.sin_addr, address->data(), 4);

    // The datagram socket's kernel puts in its own identifier; the raw one uses ours.
    const auto id = static_cast<std::uint16_t>(::getpid() & 0xFFFF);
    std::vector<std::uint8_t> packet(kIcmpHeader + data.size(), 0);
    packet[0] = kEchoRequest;
    packet[4] = static_cast<std::uint8_t>(id >> 8);
    packet[5] = static_cast<std::uint8_t>(id & 0xFF);
    // sequence number 0
    std::memcpy(packet.data() + kIcmpHeader, data.data(), data.size());
    // The checksum is computed while its own field is still zero, then stored big-endian in bytes
    // 2 and 3.
    const std::uint16_t sum = internetChecksum(packet.data(), packet.size());
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum & 0xFF);

    if (::sendto(s.fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to) < 0)
        return std::nullopt;

    // The deadline is fixed once, so messages that are not ours and wake poll do not lengthen the
    // total wait.
    const std::int64_t deadline = monotonicMs() + timeoutMs;
    std::vector<std::uint8_t> buf(65536);
    while (true) {
        const std::int64_t left = deadline - monotonicMs();
        if (left <= 0)
            return 0;
        pollfd p{s.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        // A poll interrupted by a signal is retried with the time left; any other failure or a
        // timeout counts as no reply.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, buf.data(), buf.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return 0;  // an error reported for our request
        }
        std::size_t at = 0;
        if (raw) {  // the raw socket sees the IP header and every ICMP message of the host
            if (n < 20)
                continue;
            // The low four bits of the IPv4 header's first byte give its length in 32-bit words: 5
            // means 20 bytes to skip.
            at = static_cast<std::size_t>(buf[0] & 0x0F) * 4;
        }
        if (static_cast<std::size_t>(n) < at + kIcmpHeader)
            continue;
        const std::uint8_t* icmp = buf.data() + at;
        const std::size_t icmpLen = static_cast<std::size_t>(n) - at;
        const std::uint16_t seq = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
        const std::uint16_t replyId = static_cast<std::uint16_t>(icmp[4] << 8 | icmp[5]);
        // Only raw-socket replies are matched by identifier, since the datagram socket's kernel
        // uses its own; the sender must be the target, and the result is the payload length
        // without the 8-byte header.
        if (icmp[0] == kEchoReply && seq == 0 && (!raw || replyId == id) &&
            std::memcmp(&from.sin_addr, address->data(), 4) == 0)
            return static_cast<int>(icmpLen - kIcmpHeader);
        if (raw && (icmp[0] == kDestinationUnreachable || icmp[0] == kTimeExceeded) &&
            icmpLen >= kIcmpHeader + 20 + kIcmpHeader) {
            // The error quotes our request: its IP header, then the first 8 ICMP bytes.
            const std::uint8_t* quoted = icmp + kIcmpHeader;
            const std::uint8_t* q = quoted + static_cast<std::size_t>(quoted[0] & 0x0F) * 4;
            // Bytes 16 to 19 of the quoted IP header are its destination, which must be the target
            // for the error to be taken as the answer to this request.
            if (q + kIcmpHeader <= icmp + icmpLen && q[0] == kEchoRequest &&
                (q[4] << 8 | q[5]) == id && std::memcmp(quoted + 16, address->data(), 4) == 0)
                return 0;
        }
    }
#endif
}

std::int64_t GuiEchoClock::nowMs() {
    return monotonicMs();
}

void GuiEchoClock::idle(int ms) {
    // Sleeps and then handles pending events, so the window keeps painting between the echo test's
    // attempts.
    QThread::msleep(static_cast<unsigned long>(ms));
    QCoreApplication::processEvents();
}

}  // namespace quillon::gui
