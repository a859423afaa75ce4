#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/params/variants.h"

namespace quillon::params {
namespace {

TEST(Variants, OrderAndCaptions) {
    TextTable texts;
    const auto order = Order_TAB_Panels(31413, texts);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].panel, PanelId::PROFINET);
    EXPECT_EQ(order[0].caption, "1. PROFINET");
    EXPECT_EQ(order[1].panel, PanelId::EtherNetIP_Master);
    EXPECT_EQ(order[1].caption, "2. EtherNet/IP Master");

    // Every variant shows its own panel first and EtherNet/IP Master second; no two share one.
    std::set<PanelId> firsts;
    for (const VariantInfo& v : variantInfos()) {
        const auto o = Order_TAB_Panels(v.code, texts);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[0].caption, "1. " + texts.get(panelInfo(v.firstPanel).protocolText));
        EXPECT_EQ(o[1].panel, PanelId::EtherNetIP_Master);
        firsts.insert(v.firstPanel);
    }
    EXPECT_EQ(firsts.size(), variantInfos().size());
    EXPECT_TRUE(Order_TAB_Panels(12345, texts).empty());
    for (std::size_t i = 0; i < kPanelCount; ++i)
        EXPECT_EQ(static_cast<std::size_t>(panelInfos()[i].id), i);
}

TEST(Variants, ProfinetArrangement) {
    const PanelArrangement a = arrangePanel(PanelId::PROFINET, {});
    struct Expect {
        const char* row;
        bool visible;
        int labelY;
        int editorY;
    };
    const Expect expected[] = {
        {"IP", true, 12, 9},
        {"SM", true, 40, 37},
        {"GAT", true, 68, 65},
        {"TunnelPort", true, 96, 93},
        {"NameStation", true, 124, 121},
        {"NameStation_Hint", false, 0, 0},
        {"NByte_In", false, 0, 0},
        {"NByte_Out", false, 0, 0},
        {"Create_Single_Module", true, 152, 152},
        {"En_Diagnostic", true, 180, 180},
        {"Diagnostic_Address", false, 178, 178},
    };
    for (const Expect& e : expected) {
        const RowPlace* p = a.find(e.row);
        ASSERT_NE(p, nullptr) << e.row;
        EXPECT_EQ(p->visible, e.visible) << e.row;
        if (e.visible || e.labelY) {
            EXPECT_EQ(p->labelY, e.labelY) << e.row;
            EXPECT_EQ(p->editorY, e.editorY) << e.row;
        }
    }
    // Height from the hidden diagnostic address field (178 + 21) plus the margin.
    EXPECT_EQ(a.contentHeight, 178 + 21 + 12);

    // The name hint takes a row under the name field and pushes the check boxes down.
    const PanelArrangement h = arrangePanel(PanelId::PROFINET, {.profinetNameHint = true});
    EXPECT_TRUE(h.find("NameStation_Hint")->visible);
    EXPECT_EQ(h.find("NameStation_Hint")->labelY, 143);
    EXPECT_EQ(h.find("Create_Single_Module")->labelY, 180);
    EXPECT_EQ(h.contentHeight, a.contentHeight + kRowPitch);
}

TEST(Variants, EtherNetIPMasterArrangement) {
    const PanelArrangement a = arrangePanel(PanelId::EtherNetIP_Master, {});
    ASSERT_EQ(a.rows.size(), 4u);
    EXPECT_EQ(a.find("Port")->editorY, 93);
    EXPECT_EQ(a.contentHeight, 93 + 21 + 12);
}

}  // namespace
}  // namespace quillon::params

namespace quillon::params {

// The parameter window reaches its rows through these ids; each must name a row of its panel.
TEST(PanelRowIds, EveryIdNamesARowOfItsPanel) {
    for (const RowId& id : knownRowIds()) {
        const auto& rows = panelRows(id.panel);
        if (rows.empty())
            continue;  // the panel has no rows in this build yet
        const bool found = std::any_of(rows.begin(), rows.end(),
                                       [&](const PanelRow& r) { return r.name == id.name; });
        EXPECT_TRUE(found) << id.name;
    }
}

}  // namespace quillon::params
