/*
 * Turns a DecodedImage into a JSON document, a plain-text listing, or a list of differences
 * between two images. dumpDocument builds one ordered JSON document that both imageDumpJson and
 * imageDifferences use, so the diff sees exactly the fields of the JSON dump. Problems and the raw
 * checksum values are not in it; only checksum_ok is. collectDifferences walks two such documents
 * recursively. It treats arrays of objects as record lists compared by index, and everything else
 * as a leaf.
 */
#include "core/image/bank_image_dump.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace quillon::image {

namespace {

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// A segment becomes its byte list text, or JSON null when the record pointed to no stored segment,
// so a diff shows null against the bytes.
nlohmann::ordered_json segmentJson(const std::optional<std::vector<std::uint8_t>>& s) {
    return s ? nlohmann::ordered_json(byteListText(*s)) : nlohmann::ordered_json(nullptr);
}

using json = nlohmann::ordered_json;

json dumpDocument(const DecodedImage& d) {
    // ordered_json keeps insertion order, so keys appear in the dump in the order written here.
    json block = {{"profinet_ip", dottedText(d.profinetIp)},
                  {"profinet_mask", dottedText(d.profinetMask)},
                  {"profinet_gateway", dottedText(d.profinetGateway)},
                  {"ports", json::array({d.ports[0], d.ports[1], d.ports[2]})},
                  {"total_input", d.totalInput},
                  {"total_output", d.totalOutput},
                  {"diagnostic_position", d.diagnosticPosition},
                  {"eip_ip", dottedText(d.eipIp)},
                  {"eip_mask", dottedText(d.eipMask)},
                  {"eip_gateway", dottedText(d.eipGateway)},
                  {"table_address", d.tableAddress},
                  {"name_of_station", d.nameOfStation}};
    json connections = json::array();
    for (const auto& c : d.connections)
        connections.push_back({{"ip", dottedText(c.ip)},
                               {"start_input", c.startInput},
                               {"num_input", c.numInput},
                               {"input_offset", c.inputOffset},
                               {"start_output", c.startOutput},
                               {"num_output", c.numOutput},
                               {"output_offset", c.outputOffset},
                               {"instance_to", c.instanceTO},
                               {"conn_point_to", c.connPointTO},
                               {"instance_ot", c.instanceOT},
                               {"conn_point_ot", c.connPointOT},
                               {"poll_time", c.pollTime},
                               {"flags", c.flags},
                               {"key_address", c.keyAddress},
                               {"data_address", c.dataAddress},
                               {"key", segmentJson(c.key)},
                               {"data", segmentJson(c.data)}});
    return {{"size", d.size},
            {"checksum_ok", d.checksumOk()},
            {"block", block},
            {"connections", connections}};
}

// A leaf value as diff shows it: a string as itself, anything else as JSON.
std::string leafText(const json& v) {
    // Strings lose their quotes, while numbers, null and arrays keep their JSON form, so ports
    // show as [1,2,3].
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Walks two dump documents side by side; `name` is the path of the values ("block.eip_ip").
void collectDifferences(const json& a, const json& b, const std::string& name,
                        std::vector<common::Difference>& out) {
    // Equal subtrees end the walk at once, so only changed branches produce entries.
    if (a == b)
        return;
    // The root has an empty name, so its members get plain paths such as size, and nested members
    // get paths such as block.eip_ip.
    const auto member = [&name](const std::string& part) {
        return name.empty() ? part : name + "." + part;
    };
    if (a.is_object() && b.is_object()) {
        // Only keys present in both objects are compared; both documents come from dumpDocument,
        // so they carry the same keys.
        for (const auto& [key, value] : a.items())
            if (b.contains(key))
                collectDifferences(value, b[key], member(key), out);
        return;
    }
    // Testing either side's first element keeps record mode when one list is empty: 2 connections
    // against 0 give two Entry differences, connections[0] and connections[1].
    const bool records =
        a.is_array() && b.is_array() &&
        ((!a.empty() && a.front().is_object()) || (!b.empty() && b.front().is_object()));
    if (records) {
        for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
            const std::string item = name + "[" + std::to_string(k) + "]";
            // Records present on both sides are compared field by field, giving paths such as
            // connections[1].num_input.
            if (k < a.size() && k < b.size()) {
                collectDifferences(a[k], b[k], item, out);
                continue;
            }
            // A record on one side only becomes an Entry holding its whole JSON on that side, with
            // the other side left empty.
            common::Difference d{common::Difference::Kind::Entry, {}, {}, 0, item, {}, {}};
            (k < a.size() ? d.a : d.b) = (k < a.size() ? a[k] : b[k]).dump();
            out.push_back(std::move(d));
        }
        return;
    }
    // Leaves, scalar arrays such as ports, and values of different kinds each become one Field
    // difference with both texts. Ports 1,2,3 against 1,2,4 give a single block.ports entry, not
    // one per element.
    out.push_back({common::Difference::Kind::Field, {}, {}, 0, name, leafText(a), leafText(b)});
}

}  // namespace

std::string imageDumpJson(const DecodedImage& d) {
    // Compact JSON on a single line, ended by a newline.
    return dumpDocument(d).dump() + "\n";
}

std::vector<common::Difference> imageDifferences(const DecodedImage& a, const DecodedImage& b) {
    std::vector<common::Difference> out;
    collectDifferences(dumpDocument(a), dumpDocument(b), "", out);
    return out;
}

// A readable summary: block fields first, then three lines per connection, with - for a record
// that has no stored segment.
std::string imageDumpText(const DecodedImage& d) {
    std::ostringstream out;
    out << "size: " << d.size << " bytes\n"
        << "checksum: " << hex(d.checksumStored)
        << (d.checksumOk() ? " (ok)" : " (wrong, computed " + hex(d.checksumComputed) + ")") << "\n"
        << "PROFINET: " << dottedText(d.profinetIp) << " mask " << dottedText(d.profinetMask)
        << " gateway " << dottedText(d.profinetGateway) << "\n"
        << "name of station: " << d.nameOfStation << "\n"
        << "ports: " << d.ports[0] << " " << d.ports[1] << " " << d.ports[2] << "\n"
        << "EtherNet/IP master: " << dottedText(d.eipIp) << " mask " << dottedText(d.eipMask)
        << " gateway " << dottedText(d.eipGateway) << "\n"
        << "total input: " << d.totalInput << ", total output: " << d.totalOutput
        << ", diagnostic position: " << d.diagnosticPosition << "\n"
        << "connection table: " << hex(d.tableAddress) << "\n";
    for (std::size_t k = 0; k < d.connections.size(); ++k) {
        const auto& c = d.connections[k];
        out << "connection " << k << ": " << dottedText(c.ip) << " input " << c.startInput << "+"
            << c.numInput << " at " << c.inputOffset << ", output " << c.startOutput << "+"
            << c.numOutput << " at " << c.outputOffset << ", T>O " << c.instanceTO << "/"
            << c.connPointTO << ", O>T " << c.instanceOT << "/" << c.connPointOT << ", poll "
            << c.pollTime << " ms, flags " << hex(c.flags) << "\n"
            << "  key " << hex(c.keyAddress) << ": "
            << (c.key ? byteListText(*c.key) : std::string("-")) << "\n"
            << "  data " << hex(c.dataAddress) << ": "
            << (c.data ? byteListText(*c.data) : std::string("-")) << "\n";
    }
    return out.str();
}

}  // namespace quillon::image
