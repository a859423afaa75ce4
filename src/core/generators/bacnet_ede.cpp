/*
 * Builds a BACnet EDE text from a project's ParGen settings and its BACnet slave object tables,
 * and writes it to a file. BACnet_EDE_Text first reads the device element and the name limit. It
 * then walks each table section in the order bacnetFile lists them, turning each stored row into a
 * TBACnet_EDE_Obj whose text fields have passed encodeField, and finally emits the header and one
 * line per object. encodeField stands between the stored text and the Windows-1252 output, and its
 * first refusal ends the whole build.
 */
#include "core/generators/bacnet_ede.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/params/pargen_file.h"
#include "core/tables/bacnet_tables.h"
#include "core/text/text_encoding.h"

namespace quillon::generators {

namespace {

// One object of the file: the seven columns it fills of the layout's sixteen.
struct TBACnet_EDE_Obj {
    // Each field already holds encoded Windows-1252 bytes, so the line writer joins them without
    // further checks.
    std::string Keyname, DevObjInstance, ObjectName, ObjectType, ObjectInstance, Description,
        UnitCode;
};

// Zero-pads to two digits, so 7 gives "07"; values of three or more digits, or negative ones, are
// written in full and widen the timestamp.
std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The text in Windows-1252, or the refusal naming `where`.
common::Result<std::string> encodeField(std::string_view text, const std::string& where,
                                        const text::TextTable& texts) {
    // Invalid UTF-8 is refused before the code-point walk, so the loop below only ever sees
    // well-formed text.
    if (!text::isValidUtf8(text))
        return common::Error{text::fillTextArgs(
            texts.get(texts::TheEdeFileWasNot),
            {where,
             text::fillTextArgs(texts.get(texts::TheCharacterWhichHasNo), {"\xEF\xBF\xBD"})})};
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text::utf8CodePoints(text)) {
        // what stays -1 while the character is kept; any other value is the id of the text
        // explaining the refusal.
        int what = -1;
        std::string shown;
        if (cp == U';')
            what = 2484;
        else if (cp == U'"')
            what = 2485;
        else if (cp == U'\r' || cp == U'\n')
            what = 2486;
        else if (auto b = text::cp1252Byte(cp))
            out += *b;
        else {
            // Only a character without a Windows-1252 byte is shown in the message; for the three
            // column-breaking characters, shown stays empty.
            what = 2487;
            text::appendUtf8(shown, cp);
        }
        // The first refused character ends the walk, so a field with several bad characters
        // reports only the earliest one.
        if (what >= 0)
            return common::Error{
                text::fillTextArgs(texts.get(texts::TheEdeFileWasNot),
                                   {where, text::fillTextArgs(texts.get(what), {shown})})};
    }
    return out;
}

}  // namespace

common::Result<std::string> BACnet_EDE_Text(const EdeInput& input, const EdeTime& time,
                                            const text::TextTable& texts) {
    // Settings.
    std::string device;
    std::string deviceElement = "BACnet_DEV_IDE";
    bool descLimit = false;  // object names of 32 characters instead of 16
    const common::XmlFile& parGenFile = input.project.file(project::StepFile::ParGen);
    auto stored = params::storedParGen(parGenFile);
    // A ParGen.xml that cannot be read ends the build; when no values are stored, the default
    // element, an empty device and the 16-character limit remain.
    if (!stored)
        return stored.error();
    if (*stored) {
        const params::ParGen& v = (*stored)->values;
        const auto type = params::elementText(v, "BACnet_Type");
        // Only a type that parses to 1 switches to the serial device element; any other outcome
        // keeps the default element.
        if (common::parseNumberText(type.value_or("")) == 1)
            deviceElement = "BACnet_Ser_DEV_IDE";
        device = params::elementText(v, deviceElement).value_or("");
        // Only the exact text "1" selects 32-character names, so "01" or "true" keep the
        // 16-character limit.
        if (params::elementText(v, "BACnet_Desc_Chars_Limit") == "1")
            descLimit = true;
    }
    const std::string parGenName = parGenFile.path().filename().string();
    // The device text is encoded once and reused in every object's device-instance and keyname
    // columns; a refusal names the element actually read.
    auto deviceBytes = encodeField(device, parGenName + ", " + deviceElement, texts);
    if (!deviceBytes)
        return deviceBytes.error();
    auto projectBytes =
        encodeField(input.projectName, texts.get(texts::TheConfigurationName), texts);
    if (!projectBytes)
        return projectBytes.error();

    // Objects, with one instance counter per object type shared by both tables.
    std::vector<TBACnet_EDE_Obj> objects;
    // Counters start at zero and are not reset between the read and write tables: two analog
    // inputs in the read table and one in the write table get instances 0, 1 and 2.
    std::array<int, tables::kBacnetObjectTypeCount> counters{};
    const common::XmlFile& setAccessFile =
        input.project.file(project::StepFile::BACnet_Slave_SetAccess);
    const auto doc = setAccessFile.document();
    if (!doc)
        return doc.error();
    if (*doc) {
        const pugi::xml_node root = common::documentRoot(**doc);
        const std::string fileName = setAccessFile.path().filename().string();
        for (const common::TableSchema* schema : tables::bacnetFile().tables) {
            const pugi::xml_node section = root.child(schema->sectionName.c_str());
            // A section missing from the file is skipped rather than refused.
            if (!section)
                continue;
            int rowNumber = 0;
            for (const common::StoredRow& row : common::readStoredRows(section, *schema)) {
                ++rowNumber;
                const auto where = [&](const char* attribute) {
                    return fileName + ", " + schema->sectionName + " row " +
                           std::to_string(rowNumber) + ", " + attribute;
                };
                // A text not in the table (refused by the table check) counts as analog input.
                const std::size_t t =
                    tables::bacnetObjectTypeIndex(row.text(tables::bacnet_col::DataType))
                        .value_or(0);
                auto unit =
                    encodeField(row.text(tables::bacnet_col::EngUnit), where("Eng_Unit"), texts);
                if (!unit)
                    return unit.error();
                auto mnemonic =
                    encodeField(row.text(tables::bacnet_col::Mnemonic), where("Mnemonic"), texts);
                if (!mnemonic)
                    return mnemonic.error();
                // The cut counts characters of the text as stored, then is encoded.
                const std::string name = *encodeField(
                    tables::bacnetObjectName(row.text(tables::bacnet_col::Mnemonic), descLimit), {},
                    texts);
                TBACnet_EDE_Obj o;
                o.DevObjInstance = *deviceBytes;
                o.ObjectName = name;
                o.ObjectType = std::to_string(tables::bacnetObjectTypes()[t].type);
                o.ObjectInstance = std::to_string(counters[t]++);
                // Device "12", mnemonic "Pump" and instance 0 give "12_Pump_0"; the keyname uses
                // the full mnemonic, while the name and description columns use the cut name.
                o.Keyname = *deviceBytes + "_" + *mnemonic + "_" + o.ObjectInstance;
                o.Description = name;
                o.UnitCode = *unit;
                objects.push_back(std::move(o));
            }
        }
    }

    const std::string eol = "\r\n";
    std::string out;
    out += "#Engineering-Data-Exchange" + eol;
    out += "PROJECT_NAME; Korvane--" + *projectBytes + ";;;;;;" + eol;
    out += "VERSION_OF_REFERENCEFILE;1.0;;;;;;" + eol;
    // Written as HH:MM:SS DD/MM/YYYY: hour 9, minute 5 and second 0 give "09:05:00"; the year is
    // not padded.
    out += "TIMESTAMP_OF_LAST_CHANGE;" + two(time.hour) + ":" + two(time.minute) + ":" +
           two(time.second) + " " + two(time.day) + "/" + two(time.month) + "/" +
           std::to_string(time.year) + ";;;;;;" + eol;
    out += "AUTHOR_OF_LAST_CHANGE;Korvane;;;;;;" + eol;
    out += "VERSION_OF_LAYOUT;2;;;;;;" + eol;
    out +=
        "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;"
        "optional;optional;optional;optional;optional;optional;optional;optional;" +
        eol;
    out +=
        "# keyname;device obj.-instance;object-name;object-type;object-instance;"
        "description;present-value-default;min-present-value;max-present-value;settable;"
        "supports COV;hi-limit;low-limit;state-text-reference;unit-code;"
        "vendor-specific-address;" +
        eol;
    // Every field of the line, all 16, ends with ";": six filled columns, eight empty ones, the
    // unit code and an empty vendor-specific address, matching the two header lines.
    for (const TBACnet_EDE_Obj& o : objects) {
        out += o.Keyname + ";" + o.DevObjInstance + ";" + o.ObjectName + ";" + o.ObjectType + ";" +
               o.ObjectInstance + ";" + o.Description + ";";
        out += ";;;;;;;;";  // present-value-default .. state-text-reference
        out += o.UnitCode + ";;" + eol;
    }
    return out;
}

common::Status Write_BACnet_EDE(const EdeInput& input, const std::filesystem::path& target,
                                const EdeTime& time, const text::TextTable& texts) {
    // Nothing reaches the file unless the whole text was built.
    auto text = BACnet_EDE_Text(input, time, texts);
    if (!text)
        return text.error();
    return common::writeFileAtomically(target, *text, texts);
}

}  // namespace quillon::generators
