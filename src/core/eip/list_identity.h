#pragma once
// The EtherNet/IP ListIdentity exchange, without sockets: the request a scanner sends to find
// the adapters on a network, the decoding of their replies, and the list of adapters found.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace quillon::eip {

inline constexpr std::uint16_t kListIdentityCommand = 0x0063;
inline constexpr std::uint16_t kIdentityItemType = 0x000C;
inline constexpr std::uint16_t kEipUdpPort = 44818;
inline constexpr std::size_t kEncapsulationHeaderSize = 24;

// Listening time of a browse, in milliseconds.
inline constexpr int kBrowseDefaultTimeoutMs = 1000;
inline constexpr int kBrowseMaxTimeoutMs = 10000;

// The ListIdentity request. Its sender context starts with the longest delay (ms,
// little-endian) an adapter may wait before answering a broadcast: three quarters of
// `timeoutMs`, so that the answers arrive while the scanner still listens.
std::vector<std::uint8_t> encodeListIdentityRequest(int timeoutMs);

// What an adapter says about itself (CIP Identity item). The product name is UTF-8, decoded
// from ISO-8859-1 (one character per byte).
struct AdapterIdentity {
    std::uint16_t encapsulationVersion = 0;
    std::uint16_t socketFamily = 0;  // the item's socket address (big-endian on the wire)
    std::uint16_t socketPort = 0;
    std::uint32_t socketAddress = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t deviceType = 0;
    std::uint16_t productCode = 0;
    std::uint8_t majorRevision = 0;
    std::uint8_t minorRevision = 0;
    std::uint16_t status = 0;
    std::uint32_t serialNumber = 0;
    std::string productName;
    std::uint8_t state = 0;

    bool operator==(const AdapterIdentity&) const = default;
};

// Reads the identity's fixed fields, vendor ID to serial number (14 bytes, the layout the
// ListIdentity item and the Identity object's attributes 1-6 share), starting at `at`; the
// caller has checked that they are there.
void readIdentityFields(std::span<const std::uint8_t> bytes, std::size_t at, AdapterIdentity& id);

// Decodes one reply datagram. A reply that is too short, carries another command or a
// non-zero encapsulation status, has an item running past the datagram, an Identity item too
// short for its fields, name or state, or no Identity item at all, is an Error with the reason.
// Items of other types are skipped.
common::Result<AdapterIdentity> decodeListIdentityReply(std::span<const std::uint8_t> datagram);

// The electronic key of an adapter, in the text form the EDS import writes ("0x01, 0x00, ...",
// the major revision with bit 7 set); empty when the five identity values are all 0.
std::string adapterElectronicKey(const AdapterIdentity& id);

// "major.minor".
std::string adapterRevisionText(const AdapterIdentity& id);
// The serial number as "0x" and eight upper-case hexadecimal digits.
std::string adapterSerialText(const AdapterIdentity& id);
// The product name on one line: control characters (C0, DEL, C1) shown as a blank.
std::string adapterNameOnOneLine(const AdapterIdentity& id);

// An adapter that answered, and where the answer came from.
struct FoundAdapter {
    std::string ip;  // the source address of the reply datagram, dotted
    AdapterIdentity identity;
};

// The answers of one browse. An adapter counts once per (source address, vendor ID, serial
// number): repeated replies collapse, two identities behind one address both show. Adapters
// keep the order of their first reply.
class BrowseResults {
  public:
    // Adds one received datagram; returns the index of a newly found adapter, or nothing
    // (a repeat, or a rejected reply).
    std::optional<std::size_t> addDatagram(const std::string& sourceIp,
                                           std::span<const std::uint8_t> datagram);

    const std::vector<FoundAdapter>& adapters() const { return m_adapters; }
    int rejected() const { return m_rejected; }
    // The reason of the last rejected reply.
    const std::string& lastRejection() const { return m_lastRejection; }

  private:
    std::vector<FoundAdapter> m_adapters;
    int m_rejected = 0;
    std::string m_lastRejection;
};

// A browse destination: a dotted IPv4 address (four decimal numbers 0..255) with an optional
// ":PORT" (1..65535, default 44818).
struct BrowseTarget {
    std::uint32_t address = 0;  // host order
    std::uint16_t port = kEipUdpPort;
    std::string addressText() const;
};
std::optional<BrowseTarget> parseBrowseTarget(std::string_view text);

// The broadcast address of the subnet of `ip` with `mask` (each four octet texts as stored,
// such as {"192", "168", "0", "5"}); nothing when either is not a valid address.
std::optional<std::string> subnetBroadcast(std::span<const std::string, 4> ip,
                                           std::span<const std::string, 4> mask);

// Whether a destination is in 127.0.0.0/8. Builds with tests send only there.
bool isLoopbackAddress(std::uint32_t address);

// "a.b.c.d" of a host-order address.
std::string dottedAddress(std::uint32_t address);

}  // namespace quillon::eip
