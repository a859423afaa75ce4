/*
 * Lists the device identity and the connections of an EDS file. readEdsConnectionsOrReport parses
 * the file and reports failures itself. The result is written either as a nested JSON document
 * through JsonStream or as tab-separated text. Both formats take the dimension headers from
 * connectionGridRow, so the two outputs agree on those columns.
 */
#include <ostream>

#include "cli/commands.h"
#include "cli/eds_input.h"
#include "cli/json_stream.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

namespace {

// Grid column headers of the connection selection
// (texts::Connection..texts::EdsConnectionDimHeaderTO).
constexpr int kFirstColumnText = texts::Connection;

}  // namespace

int cmdEds(Context& ctx, const Args& args) {
    auto read = readEdsConnectionsOrReport(ctx, args.value("FILE"));
    if (!read)
        return kExitFailed;
    // Only the connections are shown: the text goes before the output is written.
    const eip::EdsConnections eds = std::move(read->connections);
    // Releasing the rest of the read result here frees the file text before any output is
    // produced; only the moved connections remain.
    read.reset();
    const eip::EdsDeviceIdentity& d = eds.device;
    const std::string key = eip::electronicKeyText(d);

    // This uses --json directly rather than ctx.json, and the JSON is streamed to ctx.out instead
    // of going through printJson.
    if (args.has("--json")) {
        JsonStream json(ctx.out);
        json.beginObject();
        json.beginObject("device");
        json.value("vendor_id", d.VendCode);
        json.value("device_type", d.ProdType);
        json.value("product_code", d.ProdCode);
        json.value("major_revision", d.MajRev);
        json.value("minor_revision", d.MinRev);
        json.end();
        json.value("electronic_key", key);
        json.beginArray("connections");
        for (const auto& c : eds.List_Conn) {
            const auto row = eip::connectionGridRow(c);
            json.beginObject();
            json.value("index", c.ConnIndex);
            json.value("name", eip::edsFieldValue(c.ConnName));
            json.value("help", eip::edsFieldValue(c.HelpStr));
            json.value("instance_ot", c.InstanceOT);
            json.value("conn_point_ot", c.ConnPointOT);
            json.value("instance_to", c.InstanceTO);
            json.value("conn_point_to", c.ConnPointTO);
            // Columns 7 and 8 of the grid row are the O->T and T->O dimension headers, matching
            // the last two of the nine column titles below.
            json.value("dim_header_ot", row[7]);
            json.value("dim_header_to", row[8]);
            json.value("config_size", c.TargetConfSize);
            json.value("config_format", c.TargetConfFormat);
            json.end();
        }
        json.end();
        json.end();
        return kExitOk;
    }

    ctx.out << "VendCode\t" << d.VendCode << "\n"
            << "ProdType\t" << d.ProdType << "\n"
            << "ProdCode\t" << d.ProdCode << "\n"
            << "MajRev\t" << int{d.MajRev} << "\n"
            << "MinRev\t" << int{d.MinRev} << "\n"
            << "Electronic Key\t" << key << "\n";
    // Nine headers, from kFirstColumnText through kFirstColumnText + 8, one per column of
    // connectionGridRow.
    for (int col = 0; col < 9; ++col)
        ctx.out << (col ? "\t" : "") << ctx.texts.get(kFirstColumnText + col);
    ctx.out << "\n";
    for (const auto& c : eds.List_Conn) {
        const auto row = eip::connectionGridRow(c);
        for (std::size_t col = 0; col < row.size(); ++col)
            ctx.out << (col ? "\t" : "") << row[col];
        ctx.out << "\n";
    }
    return kExitOk;
}

}  // namespace quillon::cli
