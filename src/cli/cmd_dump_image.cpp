#include <cstdio>
#include <ostream>
#include <span>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/common/xml_file.h"
#include "core/image/bank_image_decoder.h"

namespace quillon::cli {

namespace {

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

nlohmann::ordered_json segmentJson(const std::optional<std::vector<std::uint8_t>>& s) {
    return s ? nlohmann::ordered_json(image::byteListText(*s)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json toJson(const image::DecodedImage& d) {
    using json = nlohmann::ordered_json;
    json block = {{"profinet_ip", image::dottedText(d.profinetIp)},
                  {"profinet_mask", image::dottedText(d.profinetMask)},
                  {"profinet_gateway", image::dottedText(d.profinetGateway)},
                  {"ports", json::array({d.ports[0], d.ports[1], d.ports[2]})},
                  {"total_input", d.totalInput},
                  {"total_output", d.totalOutput},
                  {"diagnostic_position", d.diagnosticPosition},
                  {"eip_ip", image::dottedText(d.eipIp)},
                  {"eip_mask", image::dottedText(d.eipMask)},
                  {"eip_gateway", image::dottedText(d.eipGateway)},
                  {"table_address", d.tableAddress},
                  {"name_of_station", d.nameOfStation}};
    json connections = json::array();
    for (const auto& c : d.connections)
        connections.push_back({{"ip", image::dottedText(c.ip)},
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

void printText(std::ostream& out, const image::DecodedImage& d) {
    out << "size: " << d.size << " bytes\n"
        << "checksum: " << hex(d.checksumStored)
        << (d.checksumOk() ? " (ok)" : " (wrong, computed " + hex(d.checksumComputed) + ")") << "\n"
        << "PROFINET: " << image::dottedText(d.profinetIp) << " mask "
        << image::dottedText(d.profinetMask) << " gateway " << image::dottedText(d.profinetGateway)
        << "\n"
        << "name of station: " << d.nameOfStation << "\n"
        << "ports: " << d.ports[0] << " " << d.ports[1] << " " << d.ports[2] << "\n"
        << "EtherNet/IP master: " << image::dottedText(d.eipIp) << " mask "
        << image::dottedText(d.eipMask) << " gateway " << image::dottedText(d.eipGateway) << "\n"
        << "total input: " << d.totalInput << ", total output: " << d.totalOutput
        << ", diagnostic position: " << d.diagnosticPosition << "\n"
        << "connection table: " << hex(d.tableAddress) << "\n";
    for (std::size_t k = 0; k < d.connections.size(); ++k) {
        const auto& c = d.connections[k];
        out << "connection " << k << ": " << image::dottedText(c.ip) << " input " << c.startInput
            << "+" << c.numInput << " at " << c.inputOffset << ", output " << c.startOutput << "+"
            << c.numOutput << " at " << c.outputOffset << ", T>O " << c.instanceTO << "/"
            << c.connPointTO << ", O>T " << c.instanceOT << "/" << c.connPointOT << ", poll "
            << c.pollTime << " ms, flags " << hex(c.flags) << "\n"
            << "  key " << hex(c.keyAddress) << ": "
            << (c.key ? image::byteListText(*c.key) : std::string("-")) << "\n"
            << "  data " << hex(c.dataAddress) << ": "
            << (c.data ? image::byteListText(*c.data) : std::string("-")) << "\n";
    }
}

}  // namespace

int cmdDumpImage(Context& ctx, const Args& args) {
    const std::string& file = args.value("FILE");
    auto bytes = readWholeFile(file);
    if (!bytes)
        return fail(ctx, bytes.error().message);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto decoded = image::decodeBankImage(std::span(data, bytes->size()));
    if (!decoded)
        return fail(ctx, file + ": " + decoded.error().message);
    if (args.has("--json"))
        ctx.out << toJson(*decoded).dump() << "\n";
    else
        printText(ctx.out, *decoded);
    // A damaged image is shown, and the exit status says it must not be sent.
    if (!decoded->checksumOk())
        ctx.err << file << ": the checksum of the configuration block is wrong\n";
    for (const auto& p : decoded->problems)
        ctx.err << file << ": " << p << "\n";
    return decoded->checksumOk() && decoded->problems.empty() ? kExitOk : kExitFailed;
}

}  // namespace quillon::cli
