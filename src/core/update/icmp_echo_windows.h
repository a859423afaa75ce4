#pragma once
// The ICMP echo of Windows: the system's ICMP helper (IcmpSendEcho), which needs neither a raw
// socket nor a privilege. The desktop program's echo client calls it there; Linux has its own
// socket-based client (gui/platform/icmp_echo.cpp).
#ifdef _WIN32
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::update {

// One echo request carrying data to address, waiting up to timeoutMs. Returns the number of data
// bytes the reply carried (0 for a time-out or an error reply), or nothing when the request could
// not be sent: the contract of EchoClient::echo.
std::optional<int> icmpEchoWindows(const std::array<std::uint8_t, 4>& address,
                                   std::string_view data, int timeoutMs);

}  // namespace quillon::update
#endif
