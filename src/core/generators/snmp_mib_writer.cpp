/*
 * Turns the enabled rows of the two sections of SNMP_Trap.xml into a text MIB module.
 * gatherMibInputs loads the document, and mibInputsFromDocument reads each section through
 * readSection into the read and write lists. checkMibNames checks the entries' descriptions, then
 * buildMibModule writes the fixed header and object tree, one object per entry under bufferin or
 * bufferout, and one notification per read entry. writeMibFile runs these steps in that order and
 * only writes once gathering and checking have both succeeded.
 */
#include "core/generators/snmp_mib_writer.h"

#include <string_view>

#include "core/common/xml_file.h"
#include "core/project/project.h"
#include "core/tables/snmp_trap.h"
#include "core/text/text_table.h"

#ifndef QUILLON_WEB_HOST
// This fallback applies only when the build does not define the macro. The ORGANIZATION line joins
// it to its neighbours by literal concatenation, so any definition must itself be a string
// literal.
#define QUILLON_WEB_HOST "www.korvane.example"
#endif

namespace quillon::generators {

namespace {

// ASCII-only case folding: "int" matches "INT", while bytes outside a-z must match exactly. Texts
// of different lengths never match.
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
    // Only element children count toward row, and the loop stops after kSnmpTrapRows of them, so
    // any later rows are ignored.
    for (pugi::xml_node e = section.first_child(); e && row < tables::kSnmpTrapRows;
         e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        // The row counter advances before the Enable test, so disabled rows still use up a number.
        // If the third element is disabled and the fourth enabled, the entry gets row 4, matching
        // its position in the file.
        ++row;
        const pugi::xml_attribute enable = e.attribute("Enable");
        // A row with no Enable attribute is treated as disabled.
        if (!enable || !equalsIgnoringCase(enable.value(), "Y"))
            continue;
        // A missing Description or Type reads as an empty string in pugixml, which gives an empty
        // description and a non-INT entry.
        out.push_back({e.attribute("Description").value(),
                       equalsIgnoringCase(e.attribute("Type").value(), "INT"), row});
    }
    return out;
}

// Collects the module text with CR LF after each line. take moves the buffer out, so the object
// should not be used after it.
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

// Builds a whole OBJECT-TYPE definition on one line, for example "x OBJECT-TYPE SYNTAX INTEGER
// MAX-ACCESS read-only STATUS current DESCRIPTION "d" ::= { p 3 }".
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

// For example, ("data", "application", 1) gives "data OBJECT IDENTIFIER ::= { application 1 }".
std::string identifier(std::string_view name, std::string_view parent, int number) {
    return std::string(name) + " OBJECT IDENTIFIER ::= { " + std::string(parent) + " " +
           std::to_string(number) + " }";
}

}  // namespace

MibInputs mibInputsFromDocument(const pugi::xml_document& doc) {
    MibInputs in;
    const pugi::xml_node root = common::documentRoot(doc);
    if (!root)
        return in;
    const auto& file = tables::snmpTrapFile();
    // The first table of the trap file description is the read section and the second is the write
    // section. A section the document lacks gives a null node, which readSection turns into an
    // empty list.
    in.MIB_List_1 = readSection(root.child(file.tables[0]->sectionName.c_str()));
    in.MIB_List_2 = readSection(root.child(file.tables[1]->sectionName.c_str()));
    return in;
}

common::Result<MibInputs> gatherMibInputs(const project::Project& project) {
    const auto doc = project.file(project::StepFile::SNMP_Trap).document();
    if (!doc)
        return doc.error();
    // A successful result with no document means the file is missing, which gives empty lists
    // rather than an error.
    if (!*doc)
        return MibInputs{};
    return mibInputsFromDocument(**doc);
}

std::string mibObjectName(const MibEntry& entry, int number, bool readList) {
    return tables::snmpMibObjectName(entry.Description, number, readList);
}

std::optional<std::string> checkMibNames(const MibInputs& inputs, const text::TextTable& texts) {
    // Pairs each description with its row so the checker can name the offending row. Only the
    // first problem's message text is passed back.
    const auto names = [](const std::vector<MibEntry>& list) {
        std::vector<tables::SnmpMibName> out;
        out.reserve(list.size());
        for (const MibEntry& e : list)
            out.push_back({e.Description, e.row});
        return out;
    };
    if (auto e =
            tables::checkSnmpMibNames(names(inputs.MIB_List_1), names(inputs.MIB_List_2), texts))
        return e->message;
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

    // The fixed tree places gateway, application and data each at 1 under its parent. Data holds
    // three fixed scalars at 1 to 3 and the two buffers at 4 and 5, and the traps sit at
    // application 2.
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
    // Each buffer gets its identifier under data, eight fixed blocks numbered 1 to 8, the "val"
    // node at 9, and then one object per entry numbered from 1. With two read entries, these
    // become { bufferinval 1 } and { bufferinval 2 }.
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

common::Status writeMibFile(const project::Project& project, const std::filesystem::path& target,
                            const text::TextTable& texts) {
    // Gathering, checking and writing run in that order, and each failure returns early, so an
    // invalid configuration never reaches the file.
    auto inputs = gatherMibInputs(project);
    if (!inputs)
        return inputs.error();
    if (auto problem = checkMibNames(*inputs, texts))
        return common::Error{std::move(*problem)};
    return common::writeFileAtomically(target, buildMibModule(*inputs));
}

}  // namespace quillon::generators
