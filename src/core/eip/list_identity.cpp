/*
 * Handles the UDP ListIdentity browse and the address text around it. It encodes the request,
 * decodes reply datagrams into AdapterIdentity values, and collects each distinct adapter in
 * BrowseResults. It also formats identity fields for display and parses and prints dotted IPv4
 * addresses, including browse targets and subnet broadcasts. readIdentityFields is shared with the
 * TCP Identity decoder, so both read the same 14-byte field layout.
 */
#include "core/eip/list_identity.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/eip/eds_connections.h"
#include "core/eip/wire_bytes.h"
#include "core/text/text_encoding.h"

namespace quillon::eip {

namespace {

// Offsets inside the Identity item's data.
constexpr std::size_t kItemFixedSize = 32;  // up to the product name's length byte

// Item layout: encapsulation version (little-endian), then socket family, port and address in
// big-endian order at 2, 4 and 6. Bytes 10..17 are skipped, the identity fields sit at 18..31 and
// the name length is at 32. The state byte follows the name: a 5-character name occupies 33..37,
// puts the state at 38 and needs an item of at least 39 bytes.
common::Result<AdapterIdentity> decodeIdentityItem(std::span<const std::uint8_t> item) {
    if (item.size() < kItemFixedSize + 1)
        return common::Error{"Identity item too short"};
    AdapterIdentity id;
    id.encapsulationVersion = le16(item, 0);
    id.socketFamily = be16(item, 2);
    id.socketPort = be16(item, 4);
    id.socketAddress = be32(item, 6);
    readIdentityFields(item, 18, id);
    const std::size_t nameLength = item[kItemFixedSize];
    const std::size_t nameStart = kItemFixedSize + 1;
    if (nameStart + nameLength > item.size())
        return common::Error{"product name runs past the Identity item"};
    for (std::size_t i = 0; i < nameLength; ++i)
        text::appendUtf8(id.productName, item[nameStart + i]);
    if (nameStart + nameLength >= item.size())
        return common::Error{"state byte outside the Identity item"};
    id.state = item[nameStart + nameLength];
    return id;
}

// C0 controls and DEL through the C1 range.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::optional<std::uint32_t> decimalPart(std::string_view s, std::uint32_t max) {
    // At most 5 digits, so the value cannot overflow and still reaches 65535 for a port. Leading
    // zeros are accepted ("010" is 10); signs and spaces are not.
    if (s.empty() || s.size() > 5)
        return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v > max)
        return std::nullopt;
    return v;
}

std::optional<std::uint32_t> parseDotted(std::string_view text) {
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.');
        if ((part < 3) != (dot != std::string_view::npos))
            return std::nullopt;  // not exactly four parts
        const auto v = decimalPart(text.substr(0, dot), 255);
        if (!v)
            return std::nullopt;
        address = (address << 8) | *v;
        text = part < 3 ? text.substr(dot + 1) : std::string_view();
    }
    return address;
}

std::optional<std::uint32_t> octetAddress(std::span<const std::string, 4> octets) {
    // The octets are joined and reparsed so each is validated like any dotted address; an octet
    // holding a dot no longer yields exactly four parts.
    return parseDotted(octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3]);
}

}  // namespace

std::vector<std::uint8_t> encodeListIdentityRequest(int timeoutMs) {
    std::vector<std::uint8_t> req(kEncapsulationHeaderSize, 0);
    req[0] = static_cast<std::uint8_t>(kListIdentityCommand & 0xFF);
    req[1] = static_cast<std::uint8_t>(kListIdentityCommand >> 8);
    // Length 0, session 0, status 0; sender context bytes 12..19; options 0.
    const int delay = std::clamp(timeoutMs, 0, 0xFFFF * 4 / 3) * 3 / 4;
    req[12] = static_cast<std::uint8_t>(delay & 0xFF);
    req[13] = static_cast<std::uint8_t>((delay >> 8) & 0xFF);
    return req;
}

// Reads 14 bytes from `at`; the caller must make sure they exist, and both callers check the
// length first.
void readIdentityFields(std::span<const std::uint8_t> bytes, std::size_t at, AdapterIdentity& id) {
    id.vendorId = le16(bytes, at);
    id.deviceType = le16(bytes, at + 2);
    id.productCode = le16(bytes, at + 4);
    id.majorRevision = bytes[at + 6];
    id.minorRevision = bytes[at + 7];
    id.status = le16(bytes, at + 8);
    id.serialNumber = le32(bytes, at + 10);
}

common::Result<AdapterIdentity> decodeListIdentityReply(std::span<const std::uint8_t> datagram) {
    if (datagram.size() < kEncapsulationHeaderSize + 2)
        return common::Error{"reply too short"};
    if (le16(datagram, 0) != kListIdentityCommand)
        return common::Error{"not a ListIdentity reply"};
    if (le32(datagram, 8) != 0)
        return common::Error{"reply with a non-zero status"};
    const std::size_t length = le16(datagram, 2);
    // The declared length may end before the datagram, and trailing bytes are ignored; only a
    // length running past the end is rejected.
    if (kEncapsulationHeaderSize + length > datagram.size())
        return common::Error{"reply length past the datagram's end"};
    const auto data = datagram.subspan(kEncapsulationHeaderSize, length);
    if (data.size() < 2)
        return common::Error{"reply too short"};
    const std::size_t count = le16(data, 0);
    std::size_t at = 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 4 > data.size())
            return common::Error{"item header past the datagram's end"};
        const std::uint16_t type = le16(data, at);
        const std::size_t itemLength = le16(data, at + 2);
        at += 4;
        if (at + itemLength > data.size())
            return common::Error{"item length past the datagram's end"};
        // Only the first Identity item is decoded; items before it are skipped.
        if (type == kIdentityItemType)
            return decodeIdentityItem(data.subspan(at, itemLength));
        at += itemLength;
    }
    return common::Error{"no Identity item"};
}

std::string adapterElectronicKey(const AdapterIdentity& id) {
    // Builds the key with the same text function the EDS code uses, from vendor, device type,
    // product code and revision; status and serial are not part of it.
    return electronicKeyText(EdsDeviceIdentity{id.vendorId, id.deviceType, id.productCode,
                                               id.majorRevision, id.minorRevision});
}

std::string adapterRevisionText(const AdapterIdentity& id) {
    return std::to_string(id.majorRevision) + "." + std::to_string(id.minorRevision);
}

std::string adapterSerialText(const AdapterIdentity& id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(id.serialNumber));
    return buf;
}

std::string adapterNameOnOneLine(const AdapterIdentity& id) {
    // The name is ISO-8859-1 decoded to UTF-8: walk it code point by code point.
    std::string out;
    const std::string& s = id.productName;
    // Only 2-byte sequences are decoded, since Latin-1 code points need at most two UTF-8 bytes.
    // Each control code point, such as a tab or 0x85, becomes one space.
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xC0 && i + 1 < s.size()) {
            c = static_cast<char32_t>(((b & 0x1F) << 6) |
                                      (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            n = 2;
        }
        if (isControl(c))
            out += ' ';
        else
            out.append(s, i, n);
        i += n;
    }
    return out;
}

std::optional<std::size_t> BrowseResults::addDatagram(const std::string& sourceIp,
                                                      std::span<const std::uint8_t> datagram) {
    auto decoded = decodeListIdentityReply(datagram);
    if (!decoded) {
        ++m_rejected;
        m_lastRejection = sourceIp + ": " + decoded.error().message;
        return std::nullopt;
    }
    const AdapterIdentity& id = *decoded;
    // A reply is a duplicate when its source IP, vendor ID and serial number match an earlier one.
    // It is dropped without counting as rejected, and only a new adapter returns its index.
    for (const FoundAdapter& a : m_adapters)
        if (a.ip == sourceIp && a.identity.vendorId == id.vendorId &&
            a.identity.serialNumber == id.serialNumber)
            return std::nullopt;
    m_adapters.push_back({sourceIp, std::move(decoded).value()});
    return m_adapters.size() - 1;
}

std::string BrowseTarget::addressText() const {
    return dottedAddress(address);
}

std::optional<BrowseTarget> parseBrowseTarget(std::string_view text) {
    BrowseTarget target;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        const auto port = decimalPart(text.substr(colon + 1), 65535);
        if (!port || *port == 0)
            return std::nullopt;
        target.port = static_cast<std::uint16_t>(*port);
        text = text.substr(0, colon);
    }
    const auto address = parseDotted(text);
    if (!address)
        return std::nullopt;
    target.address = *address;
    return target;
}

std::optional<std::string> subnetBroadcast(std::span<const std::string, 4> ip,
                                           std::span<const std::string, 4> mask) {
    const auto a = octetAddress(ip);
    const auto m = octetAddress(mask);
    if (!a || !m)
        return std::nullopt;
    return dottedAddress(*a | ~*m);
}

bool isLoopbackAddress(std::uint32_t address) {
    return (address >> 24) == 127;
}

std::string dottedAddress(std::uint32_t a) {
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
           std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
}

}  // namespace quillon::eip
