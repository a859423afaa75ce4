#pragma once
#include <optional>
#include <string>

namespace quillon::common {

// One difference between two configurations or two configuration images, as `diff` lists it.
struct Difference {
    enum class Kind {
        File,          // a step file present on one side only
        Row,           // a table row present on one side only (a and b: the row's cells)
        Cell,          // a cell of a row present on both sides
        TargetConfig,  // a scan-list row's target configuration (a and b: what differs)
        Element,       // a ParGen.xml element
        Field,         // a decoded field of an image
        Entry,         // a decoded entry of an image present on one side only (its fields)
    };
    Kind kind = Kind::Cell;
    std::string file;   // the step file; empty for an image
    std::string table;  // the table's section in a file of several tables; empty otherwise
    int row = 0;        // from 1; 0 when the difference is not a row's
    std::string key;    // column key, element name or field name; empty for a file or a row
    std::optional<std::string> a, b;  // the texts of the two sides; nothing: absent there

    bool operator==(const Difference&) const = default;
};

// The difference as one line (without its end), readable in a code review:
//   ParGen.xml: PROFINET_NAME_STA: "plc-1" -> "plc-2"
//   CAN_Rec_Frames.xml: row 3, ID: "0x100" -> "0x101"
//   SNMP_Trap.xml: only in B
// Texts are quoted with C escapes (\" \\ \n \r \t \xHH), so a line never breaks; an absent
// side reads (none).
std::string differenceLine(const Difference& d);

// The text in double quotes with the escapes above.
std::string quotedText(const std::string& text);

// The kind's name in JSON output: "file", "row", "cell", "target_config", "element", "field",
// "entry".
const char* differenceKindName(Difference::Kind kind);

}  // namespace quillon::common
