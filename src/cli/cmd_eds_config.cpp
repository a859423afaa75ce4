/*
 * Shows the target configuration of one connection of an EDS file, chosen with --connection. The
 * connection's configuration size and format are copied into a TTargetConfig. When there is a
 * format, the configuration is decoded from the file text and checked to fit the connection. The
 * file text is then released, and the configuration is printed as JSON or as tab-separated text.
 * An empty format gives an empty assembly and data segment.
 */
#include <filesystem>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/eds_input.h"
#include "cli/json_stream.h"
#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

namespace {

// The configuration as JSON, written member by member (`none`: the connection has no
// configuration format, hence no data segment).
void writeJson(std::ostream& out, const eip::TTargetConfig& tc, bool none) {
    // Members are written in a fixed order, so the JSON keeps this order; the data segment is left
    // empty when none is set.
    JsonStream json(out);
    json.beginObject();
    json.value("file", tc.FileName);
    json.value("config_size", tc.Size);
    json.value("config_format", tc.Format);
    json.value("assembly_name", tc.AO_Name);
    json.value("assembly_size", tc.AO_SizeBit);
    json.beginArray("params");
    for (const auto& p : tc.ListParamObject) {
        json.beginObject();
        json.value("bit_size", p.BitSize);
        json.value("param", p.ParamName);
        json.value("padding", p.Empty);
        json.value("name", p.Name);
        json.value("data_size", p.DataSizeByte);
        json.value("data_type", p.DataType);
        json.value("min", p.Min);
        json.value("max", p.Max);
        json.value("default", p.Default);
        json.value("value", p.Value);
        json.value("min_real", p.MinReal);
        json.value("max_real", p.MaxReal);
        json.value("default_real", p.DefaultReal);
        json.value("value_real", p.ValueReal);
        json.value("enum", p.Enum);
        json.beginArray("enum_values");
        for (const auto& e : p.ListEnum) {
            json.beginObject();
            json.value("value", e.Value);
            json.value("description", e.Description);
            json.end();
        }
        json.end();
        json.end();
    }
    json.end();
    json.value("data_segment", none ? std::string() : tc.GetConfigStrData());
    json.end();
}

// The classic locale keeps '.' as the decimal point, and 17 significant digits are enough to write
// any double back to the same value.
std::string realText(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return s.str();
}

// Rows are numbered from 1; a padding row shows only its size in bytes, and real parameters show
// their real value, minimum and maximum in place of the integer ones.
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
    const bool asJson = args.has("--json");
    // Leading blanks are not accepted, so " 2" is refused as not a number.
    const auto n = common::parseNumberText(args.value("--connection"), {.leadingBlanks = false});
    if (!n)
        return usageError(ctx, args, "--connection must be a number");

    auto chosen = readEdsConnectionOrReport(ctx, file, *n);
    if (!chosen)
        return kExitFailed;
    const eip::TConnData c = chosen->connection;

    eip::TTargetConfig tc;
    std::error_code ec;
    const auto full = std::filesystem::absolute(common::pathFromUtf8(file), ec);
    // If the absolute path cannot be formed, the file word is kept as given.
    tc.FileName = ec ? file : common::pathToUtf8(full.lexically_normal());
    tc.Size = c.TargetConfSize;
    tc.Format = c.TargetConfFormat;
    if (!tc.Format.empty()) {
        // The fit check runs only when decoding succeeded; a non-empty Status from either step
        // ends the command.
        common::Status s = eip::DecodeTargetConf(tc, chosen->eds.text, '.');
        if (!s)
            s = eip::checkConfigFits(tc, c.ConnIndex);
        if (s)
            return fail(ctx, s->message, {file});
    }
    // The configuration holds what it needs of the file.
    chosen.reset();
    // A connection without a configuration format has no configuration data at all.
    const bool none = tc.Format.empty();
    // In JSON a connection without a format still gets the full object, with empty values; in text
    // it gets only the two empty lines.
    if (asJson) {
        writeJson(ctx.out, tc, none);
    } else if (none) {
        ctx.out << "Assembly\t\n"
                << "Data Segment\t\n";
    } else {
        printText(ctx.out, tc);
    }
    return kExitOk;
}

}  // namespace quillon::cli
