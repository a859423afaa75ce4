/*
 * Tests the online row check, which talks to an adapter only through an Exchange callback, using
 * the CipAdapter double from the test support. The row helper builds a CompiledRow aimed at the
 * loopback address with connection points 100, 150 and 151. The over helper turns the double into
 * an Exchange, and services flattens the double's request log so the exact request sequence can be
 * asserted. Separate tests cover keyProblems' key verdicts and how compiledRows reads stored table
 * rows.
 */
#include "core/image/online_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/cip_adapter.h"

namespace quillon::image {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::CipAdapter;

CompiledRow row(std::uint16_t in, std::uint16_t out) {
    CompiledRow r;
    r.rowNumber = 1;
    r.ip = {127, 0, 0, 1};
    r.numInput = in;
    r.numOutput = out;
    r.connPointTO = 100;
    r.connPointOT = 150;
    r.instanceOT = 151;
    return r;
}

Exchange over(CipAdapter& a) {
    // The callback keeps a reference to the adapter, so the adapter must outlive every checkRow
    // call that uses it. An empty answer becomes an error.
    return [&a](std::span<const std::uint8_t> request) -> common::Result<Bytes> {
        Bytes reply = a.answer(request);
        if (reply.empty())
            return common::Error{"no answer"};
        return reply;
    };
}

std::vector<std::uint8_t> services(const CipAdapter& a) {
    std::vector<std::uint8_t> out;
    for (const auto& r : a.log())
        out.push_back(r.command == 0x006F ? r.service : static_cast<std::uint8_t>(r.command));
    return out;
}

// Each assembly size equals the row's expected size, the key matches the adapter's identity, and
// the four-byte data segment matches assembly 151. The summary is therefore "ok".
TEST(OnlineCheck, MatchingRowIsOkAndSendsOnlyReadRequests) {
    CipAdapter a;
    a.assemblies = {{100, 32}, {150, 16}, {151, 4}};
    CompiledRow r = row(32, 16);
    r.keyEnabled = true;
    r.key = Bytes{1, 0, 12, 0, 100, 0, 0x82, 3};
    r.dataSegment = Bytes{1, 2, 3, 4};
    const RowCheckResult res = checkRow(r, over(a));
    EXPECT_TRUE(res.reachable);
    ASSERT_TRUE(res.identity);
    EXPECT_EQ(res.identity->productName, "Test Adapter");
    EXPECT_EQ(res.identity->serialNumber, 0x00C0FFEEu);
    EXPECT_EQ(res.key, KeyVerdict::Match);
    EXPECT_EQ(res.input.device, 32u);
    EXPECT_EQ(res.output.device, 16u);
    ASSERT_TRUE(res.config);
    EXPECT_EQ(res.config->device, 4u);
    EXPECT_EQ(rowCheckSummary(res), "ok");
    // RegisterSession, Get_Attribute_All, three Get_Attribute_Single, UnRegisterSession.
    EXPECT_EQ(services(a), (std::vector<std::uint8_t>{0x65, 0x01, 0x0E, 0x0E, 0x0E, 0x66}));
}

// The missing assembly 150 and the input-size mismatch are problems, while the configuration-size
// mismatch is only a warning. The summary joins problems with "; " and appends warnings in
// parentheses.
TEST(OnlineCheck, MismatchesAndMissingAssembly) {
    CipAdapter a;
    a.assemblies = {{100, 16}, {151, 6}};  // no 150
    CompiledRow r = row(32, 16);
    r.dataSegment = Bytes{1, 2, 3, 4};
    const RowCheckResult res = checkRow(r, over(a));
    EXPECT_EQ(res.key, KeyVerdict::NotEnabled);
    EXPECT_EQ(res.problems, (std::vector<std::string>{
                                "input size: Num Input 32, assembly 100 has 16 bytes",
                                "assembly 150 attribute 4: 0x05 path destination unknown"}));
    EXPECT_FALSE(res.output.device);
    EXPECT_EQ(res.warnings,
              (std::vector<std::string>{
                  "configuration size: data segment 4 bytes, assembly 151 has 6 bytes"}));
    EXPECT_EQ(rowCheckSummary(res),
              "input size: Num Input 32, assembly 100 has 16 bytes; assembly 150 attribute 4: 0x05 "
              "path destination unknown (warning: configuration size: data segment 4 bytes, "
              "assembly 151 has 6 bytes)");
}

TEST(OnlineCheck, FallsBackToSingleAttributesAndTheDataAttribute) {
    CipAdapter a;
    a.getAllSupported = false;
    a.sizeAttributeSupported = false;
    a.assemblies = {{100, 8}};
    // Num_Output 0 means no output query. That gives 11 requests: register, the refused
    // all-attributes request, six single attributes, two size tries, and unregister.
    const RowCheckResult res = checkRow(row(8, 0), over(a));  // output not queried
    ASSERT_TRUE(res.identity);
    EXPECT_EQ(res.identity->vendorId, 1);
    EXPECT_EQ(res.identity->productName, "Test Adapter");
    EXPECT_EQ(res.input.device, 8u);
    EXPECT_FALSE(res.output.device);
    EXPECT_TRUE(res.problems.empty()) << rowCheckSummary(res);
    // All, six single identity attributes, size attribute 4 refused, then attribute 3.
    EXPECT_EQ(services(a).size(), 1u + 1 + 6 + 2 + 1);
}

// A key shorter than eight bytes is unreadable. Each listed fragment must appear somewhere in the
// joined problems.
TEST(OnlineCheck, ElectronicKeyAsAnAdapterJudgesIt) {
    eip::AdapterIdentity d;
    d.vendorId = 1;
    d.deviceType = 12;
    d.productCode = 100;
    d.majorRevision = 2;
    d.minorRevision = 3;
    struct Case {
        Bytes key;
        std::vector<std::string> fragments;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {{1, 0, 12, 0, 100, 0, 0x82, 3}, {}},
        {{1, 0, 12, 0, 100, 0, 0x82, 1}, {}},  // compatible: lower minor
        {{0, 0, 0, 0, 0, 0, 0x00, 0}, {}},     // all wildcards
        {{1, 0, 12, 0, 100, 0, 0x02, 0}, {}},  // exact major, any minor
        {{1, 0, 12, 0, 100, 0, 0x00, 9}, {}},  // major 0: any revision
        {{1, 0, 12, 0, 100, 0, 0x82, 4}, {"0x0116"}},
        {{1, 0, 12, 0, 100, 0, 0x82, 0}, {"0x0116"}},  // compatible needs a minor
        {{1, 0, 12, 0, 100, 0, 0x83, 1}, {"0x0116"}},
        {{1, 0, 12, 0, 100, 0, 0x02, 2}, {"revision 2.2 (exact), device has 2.3"}},
        {{2, 0, 12, 0, 100, 0, 0x82, 3}, {"vendor ID 2, device has 1", "0x0114"}},
        {{1, 0, 12, 0, 101, 0, 0x82, 3}, {"product code 101", "0x0114"}},
        {{1, 0, 13, 0, 100, 0, 0x82, 3}, {"device type 13, device has 12", "0x0115"}},
        {{1, 0, 12, 0, 100, 0, 0x82}, {"electronic key unreadable"}},
    };
    for (const Case& c : cases) {
        const auto problems = keyProblems(c.key, d);
        std::string all;
        for (const auto& p : problems)
            all += p + "|";
        EXPECT_EQ(problems.empty(), c.fragments.empty()) << all;
        for (const auto& f : c.fragments)
            EXPECT_NE(all.find(f), std::string::npos) << f << " in " << all;
    }

    CipAdapter a;
    a.assemblies = {{100, 4}};
    CompiledRow r = row(4, 0);
    // A ticked key with no list is judged a mismatch, not skipped.
    r.keyEnabled = true;  // ticked, but the list is empty
    const RowCheckResult res = checkRow(r, over(a));
    EXPECT_EQ(res.key, KeyVerdict::Mismatch);
    EXPECT_EQ(res.problems, (std::vector<std::string>{"electronic key unreadable"}));
}

TEST(OnlineCheck, UnreachableBrokenAndNonDeviceAddresses) {
    // When the first exchange fails, the device counts as unreachable, the key verdict stays
    // Unknown, and the reason follows "not reachable: ".
    const RowCheckResult down =
        checkRow(row(4, 4), [](std::span<const std::uint8_t>) -> common::Result<Bytes> {
            return common::Error{"refused"};
        });
    EXPECT_FALSE(down.reachable);
    EXPECT_EQ(down.key, KeyVerdict::Unknown);
    EXPECT_EQ(down.problems, (std::vector<std::string>{"not reachable: refused"}));

    // A reply that breaks the frame ends the exchange with the reason.
    CipAdapter a;
    int n = 0;
    const RowCheckResult broken =
        checkRow(row(4, 4), [&](std::span<const std::uint8_t> req) -> common::Result<Bytes> {
            Bytes reply = a.answer(req);
            // Cutting the second reply to 30 bytes breaks its frame, yet the device was reachable,
            // and exactly one problem is reported.
            if (++n == 2)
                reply.resize(30);
            return reply;
        });
    EXPECT_TRUE(broken.reachable);
    ASSERT_EQ(broken.problems.size(), 1u);
    EXPECT_NE(broken.problems[0].find("unreadable reply"), std::string::npos);

    for (const auto ip :
         {std::array<std::uint8_t, 4>{0, 0, 0, 0}, {255, 255, 255, 255}, {239, 1, 2, 3}}) {
        CompiledRow r = row(4, 4);
        r.ip = ip;
        bool sent = false;
        const RowCheckResult res =
            checkRow(r, [&](std::span<const std::uint8_t>) -> common::Result<Bytes> {
                sent = true;
                return common::Error{"x"};
            });
        EXPECT_FALSE(sent);
        ASSERT_EQ(res.problems.size(), 1u);
        EXPECT_NE(res.problems[0].find("is not a device address"), std::string::npos);
    }
}

TEST(OnlineCheck, RowsAreReadAsTheCompilerReadsThem) {
    // Cells are placed by column index, and any column left unset stays empty.
    auto stored = [](std::vector<std::pair<int, std::string>> cells) {
        common::StoredRow r;
        r.cells.resize(20);
        for (auto& [c, v] : cells)
            r.cells[static_cast<std::size_t>(c)] = v;
        return r;
    };
    const std::vector<common::StoredRow> rows = {
        stored({{1, "N"}, {2, "127.0.0.9"}}),
        stored({{1, " y "},
                {2, "127.0.0.2"},
                {4, "0x20"},
                {6, "$10"},
                {9, "abc"},
                {14, "Y"},
                {15, "1,0,2,0,3,0,0x81,1"},
                {16, "Y"},
                {17, "1, 2, zz, 3"}}),
        stored({{1, "Y"}, {2, "127.0.0.3"}, {16, "Y"}, {17, ""}}),
    };
    // The "N" row is dropped and " y " is accepted, yet rowNumber stays 2 because numbering counts
    // every stored row. 0x20 gives 32 and $10 gives 16, while "abc" falls back to 100. In the data
    // list "zz" is skipped, leaving 1, 2, 3.
    const auto c = compiledRows(rows);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].rowNumber, 2u);
    EXPECT_EQ(c[0].numInput, 32);
    EXPECT_EQ(c[0].numOutput, 16);
    EXPECT_EQ(c[0].connPointTO, 100);  // not a number: the default
    EXPECT_EQ(c[0].key, (Bytes{1, 0, 2, 0, 3, 0, 0x81, 1}));
    EXPECT_EQ(c[0].dataSegment, (Bytes{1, 2, 3}));
    EXPECT_FALSE(c[1].dataSegment);  // ticked but empty: the image carries none
}

}  // namespace
}  // namespace quillon::image
