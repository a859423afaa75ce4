#include "core/update/icmp_echo_windows.h"

#ifdef _WIN32
// winsock2.h before windows.h, iphlpapi.h (its types) before icmpapi.h.
#include <winsock2.h>
//
#include <windows.h>
//
#include <iphlpapi.h>
//
#include <icmpapi.h>

#include <cstring>
#include <vector>

namespace quillon::update {

std::optional<int> icmpEchoWindows(const std::array<std::uint8_t, 4>& address,
                                   std::string_view data, int timeoutMs) {
    const HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE)
        return std::nullopt;
    IPAddr to = 0;
    std::memcpy(&to, address.data(), 4);  // network byte order, as the address reads
    std::vector<char> request(data.begin(), data.end());
    // The reply, its data, and room for an error message (the helper's documented minimum).
    std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + data.size() + 8 + 32);
    const DWORD n = IcmpSendEcho(icmp, to, request.data(), static_cast<WORD>(request.size()),
                                 nullptr, reply.data(), static_cast<DWORD>(reply.size()),
                                 static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 1));
    const DWORD error = n == 0 ? GetLastError() : 0;
    IcmpCloseHandle(icmp);
    if (n == 0)
        return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_ENOUGH_MEMORY
                   ? std::nullopt
                   : std::optional<int>(0);
    ICMP_ECHO_REPLY first{};
    std::memcpy(&first, reply.data(), sizeof first);
    return first.Status == IP_SUCCESS ? static_cast<int>(first.DataSize) : 0;
}

}  // namespace quillon::update
#endif
