#include "gui/tables/tables_screenshots.h"

#include "core/tables/can_frames.h"

namespace quillon::gui {

namespace {

void fillRow(RuleTable& t, int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
        t.setCell(row, static_cast<int>(c) + 1, cells[c]);
}

}  // namespace

void writeSampleCanFrames(const AppContext& ctx) {
    using namespace tables;
    RuleTable rec(canReceiveSchema());
    fillRow(rec, 1,
            {"Y", "0x181", kCanType11, "8", "500", "0", "1", "2", "3", "4", "5", "6", "7",
             "Drive 1 status"});
    fillRow(rec, 2,
            {"Y", "0x182", kCanType11, "4", "500", "8", "9", "10", "11", "None", "", "", "",
             "Drive 2 status"});
    fillRow(rec, 3,
            {"N", "0x18FF0001", kCanType29, "2", "0", "12", "None", "", "", "", "", "", "",
             "Engine speed (spare)"});
    (void)saveRuleFile(ctx.state.files.File_CAN_Rec_Frames, canReceiveFile(), {&rec});

    RuleTable send(canTransmitSchema());
    fillRow(send, 1,
            {"Y", "0x201", kCanType11, "4", "Y", "N", "N", "", "100", "101", "102", "103", "", "",
             "", "", "Drive 1 setpoint"});
    fillRow(send, 2,
            {"Y", "0x202", kCanType11, "2", "N", "N", "Y", "250", "104", "105", "", "", "", "", "",
             "", "Drive 2 setpoint"});
    fillRow(send, 3,
            {"Y", "0x0CFF0102", kCanType29, "8", "Y", "N", "Y", "1000", "200", "201", "202", "203",
             "204", "205", "206", "207", "Process image"});
    (void)saveRuleFile(ctx.state.files.File_CAN_Send_Frames, canTransmitFile(), {&send});
}

}  // namespace quillon::gui
