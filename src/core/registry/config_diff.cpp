/*
 * Compares two configuration folders step file by step file and gathers every difference into one
 * list. diffConfigurations walks the registry and loads both copies of each file present on both
 * sides. It sends ParGen.xml to diffElements, the scan list to diffTable with target
 * configurations, and each rule file's tables to diffTable. diffTable pairs rows by position and
 * compares cells through cellText, so a missing attribute reads exactly as the table reads it.
 * Rows past the shorter side become one-sided row differences, summarised by rowSummary. The first
 * file that fails to load ends the comparison, and the differences found so far are discarded.
 */
#include "core/registry/config_diff.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <pugixml.hpp>

#include "core/common/rule_table.h"
#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"
#include "core/eip/target_config.h"
#include "core/registry/project_file_registry.h"

namespace quillon::registry {

namespace {

namespace fs = std::filesystem;
using Kind = common::Difference::Kind;

// Keeps only element children, so comments or text between rows never shift the pairing of rows by
// position.
std::vector<pugi::xml_node> childElements(const pugi::xml_node& parent) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node e = parent.first_child(); e; e = e.next_sibling())
        if (e.type() == pugi::node_element)
            elements.push_back(e);
    return elements;
}

// A cell as the table reads it from its row element.
std::string cellText(const pugi::xml_node& row, const common::ColumnSpec& column) {
    // A fixed value wins over the attribute, so a column with a fixed value never differs between
    // two files.
    if (column.fixedValue)
        return *column.fixedValue;
    if (const pugi::xml_attribute a = row.attribute(column.attribute.c_str()))
        return a.value();
    // With the attribute absent, the column's read default is used, so a missing attribute and one
    // holding that default compare equal.
    return column.readDefault;
}

// A row present on one side only: its cells that hold something, KEY="text".
std::string rowSummary(const pugi::xml_node& row, const common::TableSchema& schema) {
    std::string text;
    for (const common::ColumnSpec& column : schema.columns)
        if (const std::string cell = cellText(row, column); !cell.empty())
            text += (text.empty() ? "" : " ") + column.attribute + "=" + common::quotedText(cell);
    // Filled cells are separated by one space. A row with no filled cell still gets a text, so its
    // one-sided difference shows something.
    return text.empty() ? "(empty row)" : text;
}

// A target configuration as a list of texts: the EDS file, the assembly, its size, then one
// "Name=value" per member.
std::vector<std::string> targetConfigFields(const eip::TTargetConfig& tc) {
    // The three header fields come first, so they pair with the other side's header by position.
    // Only the member fields shift when one side has an extra member.
    std::vector<std::string> fields{"EDS " + common::quotedText(tc.FileName), "format " + tc.Format,
                                    "size " + tc.Size};
    for (const eip::TTC_ParamObj& p : tc.ListParamObject)
        fields.push_back(p.Empty ? "padding " + p.BitSize + " bits"
                                 : common::quotedText(p.Name) + "=" +
                                       (p.isReal() ? eip::formatRealText(p.ValueReal)
                                                   : std::to_string(p.Value)));
    return fields;
}

// Joins with "; ": {"size 4", "format x"} gives "size 4; format x", and an empty list gives an
// empty text.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts)
        text += (text.empty() ? "" : "; ") + p;
    return text;
}

// One change of the row when the target configurations differ: where both exist, only the
// fields that differ (paired by position).
std::optional<common::Difference> diffTargetConfig(const pugi::xml_node& rowA,
                                                   const pugi::xml_node& rowB,
                                                   const std::string& file, int row) {
    // The child is looked up under the name as spelled here. A row without that child has no
    // configuration on its side.
    const pugi::xml_node nodeA = rowA.child("TargetCong");
    const pugi::xml_node nodeB = rowB.child("TargetCong");
    std::optional<eip::TTargetConfig> a, b;
    if (nodeA)
        a = eip::readTargetConfig(nodeA);
    if (nodeB)
        b = eip::readTargetConfig(nodeB);
    // Two absent configurations compare equal, so rows without any yield nothing. Equality is
    // decided on the whole TTargetConfig, which can differ where the field texts do not; the
    // fallback below covers that case.
    if (a == b)
        return std::nullopt;
    common::Difference d{Kind::TargetConfig, file, {}, row, "target configuration", {}, {}};
    if (a && b) {
        const auto fa = targetConfigFields(*a);
        const auto fb = targetConfigFields(*b);
        std::vector<std::string> onlyA, onlyB;
        // Fields pair by index. With 6 fields in A and 4 in B, indexes 4 and 5 go to onlyA alone,
        // and a member inserted in the middle makes every later field differ.
        for (std::size_t k = 0; k < std::max(fa.size(), fb.size()); ++k) {
            if (k < fa.size() && k < fb.size() && fa[k] == fb[k])
                continue;
            if (k < fa.size())
                onlyA.push_back(fa[k]);
            if (k < fb.size())
                onlyB.push_back(fb[k]);
        }
        // Equal fields but different values underneath (a range, an enum list): say so.
        if (onlyA.empty() && onlyB.empty())
            onlyA = onlyB = {"same values, other parameter details"};
        // "(no more fields)" marks the side with nothing left to show, for example when B only
        // adds trailing members.
        d.a = onlyA.empty() ? "(no more fields)" : joined(onlyA);
        d.b = onlyB.empty() ? "(no more fields)" : joined(onlyB);
    } else {
        // Only one side has a configuration: that side lists all its fields and the other side
        // stays unset.
        if (a)
            d.a = joined(targetConfigFields(*a));
        if (b)
            d.b = joined(targetConfigFields(*b));
    }
    return d;
}

// namedTable decides whether each difference names its table. The caller sets it only for files
// with more than one table.
void diffTable(const std::string& file, const common::TableSchema& schema, bool namedTable,
               bool withTargetConfigs, const pugi::xml_node& rootA, const pugi::xml_node& rootB,
               std::vector<common::Difference>& out) {
    const auto container = [&schema](const pugi::xml_node& root) {
        // An empty section name means the rows sit directly under the root. A missing section
        // gives a null node and so no rows, which makes every row of the other side one-sided.
        return schema.sectionName.empty() ? root : root.child(schema.sectionName.c_str());
    };
    const auto rowsA = childElements(container(rootA));
    const auto rowsB = childElements(container(rootB));
    const std::string table = namedTable ? schema.sectionName : std::string();
    for (std::size_t k = 0; k < std::max(rowsA.size(), rowsB.size()); ++k) {
        // Rows are numbered from 1.
        const int row = static_cast<int>(k) + 1;
        // Past the shorter list a row gives one Row difference carrying the present side's
        // summary. With 3 rows in A and 5 in B, rows 4 and 5 fill only d.b.
        if (k >= rowsA.size() || k >= rowsB.size()) {
            common::Difference d{Kind::Row, file, table, row, {}, {}, {}};
            (k < rowsA.size() ? d.a : d.b) =
                rowSummary(k < rowsA.size() ? rowsA[k] : rowsB[k], schema);
            out.push_back(std::move(d));
            continue;
        }
        // Each differing cell is its own difference, in the schema's column order, before the
        // row's target configuration.
        for (const common::ColumnSpec& column : schema.columns) {
            std::string a = cellText(rowsA[k], column);
            std::string b = cellText(rowsB[k], column);
            if (a != b)
                out.push_back(
                    {Kind::Cell, file, table, row, column.attribute, std::move(a), std::move(b)});
        }
        if (withTargetConfigs)
            if (auto d = diffTargetConfig(rowsA[k], rowsB[k], file, row))
                out.push_back(std::move(*d));
    }
}

// The first element of each name with its text, in file order.
std::vector<std::pair<std::string, std::string>> namedTexts(const pugi::xml_node& root) {
    // Only the first element of a repeated name is kept, so later duplicates never produce a
    // difference.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const pugi::xml_node& e : childElements(root)) {
        const std::string name = e.name();
        if (std::none_of(texts.begin(), texts.end(),
                         [&name](const auto& t) { return t.first == name; }))
            texts.emplace_back(name, e.text().get());
    }
    return texts;
}

void diffElements(const std::string& file, const pugi::xml_node& rootA, const pugi::xml_node& rootB,
                  std::vector<common::Difference>& out) {
    const auto a = namedTexts(rootA);
    const auto b = namedTexts(rootB);
    // Returns nullopt for an absent name, which keeps an absent element apart from one with empty
    // text.
    const auto find = [](const auto& list, const std::string& name) -> std::optional<std::string> {
        for (const auto& [n, text] : list)
            if (n == name)
                return text;
        return std::nullopt;
    };
    // An optional compared with a text differs when empty, so a name only in A is reported with no
    // B value. A name in both sides with the same text is skipped.
    for (const auto& [name, text] : a)
        if (const auto other = find(b, name); other != text)
            out.push_back({Kind::Element, file, {}, 0, name, text, other});
    // Only names missing from A are added here; names in both were handled by the first loop.
    for (const auto& [name, text] : b)
        if (!find(a, name))
            out.push_back({Kind::Element, file, {}, 0, name, std::nullopt, text});
}

}  // namespace

common::Result<std::vector<common::Difference>> diffConfigurations(const fs::path& a,
                                                                   const fs::path& b,
                                                                   const text::TextTable& texts) {
    std::vector<common::Difference> out;
    for (const ProjectFileEntry& entry : projectFileRegistry()) {
        const std::string file = entry.fileName;
        std::error_code ec;
        // The error code is shared; a status error makes is_regular_file return false, so the file
        // counts as absent on that side.
        const bool inA = fs::is_regular_file(a / file, ec);
        const bool inB = fs::is_regular_file(b / file, ec);
        if (!inA && !inB)
            continue;
        // A file on one side only is one difference carrying its name on that side: present only
        // in b, d.b holds the name.
        if (inA != inB) {
            common::Difference d{Kind::File, file, {}, 0, {}, {}, {}};
            (inA ? d.a : d.b) = file;
            out.push_back(std::move(d));
            continue;
        }
        pugi::xml_document docA, docB;
        // A load failure returns its error at once, and the differences collected so far are
        // dropped.
        if (auto loaded = common::loadXmlFile(a / file, docA, texts); !loaded)
            return loaded.error();
        if (auto loaded = common::loadXmlFile(b / file, docB, texts); !loaded)
            return loaded.error();
        const pugi::xml_node rootA = common::documentRoot(docA);
        const pugi::xml_node rootB = common::documentRoot(docB);
        // ParGen.xml is compared by element text and the scan list with its own schema and target
        // configurations. Other files are compared only when they have a generic rule-file schema;
        // anything else adds nothing.
        if (entry.id == project::StepFile::ParGen) {
            diffElements(file, rootA, rootB, out);
        } else if (entry.id == project::StepFile::EtherNetIP_Master_Rules) {
            diffTable(file, eip::scanListSchema(), false, true, rootA, rootB, out);
        } else if (const common::FileSchema* schema = entry.ruleFile()) {
            const auto& tables = schema->tables;
            for (const common::TableSchema* table : tables)
                diffTable(file, *table, tables.size() > 1, false, rootA, rootB, out);
        }
    }
    return out;
}

}  // namespace quillon::registry
