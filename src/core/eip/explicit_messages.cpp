/*
 * Builds the EtherNet/IP encapsulation frames for a read-only TCP session and checks the replies
 * that come back. header() writes the fixed header of each outgoing frame, and encodeSendRRData
 * wraps the path built by encodeCipRequest in a Null Address Item and an Unconnected Data Item.
 * encapsulationFrameSize cuts whole frames out of the TCP stream. Each frame then passes
 * replyData's checks on command, length and status before a command-specific decoder reads it. A
 * RegisterSession reply supplies the session handle, and each later SendRRData request and its
 * reply must carry that same handle.
 */
#include "core/eip/explicit_messages.h"

#include <array>
#include <cstdio>

#include "core/eip/wire_bytes.h"
#include "core/text/text_encoding.h"

namespace quillon::eip {

namespace {

using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

// Writes the 24 header bytes in order: command, data length, session, status, sender context and
// options. `length` counts only the bytes the caller appends afterwards, so the caller must append
// exactly that many.
Bytes header(std::uint16_t command, std::size_t length, std::uint32_t session) {
    Bytes b;
    b.reserve(kEncapsulationHeaderSize + length);
    appendLe16(b, command);
    appendLe16(b, static_cast<std::uint32_t>(length));
    appendLe32(b, session);
    appendLe32(b, 0);         // status
    b.insert(b.end(), 8, 0);  // sender context
    appendLe32(b, 0);         // options
    return b;
}

// The header of a reply frame: the command, a length that matches the bytes and a zero
// status. Returns the data after the header.
common::Result<View> replyData(View frame, std::uint16_t command, const char* what) {
    // The checks run in a fixed order, so the error describes the first problem found. The length
    // must match the frame exactly, because the caller hands over one frame as cut by
    // encapsulationFrameSize.
    if (frame.size() < kEncapsulationHeaderSize)
        return common::Error{std::string(what) + " reply too short (" +
                             std::to_string(frame.size()) + " bytes)"};
    const std::uint16_t got = le16(frame, 0);
    if (got != command) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "reply with command 0x%04X, expected 0x%04X", got, command);
        return common::Error{buf};
    }
    const std::size_t length = le16(frame, 2);
    if (kEncapsulationHeaderSize + length != frame.size())
        return common::Error{std::string(what) + " reply declares " + std::to_string(length) +
                             " data bytes but carries " +
                             std::to_string(frame.size() - kEncapsulationHeaderSize)};
    const std::uint32_t status = le32(frame, 8);
    if (status != 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "encapsulation status 0x%08X", status);
        return common::Error{std::string(what) + " refused: " + buf};
    }
    return frame.subspan(kEncapsulationHeaderSize);
}

// Maps a CIP general status code to the words cipStatusText prints.
struct StatusName {
    std::uint8_t code;
    const char* words;
};
constexpr std::array<StatusName, 32> kStatusNames{{
    {0x00, "success"},
    {0x01, "connection failure"},
    {0x02, "resource unavailable"},
    {0x03, "invalid parameter value"},
    {0x04, "path segment error"},
    {0x05, "path destination unknown"},
    {0x06, "partial transfer"},
    {0x07, "connection lost"},
    {0x08, "service not supported"},
    {0x09, "invalid attribute value"},
    {0x0A, "attribute list error"},
    {0x0B, "already in requested mode"},
    {0x0C, "object state conflict"},
    {0x0D, "object already exists"},
    {0x0E, "attribute not settable"},
    {0x0F, "privilege violation"},
    {0x10, "device state conflict"},
    {0x11, "reply data too large"},
    {0x12, "fragmentation of a primitive value"},
    {0x13, "not enough data"},
    {0x14, "attribute not supported"},
    {0x15, "too much data"},
    {0x16, "object does not exist"},
    {0x17, "service fragmentation sequence not in progress"},
    {0x18, "no stored attribute data"},
    {0x19, "store operation failure"},
    {0x1A, "routing failure, request too large"},
    {0x1B, "routing failure, response too large"},
    {0x1C, "missing attribute list entry data"},
    {0x1D, "invalid attribute value list"},
    {0x1E, "embedded service error"},
    {0x1F, "vendor specific error"},
}};

}  // namespace

// The session field is 0 because the reply assigns the handle. The 4 data bytes are protocol
// version 1 and options 0.
std::vector<std::uint8_t> encodeRegisterSession() {
    Bytes b = header(kRegisterSessionCommand, 4, 0);
    appendLe16(b, 1);  // protocol version
    appendLe16(b, 0);  // options
    return b;
}

std::vector<std::uint8_t> encodeUnRegisterSession(std::uint32_t session) {
    return header(kUnRegisterSessionCommand, 0, session);
}

// Logical segments: 0x20/0x24 carry an 8-bit class/instance, 0x21/0x25 a pad byte and then a
// 16-bit value, so the path stays a whole number of 16-bit words. For example, class 1, instance
// 1, attribute 7 gives 0x0E 0x03 20 01 24 01 30 07, where 3 is the 6 path bytes divided by 2.
std::vector<std::uint8_t> encodeCipRequest(const CipRequest& r) {
    // Service, path size in 16-bit words (set once the path is written), then the path.
    Bytes req{r.service, 0};
    if (r.classId > 0xFF) {
        req.push_back(0x21);
        req.push_back(0x00);
        appendLe16(req, r.classId);
    } else {
        req.push_back(0x20);
        req.push_back(static_cast<std::uint8_t>(r.classId));
    }
    if (r.instance > 0xFF) {
        req.push_back(0x25);
        req.push_back(0x00);
        // Only the low 16 bits of the instance are sent.
        appendLe16(req, r.instance & 0xFFFFu);
    } else {
        req.push_back(0x24);
        req.push_back(static_cast<std::uint8_t>(r.instance));
    }
    if (r.attribute) {
        req.push_back(0x30);
        req.push_back(*r.attribute);
    }
    req[1] = static_cast<std::uint8_t>((req.size() - 2) / 2);
    return req;
}

std::vector<std::uint8_t> encodeSendRRData(std::uint32_t session, const CipRequest& request) {
    const Bytes cip = encodeCipRequest(request);
    // The data bytes are the 4-byte interface handle, the 2-byte timeout, the 2-byte item count,
    // two 4-byte item headers (type and length) and the request. For the 8-byte request above this
    // is 24, so the whole frame is 48 bytes.
    const std::size_t length = 4 + 2 + 2 + 4 + 4 + cip.size();
    Bytes b = header(kSendRRDataCommand, length, session);
    appendLe32(b, 0);  // interface handle: CIP
    appendLe16(b, 0);  // timeout: the encapsulation's own
    appendLe16(b, 2);  // item count
    appendLe16(b, kNullAddressItemType);
    appendLe16(b, 0);
    appendLe16(b, kUnconnectedDataItemType);
    appendLe16(b, static_cast<std::uint32_t>(cip.size()));
    b.insert(b.end(), cip.begin(), cip.end());
    return b;
}

// For example, a header declaring 30 data bytes makes the frame 54 bytes; the caller waits until
// that many have arrived.
std::optional<std::size_t> encapsulationFrameSize(std::span<const std::uint8_t> stream) {
    if (stream.size() < kEncapsulationHeaderSize)
        return std::nullopt;
    return kEncapsulationHeaderSize + le16(stream, 2);
}

common::Result<std::uint32_t> decodeRegisterSessionReply(std::span<const std::uint8_t> frame) {
    auto data = replyData(frame, kRegisterSessionCommand, "RegisterSession");
    if (!data)
        return data.error();
    if (data->size() < 4)
        return common::Error{"RegisterSession reply without its protocol version"};
    // The handle is read from the header's session field (frame offset 4), not from the data.
    const std::uint32_t session = le32(frame, 4);
    if (session == 0)
        return common::Error{"RegisterSession reply without a session handle"};
    return session;
}

common::Result<CipReply> decodeSendRRDataReply(std::span<const std::uint8_t> frame,
                                               std::uint32_t session, const CipRequest& request) {
    auto data = replyData(frame, kSendRRDataCommand, "SendRRData");
    if (!data)
        return data.error();
    // A reply whose session field differs from the handle this request used is rejected.
    if (le32(frame, 4) != session)
        return common::Error{"reply for another session"};
    const View d = *data;
    if (d.size() < 8)
        return common::Error{"SendRRData reply too short for its item count"};
    // In the data, the interface handle takes bytes 0..3 and the timeout 4..5, so the item count
    // is at 6 and the items start at 8.
    const std::size_t count = le16(d, 6);
    std::size_t at = 8;
    std::optional<View> item;
    // Every item is checked against the data's end, but only the first Unconnected Data Item is
    // kept; other items are skipped.
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 4 > d.size())
            return common::Error{"item " + std::to_string(i + 1) + " of the reply past the end"};
        const std::uint16_t type = le16(d, at);
        const std::size_t length = le16(d, at + 2);
        if (at + 4 + length > d.size())
            return common::Error{"item " + std::to_string(i + 1) +
                                 " of the reply runs past the end"};
        if (type == kUnconnectedDataItemType && !item)
            item = d.subspan(at + 4, length);
        at += 4 + length;
    }
    if (!item)
        return common::Error{"reply without an Unconnected Data Item"};
    const View m = *item;
    if (m.size() < 4)
        return common::Error{"CIP reply too short (" + std::to_string(m.size()) + " bytes)"};
    // A reply carries the request's service with bit 0x80 set. m[1] is not read, m[2] is the
    // general status and m[3] counts the 16-bit extended status words.
    if (m[0] != (request.service | 0x80)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "reply service 0x%02X to a request 0x%02X", m[0],
                      request.service);
        return common::Error{buf};
    }
    // A non-zero general status is not an error here; it is returned so the caller can decide, for
    // example with cipStatusText.
    CipReply reply;
    reply.generalStatus = m[2];
    const std::size_t words = m[3];
    if (4 + 2 * words > m.size())
        return common::Error{"extended status words run past the CIP reply"};
    for (std::size_t i = 0; i < words; ++i)
        reply.extendedStatus.push_back(le16(m, 4 + 2 * i));
    // The data starts after the extended words: with one word it begins at offset 6.
    reply.data.assign(m.begin() + static_cast<std::ptrdiff_t>(4 + 2 * words), m.end());
    return reply;
}

// For example, general 0x05 with extended {0x0114} gives "0x05 path destination unknown (extended
// status 0x0114)". The table is searched linearly, and "error" stays when no entry matches.
std::string cipStatusText(std::uint8_t general, std::span<const std::uint16_t> extended) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "0x%02X ", general);
    std::string out = buf;
    const char* words = "error";
    for (const StatusName& s : kStatusNames)
        if (s.code == general)
            words = s.words;
    out += words;
    for (std::uint16_t e : extended) {
        std::snprintf(buf, sizeof buf, " (extended status 0x%04X)", e);
        out += buf;
    }
    return out;
}

common::Result<AdapterIdentity> decodeIdentityAll(std::span<const std::uint8_t> data) {
    // readIdentityFields reads 14 bytes: vendor, type, product code (2 each), two revision bytes,
    // status (2) and serial (4). The name's length byte follows, so at least 15 bytes are needed.
    constexpr std::size_t kFixed = 14;  // up to the product name's length byte
    if (data.size() < kFixed + 1)
        return common::Error{"identity reply too short (" + std::to_string(data.size()) +
                             " bytes)"};
    AdapterIdentity id;
    readIdentityFields(data, 0, id);
    // The product name is decoded by the attribute 7 rule on the bytes after the fixed part, and
    // its error is passed through.
    if (auto s = decodeIdentityAttribute(7, data.subspan(kFixed), id))
        return *s;
    return id;
}

common::Status decodeIdentityAttribute(std::uint8_t attribute, std::span<const std::uint8_t> data,
                                       AdapterIdentity& id) {
    // Attributes 1-5 need 2 bytes and the serial number needs 4. The product name needs its length
    // byte plus that many characters, so empty data needs 1 byte and is rejected. Unknown
    // attributes pass the 2-byte check and change nothing.
    std::size_t need = 2;
    if (attribute == 6)
        need = 4;
    else if (attribute == 7)
        need = data.empty() ? 1 : 1 + static_cast<std::size_t>(data[0]);
    if (data.size() < need)
        return common::Error{"identity attribute " + std::to_string(attribute) + " too short (" +
                             std::to_string(data.size()) + " bytes)"};
    switch (attribute) {
        case 1:
            id.vendorId = le16(data, 0);
            break;
        case 2:
            id.deviceType = le16(data, 0);
            break;
        case 3:
            id.productCode = le16(data, 0);
            break;
        case 4:
            id.majorRevision = data[0];
            id.minorRevision = data[1];
            break;
        case 5:
            id.status = le16(data, 0);
            break;
        case 6:
            id.serialNumber = le32(data, 0);
            break;
        case 7:
            id.productName.clear();
            // Each name byte is passed to appendUtf8 one at a time.
            for (std::size_t i = 0; i < data[0]; ++i)
                text::appendUtf8(id.productName, data[1 + i]);
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace quillon::eip
