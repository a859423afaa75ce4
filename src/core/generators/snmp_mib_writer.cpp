#include "core/generators/snmp_mib_writer.h"

#include <set>
#include <string_view>

#include "core/common/xml_file.h"
#include "core/tables/snmp_trap.h"
#include "core/text/text_table.h"

#ifndef QUILLON_WEB_HOST
#define QUILLON_WEB_HOST "www.korvane.example"
#endif

namespace quillon {

namespace {

// Identifiers of SMIv2 are at most 64 characters long.
constexpr std::size_t kMaxMibName = 64;

// Names the module defines or imports for itself; an entry named like one would redefine it
// (an entry named "enterprises" would even put the enterprise arc under itself).
constexpr std::string_view kFixedNames[] = {
    "identity",      "korvane",       "gateway",       "application",   "data",
    "hellostring",   "countin",       "countout",      "bufferin",      "bufferinblk1",
    "bufferinblk2",  "bufferinblk3",  "bufferinblk4",  "bufferinblk5",  "bufferinblk6",
    "bufferinblk7",  "bufferinblk8",  "bufferinval",   "bufferout",     "bufferoutblk1",
    "bufferoutblk2", "bufferoutblk3", "bufferoutblk4", "bufferoutblk5", "bufferoutblk6",
    "bufferoutblk7", "bufferoutblk8", "bufferoutval",  "traps",         "trapsval",
    "enterprises"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

std::vector<MibEntry> readSection(const pugi::xml_node& section) {
    std::vector<MibEntry> out;
    int row = 0;
    for (pugi::xml_node e = section.first_child(); e && row < tables::kSnmpTrapRows;
         e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        ++row;
        const pugi::xml_attribute enable = e.attribute("Enable");
        if (!enable || !equalsIgnoringCase(enable.value(), "Y"))
            continue;
        out.push_back({e.attribute("Description").value(),
                       equalsIgnoringCase(e.attribute("Type").value(), "INT"), row});
    }
    return out;
}

class MibLines {
  public:
    void line(std::string_view text) {
        m_out += text;
        m_out += "\r\n";
    }
    std::string take() { return std::move(m_out); }

  private:
    std::string m_out;
};

std::string objectType(std::string_view name, std::string_view syntax, std::string_view access,
                       std::string_view description, std::string_view parent, int number) {
    std::string s(name);
    s += " OBJECT-TYPE SYNTAX ";
    s += syntax;
    s += " MAX-ACCESS ";
    s += access;
    s += " STATUS current DESCRIPTION \"";
    s += description;
    s += "\" ::= { ";
    s += parent;
    s += ' ';
    s += std::to_string(number);
    s += " }";
    return s;
}

std::string identifier(std::string_view name, std::string_view parent, int number) {
    return std::string(name) + " OBJECT IDENTIFIER ::= { " + std::string(parent) + " " +
           std::to_string(number) + " }";
}

}  // namespace

MibInputs mibInputsFromDocument(const pugi::xml_document& doc) {
    MibInputs in;
    const pugi::xml_node root = documentRoot(doc);
    if (!root)
        return in;
    const auto& file = tables::snmpTrapFile();
    in.MIB_List_1 = readSection(root.child(file.tables[0]->sectionName.c_str()));
    in.MIB_List_2 = readSection(root.child(file.tables[1]->sectionName.c_str()));
    return in;
}

Result<MibInputs> gatherMibInputs(const std::filesystem::path& snmpTrapFile) {
    std::error_code ec;
    if (!std::filesystem::exists(snmpTrapFile, ec))
        return MibInputs{};
    pugi::xml_document doc;
    if (auto r = loadXmlFile(snmpTrapFile, doc); !r)
        return r.error();
    return mibInputsFromDocument(doc);
}

std::string mibObjectName(const MibEntry& entry, int number, bool readList) {
    if (!entry.Description.empty())
        return entry.Description;
    return (readList ? "bufferinval" : "bufferoutval") + std::to_string(number);
}

std::optional<std::string> checkMibNames(const MibInputs& inputs, const TextTable& texts) {
    // Every name the module gives itself, including the generated ones.
    std::set<std::string, std::less<>> own(std::begin(kFixedNames), std::end(kFixedNames));
    for (std::size_t i = 0; i < inputs.MIB_List_1.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        own.insert("trapval" + std::to_string(n));
        if (inputs.MIB_List_1[i].Description.empty())
            own.insert(mibObjectName(inputs.MIB_List_1[i], n, true));
    }
    for (std::size_t i = 0; i < inputs.MIB_List_2.size(); ++i)
        if (inputs.MIB_List_2[i].Description.empty())
            own.insert(mibObjectName(inputs.MIB_List_2[i], static_cast<int>(i) + 1, false));

    std::set<std::string, std::less<>> used;
    const std::pair<const std::vector<MibEntry>*, int> lists[] = {{&inputs.MIB_List_1, 1208},
                                                                  {&inputs.MIB_List_2, 1209}};
    for (const auto& [list, tableText] : lists) {
        for (const MibEntry& e : *list) {
            const std::string& d = e.Description;
            if (d.empty())
                continue;
            int problem = -1;
            if (tables::Check_Error_CommName_Desc(d, true) || d.size() > kMaxMibName)
                problem = 2460;
            else if (used.count(d))
                problem = 2461;
            else if (own.count(d))
                problem = 2462;
            if (problem >= 0)
                return rowErrorMessage(
                    texts, 1260, e.row,
                    "!! [" + texts.get(tableText) + "] " + texts.get(problem) + d);
            used.insert(d);
        }
    }
    return std::nullopt;
}

std::string buildMibModule(const MibInputs& inputs) {
    MibLines w;
    w.line("GATEWAY DEFINITIONS ::= BEGIN");
    w.line("IMPORTS");
    // NOTIFICATION-TYPE is imported for the notifications of the read entries.
    w.line("       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE");
    w.line("         FROM SNMPv2-SMI");
    w.line("         DisplayString, TimeStamp");
    w.line("         FROM SNMPv2-TC");
    w.line("         enterprises");
    w.line("         FROM RFC1155-SMI;");
    w.line("");
    w.line("identity MODULE-IDENTITY");
    w.line("    LAST-UPDATED \"201701310000Z\"");
    w.line("    ORGANIZATION \"" QUILLON_WEB_HOST "\"");
    w.line("    CONTACT-INFO");
    w.line("\t\"Example Street 1");
    w.line("\t00000 Example Town");
    w.line("\tExample Country");
    w.line("\tE-mail: info@korvane.example\"");
    w.line("    DESCRIPTION");
    w.line("\t\"MIB objects for agent module \"");
    w.line("    REVISION     \"201701310000Z\"");
    w.line("    DESCRIPTION");
    w.line("\t\"Corrected notification \"");
    w.line("    REVISION     \"200202060000Z\"");
    w.line("    DESCRIPTION");
    w.line("\t\"First draft\"");
    w.line("    ::= { korvane 2 }");

    w.line("korvane          OBJECT IDENTIFIER ::= { enterprises 52689 }");
    w.line(identifier("gateway", "korvane", 1));
    w.line(identifier("application", "gateway", 1));
    w.line(identifier("data", "application", 1));
    w.line(
        "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  "
        "DESCRIPTION \"\" ::= { data 1}");
    w.line(
        "countin OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  "
        "DESCRIPTION \"\" ::= { data 2}");
    w.line(
        "countout OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  "
        "DESCRIPTION \"\" ::= { data 3}");

    const auto syntax = [](const MibEntry& e) { return e.IsInt ? "INTEGER" : "OCTET STRING"; };
    const auto buffer = [&](bool in, const std::vector<MibEntry>& list) {
        const std::string base = in ? "bufferin" : "bufferout";
        const char* access = in ? "read-only" : "read-write";
        w.line(identifier(base, "data", in ? 4 : 5));
        for (int k = 1; k <= 8; ++k)
            w.line(objectType(base + "blk" + std::to_string(k), "OCTET STRING", access,
                              "data block n." + std::to_string(k), base, k));
        w.line(" " + identifier(base + "val", base, 9));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            w.line(objectType(mibObjectName(list[i], n, in), syntax(list[i]), access,
                              list[i].Description, base + "val", n));
        }
    };
    buffer(true, inputs.MIB_List_1);
    buffer(false, inputs.MIB_List_2);

    w.line(identifier("traps", "application", 2));
    w.line(" " + identifier("trapsval", "traps", 1));
    // Each read entry's notification carries the entry's object (SMIv2 NOTIFICATION-TYPE form).
    for (std::size_t i = 0; i < inputs.MIB_List_1.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const MibEntry& e = inputs.MIB_List_1[i];
        w.line("trapval" + std::to_string(n) + " NOTIFICATION-TYPE OBJECTS { " +
               mibObjectName(e, n, true) + " } STATUS current DESCRIPTION \"" + e.Description +
               "\" ::= { trapsval " + std::to_string(n) + " }");
    }
    w.line("END");
    return w.take();
}

Status writeMibFile(const std::filesystem::path& snmpTrapFile, const std::filesystem::path& target,
                    const TextTable& texts) {
    auto inputs = gatherMibInputs(snmpTrapFile);
    if (!inputs)
        return inputs.error();
    if (auto problem = checkMibNames(*inputs, texts))
        return Error{std::move(*problem)};
    return writeFileAtomically(target, buildMibModule(*inputs));
}

}  // namespace quillon
