#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/eds_input.h"
#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

namespace {

nlohmann::ordered_json toJson(const eip::TTargetConfig& tc) {
    nlohmann::ordered_json doc;
    doc["FileName"] = tc.FileName;
    doc["Size"] = tc.Size;
    doc["Format"] = tc.Format;
    doc["AO_Name"] = tc.AO_Name;
    doc["AO_SizeBit"] = tc.AO_SizeBit;
    auto& params = doc["params"] = nlohmann::ordered_json::array();
    for (const auto& p : tc.ListParamObject) {
        nlohmann::ordered_json enums = nlohmann::ordered_json::array();
        for (const auto& e : p.ListEnum)
            enums.push_back({{"Value", e.Value}, {"Description", e.Description}});
        params.push_back({{"BitSize", p.BitSize},
                          {"ParamName", p.ParamName},
                          {"Empty", p.Empty},
                          {"Name", p.Name},
                          {"DataSizeByte", p.DataSizeByte},
                          {"DataType", p.DataType},
                          {"Min", p.Min},
                          {"Max", p.Max},
                          {"Default", p.Default},
                          {"Value", p.Value},
                          {"MinReal", p.MinReal},
                          {"MaxReal", p.MaxReal},
                          {"DefaultReal", p.DefaultReal},
                          {"ValueReal", p.ValueReal},
                          {"Enum", p.Enum},
                          {"ListEnum", std::move(enums)}});
    }
    doc["data_segment"] = tc.GetConfigStrData();
    return doc;
}

std::string realText(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return s.str();
}

void printText(std::ostream& out, const eip::TTargetConfig& tc) {
    out << "Assembly\t" << tc.Format << "\t" << tc.AO_Name << "\t" << tc.AO_SizeBit << "\n";
    for (std::size_t i = 0; i < tc.ListParamObject.size(); ++i) {
        const auto& p = tc.ListParamObject[i];
        out << (i + 1) << "\t";
        if (p.Empty) {
            out << "(padding)\t\t" << p.DataSizeByte << "\n";
            continue;
        }
        out << p.ParamName << "\t" << p.Name << "\t" << p.DataSizeByte << "\t" << p.DataType;
        if (p.isReal())
            out << "\t" << realText(p.ValueReal) << "\t" << realText(p.MinReal) << "\t"
                << realText(p.MaxReal);
        else
            out << "\t" << p.Value << "\t" << p.Min << "\t" << p.Max;
        if (p.Enum)
            out << "\t" << p.GetEnumString();
        out << "\n";
    }
    out << "Data Segment\t" << tc.GetConfigStrData() << "\n";
}

}  // namespace

int cmdEdsConfig(Context& ctx, const Args& args) {
    const std::string& file = args.value("FILE");
    const auto n = parseNumberText(args.value("--connection"), {.leadingBlanks = false});
    if (!n)
        return usageError(ctx, args, "--connection must be a number");

    auto chosen = readEdsConnectionOrReport(ctx, file, *n);
    if (!chosen)
        return kExitFailed;
    const eip::TConnData c = chosen->connection;

    eip::TTargetConfig tc;
    std::error_code ec;
    const auto full = std::filesystem::absolute(pathFromUtf8(file), ec);
    tc.FileName = ec ? file : pathToUtf8(full.lexically_normal());
    tc.Size = c.TargetConfSize;
    tc.Format = c.TargetConfFormat;
    if (!tc.Format.empty()) {
        Status s = eip::DecodeTargetConf(tc, chosen->eds.text, '.');
        if (!s)
            s = eip::checkConfigFits(tc, c.ConnIndex);
        if (s)
            return fail(ctx, s->message, {file});
    }
    // The configuration holds what it needs of the file.
    chosen.reset();
    // A connection without a configuration format has no configuration data at all.
    const bool none = tc.Format.empty();
    if (args.has("--json")) {
        auto doc = toJson(tc);
        if (none)
            doc["data_segment"] = "";
        ctx.out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else if (none) {
        ctx.out << "Assembly\t\n"
                << "Data Segment\t\n";
    } else {
        printText(ctx.out, tc);
    }
    return kExitOk;
}

}  // namespace quillon::cli
