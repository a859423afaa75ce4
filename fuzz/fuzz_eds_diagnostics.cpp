// The diagnosing pass over EDS files, from any bytes: no finding past the file's last line, at
// most the cap, and an error exactly when the reader refuses the file or a connection it lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_diagnostics.h"
#include "core/eip/eds_file.h"
#include "core/text/text_table.h"

namespace {

bool readerRefuses(const std::string& bytes) {
    using namespace quillon::eip;
    const EdsDocument doc = readEdsDocument(decodeEdsBytes(bytes));
    if (doc.connections.List_Conn.empty())
        return true;
    for (const TConnData& c : doc.connections.List_Conn) {
        if (c.TargetConfFormat.empty())
            continue;
        TTargetConfig tc;
        tc.Size = c.TargetConfSize;
        tc.Format = c.TargetConfFormat;
        if (DecodeTargetConf(tc, doc.text, '.') || checkConfigFits(tc, c.ConnIndex))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillon::eip;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const EdsDiagnosis d = diagnoseEdsBytes(bytes, quillon::text::englishTexts());
    const auto lines = static_cast<std::int64_t>(
        std::max<std::size_t>(1, splitTextLines(decodeEdsBytes(bytes)).size()));
    if (d.diagnostics.size() > kMaxEdsDiagnostics)
        __builtin_trap();
    for (const auto& x : d.diagnostics)
        if (!x.line || !x.column || *x.line < 1 || *x.line > lines || *x.column < 1)
            __builtin_trap();
    if (d.hasError() != readerRefuses(bytes))
        __builtin_trap();
    return 0;
}
