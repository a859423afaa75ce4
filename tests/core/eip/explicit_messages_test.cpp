/*
 * Tests the EtherNet/IP encapsulation and CIP explicit-message code: request encoders compared
 * byte by byte, cutting frames from a stream, and reply decoders fed good and broken frames. The
 * helpers header, rrReply and cip build reply frames in little-endian wire order. Each broken
 * frame is expected to be refused with a message containing a given phrase. The last tests cover
 * status texts and the Identity attributes.
 */
#include "core/eip/explicit_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::eip {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 24-byte encapsulation header: command, length, session and status little-endian, then 12 zero
// bytes.
Bytes header(std::uint16_t command, std::size_t length, std::uint32_t session,
             std::uint32_t status = 0) {
    Bytes b = {static_cast<std::uint8_t>(command & 0xFF), static_cast<std::uint8_t>(command >> 8),
               static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
    for (std::uint32_t v : {session, status})
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    b.insert(b.end(), 12, 0);  // context, options
    return b;
}

// A SendRRData reply frame: the given items after interface handle and timeout.
Bytes rrReply(std::uint32_t session, const std::vector<std::pair<std::uint16_t, Bytes>>& items,
              std::uint32_t status = 0) {
    // Interface handle (4 bytes) and timeout (2) are zero, then a 2-byte item count; only its low
    // byte is set, so fewer than 256 items.
    Bytes body = {0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(items.size()), 0};
    for (const auto& [type, data] : items) {
        body.push_back(static_cast<std::uint8_t>(type & 0xFF));
        body.push_back(static_cast<std::uint8_t>(type >> 8));
        body.push_back(static_cast<std::uint8_t>(data.size() & 0xFF));
        body.push_back(static_cast<std::uint8_t>(data.size() >> 8));
        body.insert(body.end(), data.begin(), data.end());
    }
    Bytes f = header(0x006F, body.size(), session, status);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

Bytes cip(std::uint8_t service, std::uint8_t status, const Bytes& ext, const Bytes& data) {
    // CIP reply header: service, reserved byte, general status, then the extended status size in
    // 16-bit words, hence ext.size() / 2.
    Bytes m = {service, 0, status, static_cast<std::uint8_t>(ext.size() / 2)};
    m.insert(m.end(), ext.begin(), ext.end());
    m.insert(m.end(), data.begin(), data.end());
    return m;
}

// RegisterSession is 28 bytes: command 0x65, length 4, zero session, status, context and options,
// then protocol version 1 and options 0. UnRegisterSession is a bare 24-byte header with the
// session stored low byte first.
TEST(ExplicitMessages, RequestsAreBuiltByteByByte) {
    EXPECT_EQ(encodeRegisterSession(), (Bytes{0x65, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    const Bytes un = encodeUnRegisterSession(0xA1B2C3D4);
    EXPECT_EQ(Bytes(un.begin(), un.begin() + 8), (Bytes{0x66, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
    EXPECT_EQ(un.size(), 24u);

    struct Case {
        CipRequest request;
        Bytes expected;
    };
    // Paths are counted in words: class 0x20, instance 0x24 and attribute 0x30 make 3 words.
    // Without an attribute the path is 2 words. A 16-bit instance (0x25) or class (0x21) adds a
    // pad byte and two value bytes, making 4 words.
    const std::vector<Case> cases = {
        {{kServiceGetAttributeSingle, 4, 100, 4}, {0x0E, 3, 0x20, 4, 0x24, 100, 0x30, 4}},
        {{kServiceGetAttributeAll, 1, 1, std::nullopt}, {0x01, 2, 0x20, 1, 0x24, 1}},
        // Instances above 255 take the 16-bit logical segment with its pad byte.
        {{kServiceGetAttributeSingle, 4, 0x1234, 3},
         {0x0E, 4, 0x20, 4, 0x25, 0, 0x34, 0x12, 0x30, 3}},
        {{kServiceGetAttributeSingle, 0x300, 1, 1}, {0x0E, 4, 0x21, 0, 0, 3, 0x24, 1, 0x30, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeCipRequest(c.request), c.expected);

    // Body of 16 fixed bytes: handle, timeout, item count 2, an empty address item, and a 0xB2
    // data item header with length 8. The 8 request bytes follow, so the header declares 24.
    const Bytes rr = encodeSendRRData(7, {kServiceGetAttributeSingle, 4, 100, 4});
    Bytes expected = header(0x006F, 16 + 8, 7);
    const Bytes body = {0,    0, 0, 0, 0,    0, 2,    0, 0,    0,   0,    0,
                        0xB2, 0, 8, 0, 0x0E, 3, 0x20, 4, 0x24, 100, 0x30, 4};
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(rr, expected);
}

TEST(ExplicitMessages, FramesAreCutFromTheStream) {
    // Declares 5 data bytes but carries none: the size 24 + 5 = 29 comes from the header alone,
    // while 23 bytes are too few to read a header.
    Bytes stream = header(0x006F, 5, 1);
    EXPECT_FALSE(encapsulationFrameSize(std::span(stream).first(23)));
    EXPECT_EQ(encapsulationFrameSize(stream), 29u);
}

TEST(ExplicitMessages, RegisterSessionReplies) {
    Bytes good = header(0x0065, 4, 0x55);
    good.insert(good.end(), {1, 0, 0, 0});
    ASSERT_TRUE(decodeRegisterSessionReply(good));
    // Success yields the session handle from the header.
    EXPECT_EQ(*decodeRegisterSessionReply(good), 0x55u);

    // Each frame breaks one rule: too short, nonzero encapsulation status, zero session handle,
    // wrong command, or a declared length with no data behind it.
    Bytes refused = header(0x0065, 4, 0, 0x69);
    refused.insert(refused.end(), {1, 0, 0, 0});
    Bytes noHandle = header(0x0065, 4, 0);
    noHandle.insert(noHandle.end(), {1, 0, 0, 0});
    Bytes other = header(0x0066, 4, 5);
    other.insert(other.end(), {1, 0, 0, 0});
    const Bytes lengthLies = header(0x0065, 4, 5);  // says 4 bytes, has none
    const std::vector<std::pair<Bytes, std::string>> bad = {
        {Bytes(good.begin(), good.begin() + 10), "too short"},
        {refused, "encapsulation status 0x00000069"},
        {noHandle, "without a session handle"},
        {other, "command 0x0066, expected 0x0065"},
        {lengthLies, "declares 4 data bytes but carries 0"},
    };
    for (const auto& [frame, reason] : bad) {
        const auto r = decodeRegisterSessionReply(frame);
        ASSERT_FALSE(r) << reason;
        EXPECT_NE(r.error().message.find(reason), std::string::npos) << r.error().message;
    }
}

TEST(ExplicitMessages, SendRRDataRepliesGoodAndMalformed) {
    const CipRequest req{kServiceGetAttributeSingle, 4, 199, 4};
    // A good reply, with an extra item before the data item.
    const auto ok = decodeSendRRDataReply(
        rrReply(9, {{0, {}}, {0x00B2, cip(0x8E, 0, {}, {0x20, 0x00})}}), 9, req);
    ASSERT_TRUE(ok) << ok.error().message;
    EXPECT_EQ(ok->generalStatus, 0);
    EXPECT_EQ(ok->data, (Bytes{0x20, 0}));

    // A nonzero general status is still a decoded reply, not an error. The extended status bytes
    // 0x14,0x01 read little-endian as 0x0114.
    const auto failed = decodeSendRRDataReply(
        rrReply(9, {{0, {}}, {0x00B2, cip(0x8E, 0x01, {0x14, 0x01}, {})}}), 9, req);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->generalStatus, 1);
    EXPECT_EQ(failed->extendedStatus, (std::vector<std::uint16_t>{0x0114}));

    Bytes itemPastEnd = rrReply(9, {{0x00B2, cip(0x8E, 0, {}, {1, 2})}});
    // Offset 24 + 8 + 2 is the low byte of the first item's length: header, handle/timeout/count,
    // then the item type.
    itemPastEnd[24 + 8 + 2] = 40;  // the item claims more bytes than the frame holds
    Bytes countPastEnd = rrReply(9, {{0x00B2, cip(0x8E, 0, {}, {})}});
    // Offset 24 + 6 is the item count's low byte; it claims 3 items where only 1 follows.
    countPastEnd[24 + 6] = 3;
    // The short CIP cases: {0x8E, 0} lacks the four header bytes, and {0x8E, 0, 1, 2, 0x14} claims
    // 2 words of extended status but has only 1 byte.
    const std::vector<std::pair<Bytes, std::string>> bad = {
        {rrReply(9, {{0x00B2, cip(0x8E, 0, {}, {})}}, 0x64), "encapsulation status 0x00000064"},
        {rrReply(8, {{0x00B2, cip(0x8E, 0, {}, {})}}), "another session"},
        {rrReply(9, {{0x00B2, cip(0x81, 0, {}, {})}}), "reply service 0x81 to a request 0x0E"},
        {rrReply(9, {{0x00B2, cip(0x0E, 0, {}, {})}}), "reply service 0x0E"},
        {rrReply(9, {{0, {}}}), "without an Unconnected Data Item"},
        {rrReply(9, {{0x00B2, {0x8E, 0}}}), "CIP reply too short"},
        {rrReply(9, {{0x00B2, {0x8E, 0, 1, 2, 0x14}}}), "extended status words run past"},
        {itemPastEnd, "runs past the end"},
        {countPastEnd, "past the end"},
        {Bytes(10, 0), "too short"},
        {header(0x0065, 0, 9), "command 0x0065, expected 0x006F"},
        {header(0x006F, 2, 9), "declares 2 data bytes"},
        {header(0x006F, 0, 9), "too short for its item count"},
    };
    for (const auto& [frame, reason] : bad) {
        const auto r = decodeSendRRDataReply(frame, 9, req);
        ASSERT_FALSE(r) << reason;
        EXPECT_NE(r.error().message.find(reason), std::string::npos)
            << reason << " / " << r.error().message;
    }
}

TEST(ExplicitMessages, StatusWords) {
    // Codes without a listed meaning, such as 0xD0, print as a plain "error" after the hex code.
    const std::vector<std::pair<std::uint8_t, std::string>> cases = {
        {0x04, "0x04 path segment error"},
        {0x05, "0x05 path destination unknown"},
        {0x08, "0x08 service not supported"},
        {0x09, "0x09 invalid attribute value"},
        {0x0C, "0x0C object state conflict"},
        {0x0E, "0x0E attribute not settable"},
        {0x11, "0x11 reply data too large"},
        {0x13, "0x13 not enough data"},
        {0x14, "0x14 attribute not supported"},
        {0x15, "0x15 too much data"},
        {0x16, "0x16 object does not exist"},
        {0x1E, "0x1E embedded service error"},
        {0xD0, "0xD0 error"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(cipStatusText(code), text);
    const std::uint16_t ext[] = {0x0114, 0x0001};
    // Each extended status word is appended in order, in its own parentheses.
    EXPECT_EQ(cipStatusText(0x01, ext),
              "0x01 connection failure (extended status 0x0114) (extended status 0x0001)");
}

TEST(ExplicitMessages, IdentityAttributes) {
    // Layout: vendor 1, device type 12, product code 0x64 = 100, revision 2.3, two status bytes
    // skipped, serial 0x00C0FFEE low byte first, then a name of length 3. The name byte 0xE9 comes
    // out as UTF-8 C3 A9.
    Bytes all = {1, 0, 12, 0, 0x64, 0, 2, 3, 0x30, 0, 0xEE, 0xFF, 0xC0, 0x00, 3, 'A', 'b', 0xE9};
    all.insert(all.end(), {3, 9, 9, 9});  // state and more: ignored
    const auto id = decodeIdentityAll(all);
    ASSERT_TRUE(id) << id.error().message;
    EXPECT_EQ(id->vendorId, 1);
    EXPECT_EQ(id->deviceType, 12);
    EXPECT_EQ(id->productCode, 100);
    EXPECT_EQ(id->majorRevision, 2);
    EXPECT_EQ(id->minorRevision, 3);
    EXPECT_EQ(id->serialNumber, 0x00C0FFEEu);
    EXPECT_EQ(id->productName, "Ab\xC3\xA9");
    // Every cut before the end of the name is refused.
    for (std::size_t n = 0; n < 18; ++n)
        EXPECT_FALSE(decodeIdentityAll(std::span(all).first(n))) << n;

    // A true result is an error: attribute 6 needs 4 bytes and gets 3, and the name of attribute 7
    // claims 4 characters but has 1 or none. Attribute 4 with bytes {7, 1} succeeds and sets the
    // major revision to 7.
    AdapterIdentity one;
    EXPECT_TRUE(decodeIdentityAttribute(6, Bytes{1, 2, 3}, one));  // an Error
    EXPECT_TRUE(decodeIdentityAttribute(7, Bytes{4, 'x'}, one));
    EXPECT_TRUE(decodeIdentityAttribute(7, Bytes{}, one));
    EXPECT_FALSE(decodeIdentityAttribute(4, Bytes{7, 1}, one));
    EXPECT_EQ(one.majorRevision, 7);
}

}  // namespace
}  // namespace quillon::eip
