/*
 * Produces a CANopen EDS text from a project's PDO and SDO server tables. gatherCanopenEdsInputs
 * loads the two XML files and hands their roots to readCanopenEdsInputs. That function turns the
 * table rows into CanopenPdo lists and SDO_Index records, refusing bad rows with messages that
 * name file, section and row. buildCanopenEds caps each PDO direction at kCanopenEdsMaxPdos and
 * writes the sections through a Lines collector. The object lists in the header sections and the
 * object blocks written after them are derived from the same counts and must stay in step.
 * Write_CANopen_EDS only writes when gathering succeeds.
 */
#include "core/generators/canopen_eds.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/common/rule_table.h"
#include "core/common/xml_file.h"
#include "core/project/project.h"
#include "core/tables/canopen_tables.h"
#include "core/text/text_table.h"

namespace quillon::generators {

namespace {

namespace tb = tables;

// Names for the data entries of receive PDOs: entry j of RPDO i+1 is named prefixes[i] followed by
// j, so RPDO 1 entry 3 is "b3". The array holds kCanopenEdsMaxPdos names, which bounds how many
// PDOs writeData can name.
constexpr const char* kReceivePrefixes[kCanopenEdsMaxPdos] = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// The transmit counterpart: TPDO 2 entry 1 is named "m1".
constexpr const char* kTransmitPrefixes[kCanopenEdsMaxPdos] = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Upper-case hexadecimal, zero-padded to width without cutting wider values: hex(0x1400, 4) gives
// "1400", hex(5, 2) gives "05", and hex(0x12345, 4) gives "12345".
std::string hex(std::uint32_t value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", width, value);
    return buf;
}

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// "<file>, <section>: Error row <n>!! ..." with the table's row prefix text.
std::string rowRefusal(const std::filesystem::path& path, std::string_view section,
                       const text::TextTable& texts, int prefix, int row,
                       const std::string& message) {
    return path.string() + ", " + std::string(section) + ": " +
           common::rowErrorMessage(texts, prefix, row, message);
}

// The row elements of `section` under the file's root that the table holds (its first rows).
std::vector<pugi::xml_node> sectionRows(const pugi::xml_node& root,
                                        const common::TableSchema& schema) {
    // A missing section gives a null container whose first_child is null, so the result is empty.
    // Non-element children such as comments are skipped and do not count toward rowCount. Elements
    // past rowCount are ignored.
    std::vector<pugi::xml_node> rows;
    const pugi::xml_node container = root.child(schema.sectionName.c_str());
    for (pugi::xml_node e = container.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element && static_cast<int>(rows.size()) < schema.rowCount)
            rows.push_back(e);
    return rows;
}

// The attribute of a row the EDS needs; an Error names the file, section, row and attribute.
common::Result<std::string> needAttribute(const std::filesystem::path& path,
                                          const common::TableSchema& schema,
                                          const pugi::xml_node& e, int row, int column) {
    // Only an absent attribute is refused; a present but empty attribute returns an empty string,
    // which the caller then judges.
    const std::string& name = schema.column(column).attribute;
    const pugi::xml_attribute a = e.attribute(name.c_str());
    if (!a)
        return common::Error{common::missingAttributeMessage(path, schema.sectionName, row, name)};
    return std::string(a.value());
}

// Rows are numbered from 1 in element order. A COB-ID that does not parse becomes 0, and a
// dimension that does not parse becomes 8.
common::Result<std::vector<CanopenPdo>> readPdos(const std::filesystem::path& path,
                                                 const pugi::xml_node& root,
                                                 const common::TableSchema& schema,
                                                 int dimensionText, const text::TextTable& texts) {
    std::vector<CanopenPdo> out;
    int row = 0;
    for (const pugi::xml_node& e : sectionRows(root, schema)) {
        ++row;
        auto cobId = needAttribute(path, schema, e, row, tb::pdo::CobID);
        if (!cobId)
            return cobId.error();
        auto dim = needAttribute(path, schema, e, row, tb::pdo::Dimension);
        if (!dim)
            return dim.error();
        CanopenPdo p;
        p.cobId = static_cast<std::uint32_t>(tb::canopenNumber(*cobId).value_or(0));
        const std::int64_t d = tb::canopenNumber(*dim).value_or(8);
        // Only a parsed dimension outside 1..8 is refused: "0" or "9" ends the whole read with
        // this table's dimension message.
        if (d < 1 || d > 8)
            return common::Error{rowRefusal(path, schema.sectionName, texts, texts::PdoErrorRow,
                                            row, texts.get(dimensionText))};
        p.dimension = static_cast<int>(d);
        out.push_back(p);
    }
    return out;
}

// Where a server entry came from, for the duplicate refusal.
struct EntrySource {
    // The index and sub-index already taken, with the section and the 1-based row that took them.
    int index, sub;
    std::string section;
    int row;
};

// Reads one SDO server table into `table`, adding each sub-index to the record of its index.
// Records are created on first use, so they keep the order in which indices first appear. Each
// pair is also recorded in `sources`; sharing the same `sources` between the read and write tables
// makes duplicates across tables a refusal. Returns an empty Status on success.
common::Status readSdoServerTable(const std::filesystem::path& path, const pugi::xml_node& root,
                                  const common::TableSchema& schema, bool readonly, int indexText,
                                  const text::TextTable& texts, std::vector<SDO_Index_Type>& table,
                                  std::vector<EntrySource>& sources) {
    int row = 0;
    for (const pugi::xml_node& e : sectionRows(root, schema)) {
        ++row;
        auto fail = [&](const std::string& message) {
            return common::Error{rowRefusal(path, schema.sectionName, texts,
                                            texts::SdoServerErrorRow, row, message)};
        };
        std::int64_t values[3] = {};
        const int columns[3] = {tb::sdos::Index, tb::sdos::SubIndex, tb::sdos::NByte};
        // All three columns must be present and numeric before any range check, so a missing NByte
        // is reported even when the index is out of range.
        for (int k = 0; k < 3; ++k) {
            auto text = needAttribute(path, schema, e, row, columns[k]);
            if (!text)
                return text.error();
            const auto v = tb::canopenNumber(*text);
            if (!v)
                return fail(texts.get(texts::NotInteger) + schema.column(columns[k]).attribute);
            values[k] = *v;
        }
        const std::int64_t index = values[0], sub = values[1], nByte = values[2];
        // The index must lie within 0x2000..0x5FFF. The text one after indexText is used for the
        // sub-index range message.
        if (index < 0x2000 || index > 0x5FFF)
            return fail(texts.get(indexText));
        if (sub < 0 || sub > 255)
            return fail(texts.get(indexText + 1));
        // Sub-index 255 passes the range check above but is refused with its own message.
        if (sub == 255)
            return fail(texts.get(texts::SubIndex0xFFIsReservedIn));
        // The search is linear over every earlier entry of both tables; the message names the
        // section and row that took the pair first.
        for (const EntrySource& s : sources)
            if (s.index == index && s.sub == sub)
                return fail(texts.get(texts::CanopenEdsIndexAndSubIndexAlreadyUsed) + s.section +
                            " row " + std::to_string(s.row));
        sources.push_back(
            {static_cast<int>(index), static_cast<int>(sub), schema.sectionName, row});

        auto rec = std::find_if(table.begin(), table.end(),
                                [&](const SDO_Index_Type& t) { return t.Index == index; });
        if (rec == table.end()) {
            table.push_back({static_cast<int>(index), {}});
            rec = table.end() - 1;
        }
        // NByte is clamped to -1..0xFFFF before it narrows to int, so 70000 is stored as 65535 and
        // -5 as -1. writeManufacturer only tells 1 and 2 apart from everything else.
        rec->Sub_Indexs.push_back({static_cast<int>(sub),
                                   static_cast<int>(std::clamp<std::int64_t>(nByte, -1, 0xFFFF)),
                                   readonly,
                                   {}});
    }
    return std::nullopt;
}

// The lines of the EDS, joined with CR LF at the end.
class Lines {
  public:
    void add(std::string line) { m_lines.push_back(std::move(line)); }
    void blank() { m_lines.emplace_back(); }
    void kv(std::string_view key, std::string_view value) {
        std::string l(key);
        l += '=';
        l += value;
        m_lines.push_back(std::move(l));
    }
    // A VAR block: ParameterName, ObjectType 0x07, DataType, AccessType, DefaultValue (when
    // given), PDOMapping; then the empty line.
    void var(std::string_view header, std::string_view name, std::string_view dataType,
             std::string_view access, std::optional<std::string_view> defaultValue,
             std::string_view pdoMapping = "0") {
        // The DefaultValue line is left out when no value is given.
        add("[" + std::string(header) + "]");
        kv("ParameterName", name);
        kv("ObjectType", "0x07");
        kv("DataType", dataType);
        kv("AccessType", access);
        if (defaultValue)
            kv("DefaultValue", *defaultValue);
        kv("PDOMapping", pdoMapping);
        blank();
    }
    // A record or array header block: SubNumber, ParameterName, ObjectType; the empty line.
    void object(std::string_view header, int subNumber, std::string_view name,
                std::string_view objectType) {
        add("[" + std::string(header) + "]");
        kv("SubNumber", std::to_string(subNumber));
        kv("ParameterName", name);
        kv("ObjectType", objectType);
        blank();
    }
    // Every line, the last included, gets CR LF, so a non-empty text always ends with a line
    // break; an empty collector gives an empty string.
    std::string text() const {
        std::string out;
        for (const auto& l : m_lines) {
            out += l;
            out += "\r\n";
        }
        return out;
    }

  private:
    std::vector<std::string> m_lines;
};

// The fixed objects written here must stay in step with the MandatoryObjects list and the first
// eight OptionalObjects entries of buildCanopenEds. The identity sub-entries and the client SDO
// sub-entries carry no DefaultValue.
void writeFixedObjects(Lines& out) {
    out.var("1000", "Device Type", "0x0007", "const", "0x000101A4");
    out.var("1001", "Error Register", "0x0005", "ro", "0x00");
    out.var("1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080");
    out.var("1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000");
    out.var("1008", "Manufacturer Device Name", "0x0009", "const", "s1");
    out.var("1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
    out.object("1016", 3, "Heartbeat Consumer Entries", "0x08");
    out.var("1016sub0", "Number of Entries", "0x0005", "ro", "0x02");
    out.var("1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
    out.var("1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
    out.var("1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
    out.object("1018", 5, "Identity Object", "0x09");
    out.var("1018sub0", "number of entries", "0x0005", "ro", "0x4");
    out.var("1018sub1", "Vendor Id", "0x0007", "ro", std::nullopt);
    out.var("1018sub2", "Product Code", "0x0007", "ro", std::nullopt);
    out.var("1018sub3", "Revision number", "0x0007", "ro", std::nullopt);
    out.var("1018sub4", "Serial number", "0x0007", "ro", std::nullopt);
    out.object("1029", 2, "Error Behaviour", "0x08");
    out.var("1029sub0", "Number of Entries", "0x0005", "ro", "1");
    out.var("1029sub1", "Communication Error", "0x0005", "rw", "0x0");
    out.object("1280", 4, "Client SDO Parameter 1", "0x09");
    out.var("1280sub0", "Number of Entries", "0x0005", "ro", "0x03");
    out.var("1280sub1", "COB-ID Client -> Server", "0x0007", "rw", std::nullopt);
    out.var("1280sub2", "COB-ID Server -> Client", "0x0007", "rw", std::nullopt);
    out.var("1280sub3", "Node ID of the SDO Server", "0x0005", "rw", std::nullopt);
}

// One communication record per PDO at base + i. The second receive PDO becomes object "1401" named
// "Receive PDO Communication Parameter 2", and a COB-ID of 0x201 is written as "0x00000201".
void writeCommunication(Lines& out, const std::vector<CanopenPdo>& pdos, std::uint32_t base,
                        const char* name) {
    for (std::size_t i = 0; i < pdos.size(); ++i) {
        const std::string x = hex(base + static_cast<std::uint32_t>(i), 4);
        out.object(x, 4, name + std::to_string(i + 1), "0x09");
        out.var(x + "sub0", "Number of Entries", "0x0005", "ro", "0x03");
        out.var(x + "sub1", "COB-ID", "0x0007", "rw", "0x" + hex(pdos[i].cobId, 8));
        out.var(x + "sub2", "Transmission Type", "0x0005", "rw", "0xFE");
        out.var(x + "sub3", "Inhibit Time", "0x0006", "rw", "0x0");
    }
}

// One mapping record per PDO, with one sub-entry per byte of its dimension. Each value packs the
// data object index, the sub-index and 08 in hexadecimal: receive PDO 1, entry 2 gives
// "0x70000208", which points at sub 2 of data object 7000. With numbered false, every record gets
// the same name.
void writeMapping(Lines& out, const std::vector<CanopenPdo>& pdos, std::uint32_t base,
                  std::uint32_t dataBase, const char* name, bool numbered) {
    for (std::size_t i = 0; i < pdos.size(); ++i) {
        const std::string x = hex(base + static_cast<std::uint32_t>(i), 4);
        const int d = pdos[i].dimension;
        out.object(x, d + 1, numbered ? name + std::to_string(i + 1) : std::string(name), "0x09");
        out.var(x + "sub0", "Number of Entries", "0x0005", "ro",
                "0x" + hex(static_cast<std::uint32_t>(d), 2));
        for (int j = 1; j <= d; ++j)
            out.var(x + "sub" + std::to_string(j), "Mapping Entry " + std::to_string(j), "0x0007",
                    "ro",
                    "0x" + hex(dataBase + static_cast<std::uint32_t>(i), 4) +
                        hex(static_cast<std::uint32_t>(j), 2) + "08");
    }
}

// One data record per PDO, with one 8-bit entry per byte of the dimension, each mappable and
// defaulting to 0x00. The bound on i also keeps the prefix lookup inside the name tables.
void writeData(Lines& out, const std::vector<CanopenPdo>& pdos, std::uint32_t base,
               const char* name, const char* const* prefixes, const char* sub0Access,
               const char* entryAccess) {
    for (std::size_t i = 0; i < pdos.size() && i < kCanopenEdsMaxPdos; ++i) {
        const std::string x = hex(base + static_cast<std::uint32_t>(i), 4);
        const int d = pdos[i].dimension;
        out.object(x, d + 1, name + std::to_string(i + 1), "0x08");
        out.var(x + "sub0", "Number of Entries", "0x0005", sub0Access,
                "0x" + hex(static_cast<std::uint32_t>(d), 2));
        for (int j = 1; j <= d; ++j)
            out.var(x + "sub" + std::to_string(j), prefixes[i] + std::to_string(j), "0x0005",
                    entryAccess, "0x00", "1");
    }
}

// Relies on Sub_Indexs being sorted by sub-index, as readCanopenEdsInputs leaves them: front()
// tells whether sub 0 exists, and back() gives the largest. When sub 0 is missing, a read-only
// sub0 holding the largest sub-index is written and counted. For example, subs 1, 2 and 5 give
// SubNumber 4 and a sub0 default of 0x05.
void writeManufacturer(Lines& out, const SDO_Index_Type& rec) {
    const std::string x = hex(static_cast<std::uint32_t>(rec.Index), 4);
    const auto& subs = rec.Sub_Indexs;
    const bool hasSub0 = !subs.empty() && subs.front().Sub == 0;
    const int n = static_cast<int>(subs.size());
    out.add("[" + x + "]");
    out.kv("SubNumber", std::to_string(hasSub0 ? n : n + 1));
    out.kv("ParameterName", "App Vars");
    out.kv("ObjectType", "0x9");
    out.blank();
    if (!hasSub0 && !subs.empty()) {
        out.add("[" + x + "sub0]");
        out.kv("ParameterName", "Largest Sub-Index supported");
        out.kv("ObjectType", "0x7");
        out.kv("DataType", "0x0005");
        out.kv("AccessType", "ro");
        out.kv("DefaultValue", "0x" + hex(static_cast<std::uint32_t>(subs.back().Sub), 2));
        out.kv("PDOMapping", "0");
        out.blank();
    }
    for (const SDO_Sub_Type& s : subs) {
        // Sub-index headers use unpadded hexadecimal: sub 10 gives "subA" and sub 16 gives
        // "sub10".
        out.add("[" + x + "sub" + hex(static_cast<std::uint32_t>(s.Sub), 1) + "]");
        out.kv("ParameterName", "Application Variable");
        out.kv("ObjectType", "0x7");
        // Quantity 1 gives an 8-bit entry and 2 a 16-bit one; any other value, including -1, 0 or
        // 4, falls to the 32-bit form.
        if (s.Quantity == 1) {
            out.kv("DataType", "0x0005");
            out.kv("LowLimit", "0x00");
            out.kv("HighLimit", "0xFF");
            out.kv("DefaultValue", "0x00");
        } else if (s.Quantity == 2) {
            out.kv("DataType", "0x0006");
            out.kv("LowLimit", "0x0000");
            out.kv("HighLimit", "0xFFFF");
            out.kv("DefaultValue", "0x0000");
        } else {
            out.kv("DataType", "0x0007");
            out.kv("LowLimit", "0x00000000");
            out.kv("HighLimit", "0xFFFFFFFF");
            out.kv("DefaultValue", "0x00000000");
        }
        out.kv("AccessType", s.Readonly ? "ro" : "rw");
        out.kv("PDOMapping", "0");
        out.blank();
    }
}

}  // namespace

// A null root leaves that part empty instead of refusing. Receive PDOs are read before transmit
// PDOs, and the read table before the write table. A duplicate pair is therefore reported on the
// later row and points back to the earlier one.
common::Result<CanopenEdsInputs> readCanopenEdsInputs(const pugi::xml_node& pdoRoot,
                                                      const std::filesystem::path& pdoFile,
                                                      const pugi::xml_node& sdoServerRoot,
                                                      const std::filesystem::path& sdoServerFile,
                                                      const text::TextTable& texts) {
    CanopenEdsInputs in;
    if (pdoRoot) {
        auto rx = readPdos(pdoFile, pdoRoot, tb::pdoReceiveSchema(),
                           texts::ReceivePdoDimensionMustBe, texts);
        if (!rx)
            return rx.error();
        auto tx = readPdos(pdoFile, pdoRoot, tb::pdoTransmitSchema(),
                           texts::TransmitPdoDimensionMustBe, texts);
        if (!tx)
            return tx.error();
        in.receive = std::move(*rx);
        in.transmit = std::move(*tx);
    }
    if (sdoServerRoot) {
        std::vector<EntrySource> sources;
        if (common::Status st =
                readSdoServerTable(sdoServerFile, sdoServerRoot, tb::sdoServerReadSchema(), true,
                                   texts::SdoInReadIndexMust, texts, in.SDO_Index, sources))
            return *st;
        if (common::Status st =
                readSdoServerTable(sdoServerFile, sdoServerRoot, tb::sdoServerWriteSchema(), false,
                                   texts::SdoInWriteIndexMust, texts, in.SDO_Index, sources))
            return *st;
        // Sorting each record's sub-indices in ascending order is the precondition
        // writeManufacturer depends on.
        for (SDO_Index_Type& rec : in.SDO_Index)
            std::stable_sort(
                rec.Sub_Indexs.begin(), rec.Sub_Indexs.end(),
                [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
    }
    return in;
}

common::Result<CanopenEdsInputs> gatherCanopenEdsInputs(const project::Project& project,
                                                        const text::TextTable& texts) {
    const common::XmlFile& pdoFile = project.file(project::StepFile::PDO_CANopen);
    const common::XmlFile& sdoServerFile = project.file(project::StepFile::SDO_Server_CANopen);
    // A file that cannot be read or is not well-formed ends the gathering with its error. A result
    // holding no document becomes a null root and so an empty table.
    const auto pdoDoc = pdoFile.document();
    if (!pdoDoc)
        return pdoDoc.error();
    const auto sdoDoc = sdoServerFile.document();
    if (!sdoDoc)
        return sdoDoc.error();
    const pugi::xml_node pdoRoot = *pdoDoc ? common::documentRoot(**pdoDoc) : pugi::xml_node();
    const pugi::xml_node sdoRoot = *sdoDoc ? common::documentRoot(**sdoDoc) : pugi::xml_node();
    return readCanopenEdsInputs(pdoRoot, pdoFile.path(), sdoRoot, sdoServerFile.path(), texts);
}

// Twelve-hour clock with no space before the suffix: with minute 30, hour 0 gives "12:30AM", hour
// 12 gives "12:30PM" and hour 13 gives "01:30PM".
std::string canopenEdsTimeText(const CanopenEdsTime& t) {
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return twoDigits(h12) + ":" + twoDigits(t.minute) + (t.hour < 12 ? "AM" : "PM");
}

// Month-day-year with the year padded to four digits: month 3, day 7 and year 5 give "03-07-0005".
std::string canopenEdsDateText(const CanopenEdsTime& t) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", t.year);
    return twoDigits(t.month) + "-" + twoDigits(t.day) + "-" + year;
}

std::string buildCanopenEds(const CanopenEdsInputs& in, const CanopenEdsTime& time) {
    // The name tables describe 30 PDOs per direction: no more are written.
    const auto firstPdos = [](const std::vector<CanopenPdo>& v) {
        return std::vector<CanopenPdo>(
            v.begin(), v.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(v.size()),
                                                            kCanopenEdsMaxPdos));
    };
    const std::vector<CanopenPdo> rx = firstPdos(in.receive);
    const std::vector<CanopenPdo> tx = firstPdos(in.transmit);
    const int nrx = static_cast<int>(rx.size());
    const int ntx = static_cast<int>(tx.size());
    const std::string timeText = canopenEdsTimeText(time);
    const std::string dateText = canopenEdsDateText(time);

    Lines out;
    out.add("[FileInfo]");
    out.kv("FileName", kCanopenEdsFileName);
    out.kv("FileVersion", "1");
    out.kv("FileRevision", "0");
    out.kv("EDSVersion", "4.0");
    out.kv("Description", kCanopenEdsDescription);
    out.kv("CreationTime", timeText);
    out.kv("CreationDate", dateText);
    out.kv("CreatedBy", kCanopenEdsVendor);
    out.kv("ModificationTime", timeText);
    out.kv("ModificationDate", dateText);
    out.kv("ModifiedBy", kCanopenEdsVendor);
    out.blank();

    out.add("[DeviceInfo]");
    out.kv("VendorName", kCanopenEdsVendor);
    out.kv("VendorNumber", "0x00");
    out.kv("ProductName", kCanopenEdsDescription);
    out.kv("ProductNumber", kCanopenEdsProductNumber);
    out.kv("RevisionNumber", "0x0");
    out.kv("OrderCode", kCanopenEdsOrderCode);
    for (const char* rate : {"10", "20", "50", "125", "250", "500"})
        out.kv(std::string("BaudRate_") + rate, "1");
    out.kv("BaudRate_800", "0");
    out.kv("BaudRate_1000", "1");
    out.kv("DynamicChannelsSupported", "0");
    out.kv("GroupMessaging", "0");
    out.kv("LSS_Supported", "0");
    out.kv("Granularity", "0");
    out.kv("SimpleBootUpSlave", "1");
    out.kv("SimpleBootUpMaster", "0");
    out.kv("NrOfRXPDO", std::to_string(nrx));
    out.kv("NrOfTXPDO", std::to_string(ntx));
    out.blank();

    out.add("[Comments]");
    out.kv("Lines", "0");
    out.blank();

    out.add("[DummyUsage]");
    for (int k = 1; k <= 7; ++k)
        out.kv("Dummy000" + std::to_string(k), "0");
    out.blank();

    out.add("[MandatoryObjects]");
    out.kv("SupportedObjects", "3");
    out.kv("1", "0x1000");
    out.kv("2", "0x1001");
    out.kv("3", "0x1018");
    out.blank();

    out.add("[OptionalObjects]");
    // Three optional objects per receive PDO (the 0x1400, 0x1600 and 0x7000 ranges) and three per
    // transmit PDO (0x1800, 0x1A00 and 0x7050), plus the eight fixed ones. For example, 2 receive
    // PDOs and 1 transmit PDO give 17.
    out.kv("SupportedObjects", std::to_string(3 * nrx + 3 * ntx + 8));
    int k = 0;
    for (const char* fixed :
         {"0x1005", "0x1006", "0x1008", "0x1014", "0x1016", "0x1017", "0x1029", "0x1280"})
        out.kv(std::to_string(++k), fixed);
    // Continues the running entry number k from the fixed list, so the numbering has no gaps
    // across all six groups.
    const auto list = [&](std::uint32_t base, int count) {
        for (int i = 0; i < count; ++i)
            out.kv(std::to_string(++k), "0x" + hex(base + static_cast<std::uint32_t>(i), 4));
    };
    list(0x1400, nrx);
    list(0x1600, nrx);
    list(0x1800, ntx);
    list(0x1A00, ntx);
    // Transmit data objects start at 0x7050, so at most 30 receive data objects, 0x7000..0x701D,
    // never reach them.
    list(0x7000, nrx);
    list(0x7050, ntx);
    out.blank();

    out.add("[ManufacturerObjects]");
    // Manufacturer records are listed in the order they were first met, read table before write
    // table, and their blocks are written in that same order below.
    out.kv("SupportedObjects", std::to_string(in.SDO_Index.size()));
    k = 0;
    for (const SDO_Index_Type& rec : in.SDO_Index)
        out.kv(std::to_string(++k), "0x" + hex(static_cast<std::uint32_t>(rec.Index), 4));
    out.blank();

    // The object blocks follow in the same order as the lists above.
    writeFixedObjects(out);
    writeCommunication(out, rx, 0x1400, "Receive PDO Communication Parameter ");
    writeMapping(out, rx, 0x1600, 0x7000, "Receive PDO Mapping Parameter", false);
    writeCommunication(out, tx, 0x1800, "Transmit PDO Communication Parameter ");
    writeMapping(out, tx, 0x1A00, 0x7050, "Transmit PDO Mapping Parameter ", true);
    writeData(out, rx, 0x7000, "RPDO", kReceivePrefixes, "ro", "rww");
    writeData(out, tx, 0x7050, "TPDO", kTransmitPrefixes, "rw", "rwr");
    for (const SDO_Index_Type& rec : in.SDO_Index)
        writeManufacturer(out, rec);
    // One more empty line follows the last block's own, so the text ends with two empty lines.
    out.blank();
    return out.text();
}

common::Status Write_CANopen_EDS(const project::Project& project,
                                 const std::filesystem::path& target, const CanopenEdsTime& time,
                                 const text::TextTable& texts) {
    auto in = gatherCanopenEdsInputs(project, texts);
    if (!in)
        return in.error();
    // Nothing is written when reading either table fails.
    return common::writeFileAtomically(target, buildCanopenEds(*in, time));
}

}  // namespace quillon::generators
