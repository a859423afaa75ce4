/*
 * Tests the address check Controllo_dati(p, texts), which takes no variant code and covers the IP,
 * mask and gateway octets of the EtherNet/IP Master and PROFINET groups. Each case edits a default
 * ParGen. The returned Status must either be empty or carry the text-table message of the first
 * failing field. The cases pin the order: EtherNet/IP Master before PROFINET, and IP before mask
 * within a group. A gateway counts only when EN_GAT is set, and fields outside these groups are
 * not checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/params/pargen_checks.h"

namespace quillon::params {
namespace {

TEST(ParGenChecks, FirstFailingFieldInCheckOrder) {
    const text::TextTable texts;
    struct Case {
        const char* what;
        std::function<void(ParGen&)> edit;
        int expectedText;  // -1: passes
    };
    const Case cases[] = {
        {"defaults pass", [](ParGen&) {}, -1},
        {"hex and leading blank read as numbers",
         [](ParGen& p) {
             // "$C0" and "0x00" parse as hexadecimal and " 168" tolerates a leading blank. The
             // case below shows that a trailing blank in "0 " still fails.
             p.PROFINET.IP[0] = "$C0";
             p.PROFINET.IP[1] = " 168";
             p.EtherNetIP_Master.SM[3] = "0x00";
         },
         -1},
        {"EIP IP1 empty", [](ParGen& p) { p.EtherNetIP_Master.IP[0] = ""; }, 450},
        {"EIP IP4 256", [](ParGen& p) { p.EtherNetIP_Master.IP[3] = "256"; }, 453},
        {"EIP SM2 1a", [](ParGen& p) { p.EtherNetIP_Master.SM[1] = "1a"; }, 455},
        {"EIP SM4 negative", [](ParGen& p) { p.EtherNetIP_Master.SM[3] = "-1"; }, 457},
        {"EIP trailing blank", [](ParGen& p) { p.EtherNetIP_Master.IP[2] = "0 "; }, 452},
        {"EIP gateway unchecked 999 passes", [](ParGen& p) { p.EtherNetIP_Master.GAT[0] = "999"; },
         -1},
        {"EIP gateway checked 999",
         [](ParGen& p) {
             p.EtherNetIP_Master.EN_GAT = true;
             p.EtherNetIP_Master.GAT[2] = "999";
         },
         460},
        {"PN IP2", [](ParGen& p) { p.PROFINET.IP[1] = "300"; }, 463},
        {"PN SM1", [](ParGen& p) { p.PROFINET.SM[0] = "x"; }, 466},
        {"PN gateway unchecked passes", [](ParGen& p) { p.PROFINET.GAT[3] = ""; }, -1},
        {"PN gateway checked GAT4",
         [](ParGen& p) {
             p.PROFINET.EN_GAT = true;
             p.PROFINET.GAT[3] = "";
         },
         473},
        {"EIP reported before PN",
         [](ParGen& p) {
             // Both groups are broken here, but the EtherNet/IP Master mask message is expected,
             // so that group is checked first.
             p.PROFINET.IP[0] = "";
             p.EtherNetIP_Master.SM[3] = "";
         },
         457},
        {"IP before mask within a side",
         [](ParGen& p) {
             p.PROFINET.SM[0] = "";
             p.PROFINET.IP[3] = "";
         },
         465},
        {"other values unchecked",
         [](ParGen& p) {
             // An empty station name, a byte count of 5000 and a non-numeric diagnostic address
             // all pass, because this check does not look at them.
             p.PROFINET_NAME_STA = "";
             p.PROFINET_NB_IN = "5000";
             p.PROFINET_DIAGNOSTIC_ADDRESS = "x";
         },
         -1},
    };
    for (const Case& c : cases) {
        ParGen p;
        c.edit(p);
        const common::Status st = Controllo_dati(p, texts);
        if (c.expectedText < 0) {
            EXPECT_FALSE(st.has_value()) << c.what << ": " << st->message;
        } else {
            ASSERT_TRUE(st.has_value()) << c.what;
            EXPECT_EQ(st->message, texts.get(c.expectedText)) << c.what;
        }
    }
    // Pins the English wording of index 460, so the GAT[2] case above, the third gateway octet,
    // must produce a message naming gateway IP 3.
    EXPECT_EQ(texts.get(460), "Error EtherNet/IP Master!! GATEWAY IP 3 must be between 0 and 255");
}

}  // namespace
}  // namespace quillon::params
