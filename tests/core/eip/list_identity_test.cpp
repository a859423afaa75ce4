/*
 * Exercises the ListIdentity browse path: encoding the request, decoding a reply into an
 * AdapterIdentity and formatting its fields, collecting replies per sender in BrowseResults,
 * parsing browse targets, and matching a decoded identity to an EDS file in a folder. Replies come
 * from the support builders identityReply and identityItemData, so the offsets used here follow
 * their layout. That layout is a 24-byte header and a 2-byte item count, then items that each
 * start with a 4-byte type and length header. Decoding failures are checked by one word of the
 * error message, not by its full text.
 */
#include "core/eip/list_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/identity_reply.h"
#include "core/eip/eds_folder.h"

namespace quillon::eip {
namespace {

using testing::IdentityFields;
using testing::identityItemData;
using testing::identityReply;
using Bytes = std::vector<std::uint8_t>;

// The request is a bare 24-byte header with little-endian fields, so bytes 12 and 13 hold the
// delay: three quarters of 1000 ms gives 750.
TEST(ListIdentity, RequestCarriesThreeQuartersOfTheTimeoutAsDelay) {
    const Bytes req = encodeListIdentityRequest(1000);
    ASSERT_EQ(req.size(), 24u);
    EXPECT_EQ(req[0], 0x63);
    EXPECT_EQ(req[1], 0x00);
    EXPECT_EQ(req[2] | (req[3] << 8), 0);  // no data
    EXPECT_EQ(req[12] | (req[13] << 8), 750);
    // Even the longest allowed timeout fits the 16-bit field, since its three quarters are 7500.
    const Bytes longest = encodeListIdentityRequest(kBrowseMaxTimeoutMs);
    EXPECT_EQ(longest[12] | (longest[13] << 8), 7500);
}

TEST(ListIdentity, DecodesAGoodReply) {
    IdentityFields f;
    f.name = "Ventil\xE4 \x01";  // ISO-8859-1 a-umlaut, a control character
    // An unrelated 0x0086 item placed before the Identity item (type 0x000C) must be passed over,
    // not taken for it.
    const Bytes reply = identityReply({{0x0086, {1, 2, 3}}, {0x000C, identityItemData(f)}});
    const auto id = decodeListIdentityReply(reply);
    ASSERT_TRUE(id) << id.error().message;
    EXPECT_EQ(id->encapsulationVersion, 1);
    EXPECT_EQ(id->socketFamily, 2);
    EXPECT_EQ(id->socketPort, 44818);
    EXPECT_EQ(id->socketAddress, 0x0A000007u);
    EXPECT_EQ(id->vendorId, 1);
    EXPECT_EQ(id->deviceType, 12);
    EXPECT_EQ(id->productCode, 34);
    EXPECT_EQ(id->majorRevision, 2);
    EXPECT_EQ(id->minorRevision, 1);
    EXPECT_EQ(id->status, 0x30);
    EXPECT_EQ(id->serialNumber, 0x00A1B2C3u);
    // The name is converted from ISO-8859-1 to UTF-8, so byte E4 becomes C3 A4; the control
    // character is kept as it is.
    EXPECT_EQ(id->productName, "Ventil\xC3\xA4 \x01");
    EXPECT_EQ(id->state, 3);
    // For one-line display the control character becomes a blank, hence two blanks at the end: the
    // original one and the replaced 0x01.
    EXPECT_EQ(adapterNameOnOneLine(*id), "Ventil\xC3\xA4  ");
    EXPECT_EQ(adapterRevisionText(*id), "2.1");
    // The serial is padded to eight hex digits, so the leading zeros stay.
    EXPECT_EQ(adapterSerialText(*id), "0x00A1B2C3");
    // The key as the EDS import writes it: major revision with bit 7 set.
    EXPECT_EQ(adapterElectronicKey(*id), "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x82, 0x01");
}

// Each case breaks one thing in an otherwise good reply and names a word its error message must
// contain.
TEST(ListIdentity, RejectsMalformedReplies) {
    const Bytes good = identityReply(IdentityFields{});
    const Bytes item = identityItemData(IdentityFields{});
    auto truncated = [](Bytes b, std::size_t n) {
        b.resize(n);
        return b;
    };
    auto patched = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    // Item data starts at 24 (header) + 2 (count) + 4 (item header) = 30; the name's length
    // byte is item byte 32.
    constexpr std::size_t kItem = 30;
    Bytes nameTooLong = good;
    // Item byte 32 is the name's length, and 200 points past the end of the item.
    nameTooLong[kItem + 32] = 200;
    // Dropping the item's last byte removes only the state byte, so the name still fits.
    Bytes noState = identityReply({{0x0C, truncated(item, item.size() - 1)}});
    struct Case {
        const char* what;
        Bytes datagram;
        const char* reason;
    };
    // Byte 28 is the low byte of the first item's length and byte 24 the item count, so patching
    // either makes the reply claim more than it carries.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"header only", truncated(good, 24), "too short"},
        {"other command", identityReply({{0x0C, item}}, 0x0004), "not a ListIdentity"},
        {"non-zero status", identityReply({{0x0C, item}}, 0x0063, 1), "non-zero status"},
        {"header length past end", truncated(good, good.size() - 1), "past the datagram"},
        {"item length past end", patched(good, 28, 0xFF), "past the datagram"},
        {"no items", identityReply(std::vector<testing::Item>{}), "no Identity item"},
        {"count beyond items", patched(identityReply(std::vector<testing::Item>{}), 24, 3),
         "past the datagram"},
        {"only other items", identityReply({{0x0086, {1, 2}}}), "no Identity item"},
        {"item too short", identityReply({{0x0C, truncated(item, 20)}}), "too short"},
        {"name past item", nameTooLong, "product name"},
        {"state outside item", noState, "state byte"},
    };
    for (const Case& c : cases) {
        const auto r = decodeListIdentityReply(c.datagram);
        ASSERT_FALSE(r) << c.what;
        EXPECT_NE(r.error().message.find(c.reason), std::string::npos)
            << c.what << ": " << r.error().message;
    }
}

// addDatagram returns the index of a newly added adapter, or nullopt when the datagram repeats a
// known one or fails to decode.
TEST(ListIdentity, ResultsCollapseRepeatsAndCountRejections) {
    BrowseResults results;
    IdentityFields a, b;
    b.serial = 7;  // a second identity behind the same address
    EXPECT_EQ(results.addDatagram("127.0.0.1", identityReply(a)), 0u);
    EXPECT_EQ(results.addDatagram("127.0.0.1", identityReply(a)), std::nullopt);
    EXPECT_EQ(results.addDatagram("127.0.0.1", identityReply(b)), 1u);
    EXPECT_EQ(results.addDatagram("127.0.0.2", identityReply(a)), 2u);
    // A datagram that fails to decode is counted, and its sender is recorded in lastRejection, but
    // it is not added.
    EXPECT_EQ(results.addDatagram("127.0.0.3", Bytes{1, 2, 3}), std::nullopt);
    EXPECT_EQ(results.adapters().size(), 3u);
    EXPECT_EQ(results.rejected(), 1);
    EXPECT_NE(results.lastRejection().find("127.0.0.3"), std::string::npos);
}

// A target is a dotted IPv4 address with an optional port. Without a port it defaults to 44818,
// and ports 0 and 65536 are refused.
TEST(ListIdentity, TargetsAndBroadcast) {
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        int port;
    };
    // Anything but four decimal octets of 0 to 255 is refused: blanks, hex, host names, and empty
    // or extra parts.
    const Case cases[] = {
        {"127.0.0.1", true, "127.0.0.1", 44818},
        {"10.1.2.255:2222", true, "10.1.2.255", 2222},
        {"255.255.255.255:65535", true, "255.255.255.255", 65535},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {"127.0.0.256", false, "", 0},
        {"127.0.0", false, "", 0},
        {"127.0.0.1.2", false, "", 0},
        {" 127.0.0.1", false, "", 0},
        {"0x7F.0.0.1", false, "", 0},
        {"host.example", false, "", 0},
        {"", false, "", 0},
        {"127..0.1", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto t = parseBrowseTarget(c.text);
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (t) {
            EXPECT_EQ(t->addressText(), c.address);
            EXPECT_EQ(t->port, c.port);
        }
    }
    const std::array<std::string, 4> ip{"192", "168", "10", "5"}, mask{"255", "255", "252", "0"};
    // The broadcast is ip OR NOT mask. In the third octet, 10 AND 252 is 8, and 8 OR 3 is 11; the
    // last octet, under a 0 mask, becomes 255.
    EXPECT_EQ(subnetBroadcast(ip, mask), "192.168.11.255");
    const std::array<std::string, 4> bad{"192", "168", "", "5"};
    // An empty octet gives no broadcast address.
    EXPECT_EQ(subnetBroadcast(bad, mask), std::nullopt);
    EXPECT_TRUE(isLoopbackAddress(0x7F000001));
    EXPECT_TRUE(isLoopbackAddress(0x7FFFFFFF));
    EXPECT_FALSE(isLoopbackAddress(0x0A000001));
    EXPECT_FALSE(isLoopbackAddress(0xFFFFFFFF));
}

// A match needs equal vendor, device type, product code and major revision. Among the matches, the
// highest minor revision not above the adapter's is taken.
TEST(ListIdentity, EdsFolderMatchTakesTheHighestMinorNotAbove) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "quillon_eds_match";
    // Clearing the folder first keeps files from an earlier run out of the match.
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto eds = [&](const char* name, int vend, int major, int minor) {
        std::ofstream(dir / name) << "[Device]\n VendCode = " << vend
                                  << ";\n ProdType = 12;\n ProdCode = 34;\n MajRev = " << major
                                  << ";\n MinRev = " << minor << ";\n";
    };
    eds("a_1.eds", 1, 2, 1);
    eds("b_3.EDS", 1, 2, 3);
    eds("c_5.eds", 1, 2, 5);  // newer than the adapter
    eds("d_other.eds", 9, 2, 2);
    eds("e_major.eds", 1, 3, 2);
    eds("f_3.txt", 1, 2, 3);  // not an EDS file
    AdapterIdentity id;
    id.vendorId = 1;
    id.deviceType = 12;
    id.productCode = 34;
    id.majorRevision = 2;
    id.minorRevision = 4;
    // With minor 4, b_3 beats a_1 and c_5 is above 4. d_other and e_major differ in vendor or
    // major revision, and the upper-case .EDS extension still counts.
    EXPECT_EQ(findEdsForAdapter(dir, id), dir / "b_3.EDS");
    id.minorRevision = 0;
    // With minor 0, every otherwise matching file has a higher minor, so nothing matches.
    EXPECT_EQ(findEdsForAdapter(dir, id), std::nullopt);
    // A folder that does not exist gives no match rather than an error.
    EXPECT_EQ(findEdsForAdapter(dir / "missing", id), std::nullopt);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillon::eip
