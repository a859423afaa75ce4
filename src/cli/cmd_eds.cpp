#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "cli/eds_input.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

namespace {

// Grid column headers of the connection selection (texts 2306..2314).
constexpr int kFirstColumnText = 2306;

}  // namespace

int cmdEds(Context& ctx, const Args& args) {
    auto read = readEdsConnectionsOrReport(ctx, args.value("FILE"));
    if (!read)
        return kExitFailed;
    // Only the connections are shown: the text goes before the output is written.
    const eip::EdsConnections eds = std::move(read->connections);
    read.reset();
    const eip::EdsDeviceIdentity& d = eds.device;
    const std::string key = eip::electronicKeyText(d);

    if (args.has("--json")) {
        nlohmann::ordered_json doc;
        doc["device"] = {{"VendCode", d.VendCode},
                         {"ProdType", d.ProdType},
                         {"ProdCode", d.ProdCode},
                         {"MajRev", d.MajRev},
                         {"MinRev", d.MinRev}};
        doc["electronic_key"] = key;
        auto& list = doc["connections"] = nlohmann::ordered_json::array();
        for (const auto& c : eds.List_Conn) {
            const auto row = eip::connectionGridRow(c);
            list.push_back({{"index", c.ConnIndex},
                            {"name", c.ConnName},
                            {"help", c.HelpStr},
                            {"instance_ot", c.InstanceOT},
                            {"conn_point_ot", c.ConnPointOT},
                            {"instance_to", c.InstanceTO},
                            {"conn_point_to", c.ConnPointTO},
                            {"dim_header_ot", row[7]},
                            {"dim_header_to", row[8]},
                            {"config_size", c.TargetConfSize},
                            {"config_format", c.TargetConfFormat}});
        }
        ctx.out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return kExitOk;
    }

    ctx.out << "VendCode\t" << d.VendCode << "\n"
            << "ProdType\t" << d.ProdType << "\n"
            << "ProdCode\t" << d.ProdCode << "\n"
            << "MajRev\t" << int{d.MajRev} << "\n"
            << "MinRev\t" << int{d.MinRev} << "\n"
            << "Electronic Key\t" << key << "\n";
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
