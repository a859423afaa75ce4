#pragma once
// Checking the enabled scan-list rows against the adapters on the network, read-only: per row,
// a session, the Identity object, the electronic key as the adapter would judge it, and the
// sizes of the assemblies the connection points at. The exchange is a step machine fed with
// reply frames; the transport (sockets, timeout) is the caller's.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/eip/explicit_messages.h"
#include "core/image/bank_image.h"

namespace quillon::image {

// Per-row limit of the whole exchange, connect included, in milliseconds.
inline constexpr int kOnlineCheckDefaultTimeoutMs = 1000;
inline constexpr int kOnlineCheckMaxTimeoutMs = 10000;

enum class KeyVerdict { Unknown, NotEnabled, Match, Mismatch };

// A size the row expects and the one the device reports (nothing: not read).
struct SizeCheck {
    std::uint32_t expected = 0;
    std::optional<std::uint32_t> device;
};

struct RowCheckResult {
    CompiledRow row;
    std::string ip;  // dotted
    bool reachable = false;
    std::optional<eip::AdapterIdentity> identity;
    KeyVerdict key = KeyVerdict::Unknown;
    SizeCheck input;
    SizeCheck output;
    std::optional<SizeCheck> config;  // when the data segment is enabled
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// Whether an address can be a device's: not 0.0.0.0/8, not multicast or broadcast.
bool isDeviceAddress(const std::array<std::uint8_t, 4>& ip);

// Judges the row's key (8 bytes: vendor ID, device type, product code little-endian, major
// revision with the compatibility bit, minor revision) against the identity the way an adapter
// judges a connection request's key. The problems found (none: the key matches).
std::vector<std::string> keyProblems(std::span<const std::uint8_t> key,
                                     const eip::AdapterIdentity& device);

// The exchange with one adapter. start() gives the first message; each complete reply frame
// goes to reply(), which gives the next message or nothing when the exchange is over. fail()
// ends it (no connection, timeout, connection closed, cancelled). After the end, closing()
// is the message to send before closing the connection, when a session was registered.
class RowCheck {
  public:
    explicit RowCheck(CompiledRow row);

    std::vector<std::uint8_t> start();
    std::optional<std::vector<std::uint8_t>> reply(std::span<const std::uint8_t> frame);
    void fail(const std::string& reason);
    bool done() const { return m_done; }
    std::optional<std::vector<std::uint8_t>> closing() const;
    const RowCheckResult& result() const { return m_result; }

  private:
    enum class Step { Register, IdentityAll, IdentitySingle, Size, Done };
    struct SizeQuery {
        SizeCheck* target;
        const char* what;  // "input", "output", "configuration"
        std::uint16_t instance;
        bool warnOnly;
    };

    std::optional<std::vector<std::uint8_t>> next();
    std::optional<std::vector<std::uint8_t>> send(const eip::CipRequest& request);
    void identityRead();
    void sizeRead(std::uint32_t size);
    std::optional<std::vector<std::uint8_t>> finish();

    RowCheckResult m_result;
    Step m_step = Step::Register;
    std::uint32_t m_session = 0;
    eip::CipRequest m_request;
    eip::AdapterIdentity m_identity;
    std::size_t m_identityAttribute = 0;  // index into the attributes read one by one
    std::vector<SizeQuery> m_sizes;
    std::size_t m_size = 0;
    bool m_done = false;
};

// Runs one row's exchange over `exchange`, which sends a message and returns the reply frame
// (or an Error: no connection, no answer). For tests and simple transports.
using Exchange =
    std::function<common::Result<std::vector<std::uint8_t>>(std::span<const std::uint8_t>)>;
RowCheckResult checkRow(const CompiledRow& row, const Exchange& exchange);

// "ok", or the problems joined by "; ", then " (warning: ...)" per warning.
std::string rowCheckSummary(const RowCheckResult& result);

}  // namespace quillon::image
