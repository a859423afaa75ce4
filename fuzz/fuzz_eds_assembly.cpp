// The configuration assembly decoder: "[Assembly]" and "[Params]" entries, enum entries, field
// splitting and the configuration byte string, from any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace quillon::eip;

    const auto lines = edsLinesFromBytes(bytes);
    // The file as the commands read it: one text, its connections ([ParamN] paths resolved).
    const EdsDocument doc = readEdsDocument(decodeEdsBytes(std::string(bytes)));
    // The keys a user could pick: the formats of the decoded connections and a few fixed ones.
    std::vector<std::string> keys = {"Assem1", "Assem100", "Assem150"};
    for (const auto& c : doc.connections.List_Conn)
        keys.push_back(c.TargetConfFormat);
    const char separator = size && (data[0] & 1) ? ',' : '.';
    for (const auto& key : keys) {
        TTargetConfig tc;
        tc.FileName = "fuzz.eds";
        tc.Size = "16";
        tc.Format = key;
        TTargetConfig fromText = tc;
        const quillon::common::Status a = DecodeTargetConf(tc, lines, separator);
        const quillon::common::Status b = DecodeTargetConf(fromText, doc.text, separator);
        // Lines and text are two forms of the same file.
        if (a.has_value() != b.has_value() || fromText != tc)
            __builtin_trap();
        (void)checkConfigFits(tc, 1);
        const std::string text = tc.GetConfigStrData();
        if (text.size() > static_cast<std::size_t>(kMaxConfigBytes) * 5)
            __builtin_trap();
        for (const auto& p : tc.ListParamObject) {
            (void)p.GetEnumString();
            (void)p.SetValueFromEnum("On");
        }
        if (CopyTargetConf(tc) != tc)
            __builtin_trap();
    }
    (void)splitEdsFields(bytes);
    (void)find_Param_Enum_Object("Param1", lines);
    return 0;
}
