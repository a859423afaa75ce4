/*
 * Writes sample rows for the CAN frame, PDO and SDO windows into the active project's files, one
 * saveRuleFile call per step file, with the save result discarded. Rows start at 1, and each row's
 * byte positions match its length cell. Within a table, positions are contiguous and never
 * overlap, so the screenshots show a consistent mapping onto the exchange arrays.
 */
#include "gui/tables/tables_screenshots.h"

#include "core/tables/can_frames.h"
#include "core/tables/canopen_tables.h"

namespace quillon::gui {

void writeSampleCanFrames(const AppContext& ctx) {
    using namespace tables;
    common::RuleTable rec(canReceiveSchema());
    // Eight bytes go to positions 0..7. The next frame continues at 8, so the two frames never
    // share a byte.
    rec.setRowCells(1, {"Y", "0x181", kCanType11, "8", "500", "0", "1", "2", "3", "4", "5", "6",
                        "7", "Drive 1 status"});
    rec.setRowCells(2, {"Y", "0x182", kCanType11, "4", "500", "8", "9", "10", "11", "None", "", "",
                        "", "Drive 2 status"});
    // 0x18FF0001 is larger than the 11-bit limit 0x7FF, so this row uses kCanType29. It is also
    // switched off with "N".
    rec.setRowCells(3, {"N", "0x18FF0001", kCanType29, "2", "0", "12", "None", "", "", "", "", "",
                        "", "Engine speed (spare)"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::CAN_Rec_Frames),
                               canReceiveFile(), {&rec});

    common::RuleTable send(canTransmitSchema());
    // The length cell is 4, so exactly four positions are filled (100..103) and the remaining four
    // byte cells stay empty.
    send.setRowCells(1, {"Y", "0x201", kCanType11, "4", "Y", "N", "N", "", "100", "101", "102",
                         "103", "", "", "", "", "Drive 1 setpoint"});
    send.setRowCells(2, {"Y", "0x202", kCanType11, "2", "N", "N", "Y", "250", "104", "105", "", "",
                         "", "", "", "", "Drive 2 setpoint"});
    // An 8-byte 29-bit frame fills all eight positions, 200..207.
    send.setRowCells(3, {"Y", "0x0CFF0102", kCanType29, "8", "Y", "N", "Y", "1000", "200", "201",
                         "202", "203", "204", "205", "206", "207", "Process image"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::CAN_Send_Frames),
                               canTransmitFile(), {&send});
}

void writeSamplePdo(const AppContext& ctx) {
    using namespace tables;
    common::RuleTable rx(pdoReceiveSchema());
    // The second cell is the length. Here 8 bytes map to positions 0..7; the row at 2 maps 4 bytes
    // to 8..11 and the row at 3 maps 2 bytes to 12..13.
    rx.setRowCells(1,
                   {"0x181", "8", "0", "1", "2", "3", "4", "5", "6", "7", "500", "Drive 1 status"});
    rx.setRowCells(2,
                   {"0x182", "4", "8", "9", "10", "11", "", "", "", "", "500", "Drive 2 status"});
    rx.setRowCells(3, {"0x283", "2", "12", "13", "", "", "", "", "", "", "0", "Valve feedback"});
    // Transmit PDOs start again at position 0 because this table is bound to the other exchange
    // array, PROFINET_NByte_OUT.
    common::RuleTable tx(pdoTransmitSchema());
    tx.setRowCells(
        1, {"0x201", "8", "0", "1", "2", "3", "4", "5", "6", "7", "100", "Y", "Drive 1 command"});
    tx.setRowCells(2,
                   {"0x202", "2", "8", "9", "", "", "", "", "", "", "250", "N", "Drive 2 speed"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::PDO_CANopen), pdoFile(),
                               {&rx, &tx});
}

void writeSampleSdoClient(const AppContext& ctx) {
    using namespace tables;
    common::RuleTable read(sdoClientReadSchema());
    // The fourth cell is the size. Two bytes give positions 40 and 41, and the four-byte rows
    // continue at 42..45 and 46..49.
    read.setRowCells(1, {"5", "0x6041", "0", "2", "100", "40", "41", "", "", "Statusword node 5"});
    read.setRowCells(2,
                     {"5", "0x6064", "0", "4", "200", "42", "43", "44", "45", "Position node 5"});
    read.setRowCells(3, {"12", "0x1018", "1", "4", "5000", "46", "47", "48", "49", "Vendor ID"});
    common::RuleTable write(sdoClientWriteSchema());
    // The write table reuses 40..45 because it is bound to the OUT array and not to the IN array
    // of the read table.
    write.setRowCells(
        1, {"5", "0x6040", "0", "2", "0", "Y", "40", "41", "", "", "Controlword node 5"});
    write.setRowCells(
        2, {"5", "0x60FF", "0", "4", "100", "N", "42", "43", "44", "45", "Target velocity"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::SDO_Client_CANopen),
                               sdoClientFile(), {&read, &write});
}

void writeSampleSdoServer(const AppContext& ctx) {
    using namespace tables;
    common::RuleTable read(sdoServerReadSchema());
    // Every (Index, SubIndex) pair is distinct across the read and write tables together. For
    // example, 0x2000/1 and 0x2000/2 are read, and 0x2100/1 and 0x2100/2 are written.
    read.setRowCells(1, {"0x2000", "1", "2", "100", "101", "", "", "Line speed"});
    read.setRowCells(2, {"0x2000", "2", "4", "102", "103", "104", "105", "Piece counter"});
    read.setRowCells(3, {"0x2001", "0", "1", "106", "", "", "", "Alarm byte"});
    common::RuleTable write(sdoServerWriteSchema());
    write.setRowCells(1, {"0x2100", "1", "2", "200", "201", "", "", "Speed setpoint"});
    write.setRowCells(2, {"0x2100", "2", "1", "202", "", "", "", "Mode"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::SDO_Server_CANopen),
                               sdoServerFile(), {&read, &write});
}

}  // namespace quillon::gui
