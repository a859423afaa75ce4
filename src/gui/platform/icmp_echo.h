#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/update/echo_test.h"

namespace quillon::gui {

// The ICMP (IPv4) echo client of the update window. It uses an unprivileged ICMP datagram
// socket and falls back to a raw socket (root or CAP_NET_RAW) where the system does not allow
// the first. Only a dotted IPv4 address is accepted: no name lookup.
class IcmpEchoClient final : public update::EchoClient {
  public:
    std::optional<int> echo(std::string_view host, std::string_view data, int timeoutMs) override;

    // "a.b.c.d" with four decimal numbers 0..255 (leading zeros are decimal).
    static std::optional<std::array<std::uint8_t, 4>> parseAddress(std::string_view host);
};

// The echo test's clock on the user-interface thread: idle() sleeps and repaints.
class GuiEchoClock final : public update::EchoClock {
  public:
    std::int64_t nowMs() override;
    void idle(int ms) override;
};

}  // namespace quillon::gui
