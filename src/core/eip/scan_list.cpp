/*
 * Defines the scan-list table's column layout and file identity, keeps each row's optional EDS
 * target configuration in step with the rows, and reads and writes that configuration as a
 * TargetCong child of each row element. ScanList overrides the RuleTable row hooks so that
 * ArrTargetConf is loaded, saved, reset, shifted on insert and shifted on delete along with the
 * cells. The load, save and stored-row functions all go through scanListFileSchema, whose single
 * table is scanListSchema. Real parameter values pass through formatRealText and parseRealText, so
 * the file text does not depend on the locale.
 */
#include "core/eip/scan_list.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "core/common/number_text.h"
#include "core/common/xml_file.h"

namespace quillon::eip {

namespace {

// Builds one column spec; when the trailing arguments are left out, the column is a plain text
// editor with an empty readDefault and no combo items.
common::ColumnSpec column(const char* attribute, int header, int hint, int width,
                          common::EditorKind editor = common::EditorKind::Text,
                          std::string readDefault = {}, std::vector<std::string> items = {}) {
    common::ColumnSpec c;
    c.attribute = attribute;
    c.headerText = header;
    c.hintText = hint;
    c.editor = editor;
    c.items = std::move(items);
    c.width = width;
    c.readDefault = std::move(readDefault);
    return c;
}

// The columns are listed in the order of the ScanListColumn values kColEnable..kColMnemonic, which
// keyColumn, enableColumn and the checks use to address them, so the two must stay in the same
// order.
common::TableSchema makeSchema() {
    using E = common::EditorKind;
    common::TableSchema s;
    s.gridName = "ACG";
    s.numberHeaderText = texts::ScanListN;
    s.rowCount = kScanListRows;
    s.keyColumn = kColIpAddress;
    s.enableColumn = kColEnable;
    // Check-box columns read "N" by default, and the two dimension-header combos read "Default",
    // the only item they offer.
    s.columns = {
        column("Enable", texts::ScanListEnable, texts::EnableOrDisableRow, 50, E::CheckBox, "N"),
        column("IP_Address", texts::ScanListIpAddress, texts::InsertIpAddressOfEtherNet, 100),
        column("Start_Input", texts::StartInput, texts::InsertIndexOfFirstInput, 76),
        column("Num_Input", texts::NumInput, texts::InsertNumberOfInputBytes, 76),
        column("Start_Output", texts::StartOutput, texts::InsertIndexOfFirstOutput, 84),
        column("Num_Output", texts::NumOutput, texts::InsertNumberOfOutputBytes, 84),
        column("Time_Poll", texts::TimePoll, texts::InsertTimeBetweenDataRequest, 70),
        column("Instance_T_O", texts::ScanListInstanceTO, texts::InsertInstanceTargetToOginator,
               100),
        column("Connection_Point_T_O", texts::ScanListConnPointTO,
               texts::InsertConnectionPointTargetTo, 112),
        column("Instance_O_T", texts::ScanListInstanceOT, texts::InsertInstanceOginatorToTarget,
               100),
        column("Connection_Point_O_T", texts::ScanListConnPointOT,
               texts::InsertConnectionPointOginatorTo, 112),
        column("Dim_Header_T_O", texts::ScanListDimHeaderTO, texts::InsertDimensionHeaderTargetTo,
               112, E::Combo, "Default", {"Default"}),
        column("Dim_Header_O_T", texts::ScanListDimHeaderOT, texts::InsertDimensionHeaderOginatorTo,
               112, E::Combo, "Default", {"Default"}),
        column("EnableElectronicKey", texts::ScanListEnable2, texts::EnableElctronicKey, 50,
               E::CheckBox, "N"),
        column("ElectronicKey", texts::ElectronicKey, texts::InsertElctronicKeyBytes8, 300),
        column("EnableDataSegment", texts::ScanListEnable3, texts::EnableDataSegment, 50,
               E::CheckBox, "N"),
        column("DataSegment", texts::DataSegment, texts::InsertDataSegmentBytesMax, 260),
        column("ResetData", texts::ResetData, texts::EnableOrDisableResetData, 76, E::CheckBox,
               "N"),
        column("Mnemonic", texts::ScanListMnemonic, texts::DescriptionOfSlaveEtherNetIp, 160),
    };
    return s;
}

// The text is trimmed first, and `wide` is passed through as the parse option. A missing
// attribute, or text that parseNumberText rejects, gives 0, so a damaged value loads as zero
// instead of failing the load.
std::int64_t attrInt(const pugi::xml_node& e, const char* name, bool wide) {
    const pugi::xml_attribute a = e.attribute(name);
    if (!a)
        return 0;
    common::NumberTextOptions o;
    o.wide = wide;
    return common::parseNumberText(common::trimmed(a.value()), o).value_or(0);
}

// As attrInt, but for reals through parseRealText: a missing or unreadable attribute gives 0.0.
double attrReal(const pugi::xml_node& e, const char* name) {
    const pugi::xml_attribute a = e.attribute(name);
    if (!a)
        return 0.0;
    return parseRealText(a.value()).value_or(0.0);
}

// pugixml's append_attribute adds a new attribute on every call, so each name is written once per
// element by the callers.
void setAttr(pugi::xml_node e, const char* name, const std::string& value) {
    e.append_attribute(name).set_value(value.c_str());
}

}  // namespace

// Built once on the first call and shared after that. ScanList's constructor and the file schema
// both refer to this one instance, and the reference stays valid for the rest of the program.
const common::TableSchema& scanListSchema() {
    static const common::TableSchema schema = makeSchema();
    return schema;
}

// The file schema holds one table only, so tables.front() further down is the scan-list schema.
const common::FileSchema& scanListFileSchema() {
    static const common::FileSchema file{
        "EtherNetIP_Master_Access", "SW_VERSION = 1.020", {&scanListSchema()}};
    return file;
}

ScanList::ScanList() : common::RuleTable(scanListSchema()) {}

// Rows are 1-based: row k uses slot k-1. std::array::at throws std::out_of_range for a row outside
// 1..10; row 0 becomes a huge index and is rejected as well.
std::optional<TTargetConfig>& ScanList::targetConf(int row) {
    return ArrTargetConf.at(static_cast<std::size_t>(row - 1));
}

const std::optional<TTargetConfig>& ScanList::targetConf(int row) const {
    return ArrTargetConf.at(static_cast<std::size_t>(row - 1));
}

void ScanList::clearTargetConfs() {
    for (auto& slot : ArrTargetConf)
        slot.reset();
}

// The slot is reset when the row element has no TargetCong child, so a reload never leaves an
// earlier configuration on a row.
void ScanList::rowLoaded(int row, const pugi::xml_node& element) {
    const pugi::xml_node tc = element.child("TargetCong");
    if (tc)
        targetConf(row) = readTargetConfig(tc);
    else
        targetConf(row).reset();
}

// Rows without a configuration get no TargetCong child, which rowLoaded reads back as an empty
// slot.
void ScanList::rowSaved(int row, pugi::xml_node& element) const {
    if (const auto& tc = targetConf(row))
        writeTargetConfig(element, *tc);
}

void ScanList::rowsReset() {
    clearTargetConfs();
}

// Slots are shifted from the bottom up, so each one is moved before it is overwritten, and row
// 10's old configuration is dropped. Inserting at row 3: row 10 takes row 9's slot, and so on down
// to row 4, which takes row 3's; row 3 is then emptied for the new row.
void ScanList::rowInserted(int row) {
    for (int r = kScanListRows; r > row; --r)
        targetConf(r) = std::move(targetConf(r - 1));
    targetConf(row).reset();
}

// The mirror of rowInserted, worked from the top down. Deleting row 3: row 3 takes row 4's slot,
// and so on up to row 9, which takes row 10's; row 10 is then emptied.
void ScanList::rowDeleted(int row) {
    for (int r = row; r < kScanListRows; ++r)
        targetConf(r) = std::move(targetConf(r + 1));
    targetConf(kScanListRows).reset();
}

// std::to_chars with no format gives the shortest text that reads back to the same double, and it
// ignores the locale. 64 characters is more than any double needs, which is why the result's error
// is not checked.
std::string formatRealText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<double> parseRealText(std::string_view text) {
    std::string s(common::trimmed(text));
    // Every comma is replaced, so "1,5" reads as 1.5.
    for (char& c : s)
        if (c == ',')
            c = '.';
    // std::from_chars does not accept a leading '+', so one is stepped over here; an empty text or
    // a lone "+" gives nothing.
    std::size_t start = 0;
    if (!s.empty() && s.front() == '+')
        start = 1;
    if (start == s.size())
        return std::nullopt;
    double value = 0.0;
    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    const auto r = std::from_chars(first, last, value);
    // Rejects trailing characters as well as bad text: "1.5x" fails because the parse stops before
    // the end, and a value outside the double range fails with result_out_of_range.
    if (r.ec != std::errc() || r.ptr != last)
        return std::nullopt;
    return value;
}

// The attribute names written here must match the ones readTargetConfig looks up. Empty is not
// written; the reader rebuilds it from ParamName.
void writeTargetConfig(pugi::xml_node rowElement, const TTargetConfig& config) {
    pugi::xml_node tc = rowElement.append_child("TargetCong");
    setAttr(tc, "FileName", config.FileName);
    setAttr(tc, "Size", config.Size);
    setAttr(tc, "Format", config.Format);
    setAttr(tc, "AO_Name", config.AO_Name);
    setAttr(tc, "AO_SizeBit", config.AO_SizeBit);
    pugi::xml_node params = tc.append_child("ParamObjects");
    for (const TTC_ParamObj& p : config.ListParamObject) {
        pugi::xml_node e = params.append_child("ParamObject");
        setAttr(e, "BitSize", p.BitSize);
        setAttr(e, "ParamName", p.ParamName);
        setAttr(e, "Name", p.Name);
        setAttr(e, "DataSizeByte", std::to_string(p.DataSizeByte));
        setAttr(e, "DataType", std::to_string(p.DataType));
        setAttr(e, "Min", std::to_string(p.Min));
        setAttr(e, "Max", std::to_string(p.Max));
        setAttr(e, "Default", std::to_string(p.Default));
        setAttr(e, "Value", std::to_string(p.Value));
        setAttr(e, "MinReal", formatRealText(p.MinReal));
        setAttr(e, "MaxReal", formatRealText(p.MaxReal));
        setAttr(e, "DefaultReal", formatRealText(p.DefaultReal));
        setAttr(e, "ValueReal", formatRealText(p.ValueReal));
        // Enum is stored as "1" or "0", and the reader treats only "1" as true.
        setAttr(e, "Enum", p.Enum ? "1" : "0");
        // EnumList is written even when it is empty, so every ParamObject carries one.
        pugi::xml_node list = e.append_child("EnumList");
        for (const TTC_EnumObj& en : p.ListEnum) {
            pugi::xml_node x = list.append_child("Enum");
            setAttr(x, "Value", std::to_string(en.Value));
            setAttr(x, "Description", en.Description);
        }
    }
}

// A missing attribute reads as empty text, because pugixml's value() returns "" for an absent
// attribute, and a missing number reads as 0. An incomplete subtree therefore still yields a
// configuration.
TTargetConfig readTargetConfig(const pugi::xml_node& targetCong) {
    TTargetConfig c;
    c.FileName = targetCong.attribute("FileName").value();
    c.Size = targetCong.attribute("Size").value();
    c.Format = targetCong.attribute("Format").value();
    c.AO_Name = targetCong.attribute("AO_Name").value();
    c.AO_SizeBit = targetCong.attribute("AO_SizeBit").value();
    const pugi::xml_node params = targetCong.child("ParamObjects");
    // A missing ParamObjects child is a null node whose first_child is also null, so the loop
    // simply does not run. Comments and text nodes between the elements are skipped.
    for (pugi::xml_node e = params.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        TTC_ParamObj p;
        p.BitSize = e.attribute("BitSize").value();
        p.ParamName = e.attribute("ParamName").value();
        p.Name = e.attribute("Name").value();
        p.DataSizeByte = static_cast<std::int32_t>(attrInt(e, "DataSizeByte", false));
        p.DataType = static_cast<std::int32_t>(attrInt(e, "DataType", false));
        p.Min = attrInt(e, "Min", true);
        p.Max = attrInt(e, "Max", true);
        p.Default = attrInt(e, "Default", true);
        p.Value = attrInt(e, "Value", true);
        p.MinReal = attrReal(e, "MinReal");
        p.MaxReal = attrReal(e, "MaxReal");
        p.DefaultReal = attrReal(e, "DefaultReal");
        p.ValueReal = attrReal(e, "ValueReal");
        p.Enum = std::string_view(e.attribute("Enum").value()) == "1";
        // The file does not carry the padding flag; a member without a parameter reference is
        // one (the import made it so), and the editor keeps it read-only after a reload.
        p.Empty = p.ParamName.empty();
        for (pugi::xml_node x = e.child("EnumList").first_child(); x; x = x.next_sibling()) {
            if (x.type() != pugi::node_element)
                continue;
            TTC_EnumObj en;
            en.Value = static_cast<std::int32_t>(attrInt(x, "Value", false));
            en.Description = x.attribute("Description").value();
            // EnumString holds the descriptions in the same order as ListEnum, index for index.
            p.EnumString.push_back(en.Description);
            p.ListEnum.push_back(std::move(en));
        }
        c.ListParamObject.push_back(std::move(p));
    }
    return c;
}

common::Result<ScanListLoad> loadScanList(const common::XmlFile& file, ScanList& list,
                                          const text::TextTable& texts) {
    // The list is passed as the only table, and a load error is returned unchanged.
    auto r = common::loadRuleFile(file, scanListFileSchema(), {&list});
    if (!r)
        return r.error();
    ScanListLoad out;
    out.fileFound = r->fileFound;
    out.surplusRows = r->totalSurplus();
    // The notice is built only when rows were dropped, so it stays empty otherwise.
    if (out.surplusRows > 0)
        out.notice = common::surplusRowsMessage(file.path(), out.surplusRows, texts);
    return out;
}

common::Result<ScanListLoad> loadScanList(const std::filesystem::path& path, ScanList& list,
                                          const text::TextTable& texts) {
    return loadScanList(common::XmlFile::read(path, texts), list, texts);
}

common::Result<std::optional<std::vector<common::StoredRow>>> storedScanList(
    const common::XmlFile& file) {
    return common::storedRows(file, scanListFileSchema());
}

common::Status saveScanList(const std::filesystem::path& path, const ScanList& list,
                            const text::TextTable& texts) {
    return common::saveRuleFile(path, scanListFileSchema(), {&list}, texts);
}

std::string scanListToString(const ScanList& list) {
    pugi::xml_document doc;
    const common::FileSchema& f = scanListFileSchema();
    // The root element name and the version comment come from the file schema, the same source the
    // load and save functions use.
    pugi::xml_node root = common::startProjectDocument(doc, f.rootName.c_str(), f.versionComment);
    list.saveRows(root);
    return common::xmlToString(doc);
}

std::vector<common::StoredRow> storedScanListRows(const ScanList& list) {
    pugi::xml_document doc;
    // A throwaway "rows" element takes the place of the file root. The rows are saved into it and
    // read back with the scan-list table schema, so the result goes through the same write and
    // read path as the file.
    pugi::xml_node container = doc.append_child("rows");
    list.saveRows(container);
    return common::readStoredRows(container, *scanListFileSchema().tables.front());
}

}  // namespace quillon::eip
