/*
 * Turns a Difference into the one-line text that diff prints, and names its kind for JSON output;
 * quotedText escapes both sides so a line never breaks.
 */
#include "core/common/difference.h"

#include <cstdio>

namespace quillon::common {

std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // The byte is read unsigned, so bytes from 0x80 up, such as UTF-8 sequences, fail the
        // control test below and are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The remaining control characters and DEL become two hex digits, so byte 0x01
                // gives \x01.
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string differenceLine(const Difference& d) {
    using Kind = Difference::Kind;
    // Which side a file is on is read from a alone: a set a gives "only in A", anything else "only
    // in B".
    if (d.kind == Kind::File)
        return d.file + ": only in " + (d.a ? "A" : "B");
    // Each separator is added only after earlier text: table "Rx", row 3 and key "ID" give "Rx row
    // 3, ID", and without the table they give "row 3, ID".
    std::string place = d.table;
    if (d.row > 0)
        place += (place.empty() ? "" : " ") + std::string("row ") + std::to_string(d.row);
    if (!d.key.empty())
        place += (place.empty() ? "" : ", ") + d.key;
    // Only cell, element and field texts are quoted; the other kinds' texts are written as stored.
    const bool quote = d.kind == Kind::Cell || d.kind == Kind::Element || d.kind == Kind::Field;
    const auto side = [quote](const std::optional<std::string>& text) {
        return !text ? std::string("(none)") : quote ? quotedText(*text) : *text;
    };
    return (d.file.empty() ? "" : d.file + ": ") + place + ": " + side(d.a) + " -> " + side(d.b);
}

const char* differenceKindName(Difference::Kind kind) {
    switch (kind) {
        case Difference::Kind::File:
            return "file";
        case Difference::Kind::Row:
            return "row";
        case Difference::Kind::Cell:
            return "cell";
        case Difference::Kind::TargetConfig:
            return "target_config";
        case Difference::Kind::Element:
            return "element";
        case Difference::Kind::Field:
            return "field";
        case Difference::Kind::Entry:
            return "entry";
    }
    return "";
}

}  // namespace quillon::common
