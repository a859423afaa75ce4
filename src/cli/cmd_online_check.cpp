/*
 * With Qt, contacts the rows that compiledRows yields from the stored EtherNet/IP scan list and
 * reports each row's reachability, identity, key verdict and sizes, either as JSON or as
 * tab-separated lines with a summary. Without Qt, the command reports that it is not in this
 * build. net::checkAndWait returns all results before anything is printed. The exit status is 1
 * when any row has problems, and 2 when the configuration or scan list cannot be read.
 */
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"
#include "core/image/online_check.h"

#if QUILLON_CLI_QT
#include "cli/network_command.h"
#include "net/online_checker.h"
#endif

namespace quillon::cli {

#if QUILLON_CLI_QT

namespace {

// The expected count is always present; the device's count is null when the device reported none.
nlohmann::ordered_json sizeJson(const image::SizeCheck& s) {
    nlohmann::ordered_json j;
    j["expected"] = s.expected;
    j["device"] = s.device ? nlohmann::ordered_json(*s.device) : nlohmann::ordered_json(nullptr);
    return j;
}

nlohmann::ordered_json rowJson(const image::RowCheckResult& r) {
    nlohmann::ordered_json j;
    j["row"] = r.row.rowNumber;
    j["ip"] = r.ip;
    j["reachable"] = r.reachable;
    if (r.identity) {
        const eip::AdapterIdentity& id = *r.identity;
        j["identity"] = {{"vendor_id", id.vendorId},
                         {"device_type", id.deviceType},
                         {"product_code", id.productCode},
                         {"revision", eip::adapterRevisionText(id)},
                         {"serial", eip::adapterSerialText(id)},
                         {"product_name", id.productName}};
    } else {
        j["identity"] = nullptr;
    }
    // Unknown becomes JSON null rather than a string, so a reader can tell "no verdict" apart from
    // the three verdicts.
    switch (r.key) {
        case image::KeyVerdict::Unknown:
            j["key"] = nullptr;
            break;
        case image::KeyVerdict::NotEnabled:
            j["key"] = "not_enabled";
            break;
        case image::KeyVerdict::Match:
            j["key"] = "match";
            break;
        case image::KeyVerdict::Mismatch:
            j["key"] = "mismatch";
            break;
    }
    j["input"] = sizeJson(r.input);
    j["output"] = sizeJson(r.output);
    // input and output are always objects, but config is null when the result carries no config
    // check.
    j["config"] = r.config ? sizeJson(*r.config) : nlohmann::ordered_json(nullptr);
    j["problems"] = r.problems;
    j["warnings"] = r.warnings;
    return j;
}

}  // namespace

int cmdOnlineCheck(Context& ctx, const Args& args) {
    const auto timeout = millisecondsOption(args, "--timeout", image::kOnlineCheckDefaultTimeoutMs,
                                            image::kOnlineCheckMaxTimeoutMs);
    if (!timeout)
        return usageError(ctx, args, "--timeout must be a number of milliseconds 1-10000");
    // A given --port must parse without leading blanks and lie in 1-65535, which also keeps the
    // quint16 cast below lossless.
    int port = eip::kEipTcpPort;
    if (args.has("--port")) {
        const auto v = common::parseNumberText(args.value("--port"),
                                               common::NumberTextOptions{.leadingBlanks = false});
        if (!v || *v < 1 || *v > 65535)
            return usageError(ctx, args, "--port must be a number 1-65535");
        port = static_cast<int>(*v);
    }
    // This returns 2, not 1, because for this command 1 means rows were found with problems.
    if (!useProject(ctx, args))
        return kExitUnreadable;
    const auto stored = eip::storedScanList(common::XmlFile::read(
        ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules), ctx.texts));
    if (!stored)
        return reportError(ctx, stored.error().message, kExitUnreadable);
    std::vector<image::CompiledRow> rows;
    // A readable file that holds no scan list leaves rows empty.
    if (*stored)
        rows = image::compiledRows(**stored);

    // The sockets need an event loop, and that an application object.
    const auto app = ensureCoreApplication();

    // With no rows, nothing is contacted: the summary reads "0 enabled rows checked, 0 ok, 0 with
    // problems", and the exit status is 0.
    const std::vector<image::RowCheckResult> results =
        rows.empty() ? std::vector<image::RowCheckResult>{}
                     : net::checkAndWait(std::move(rows), static_cast<quint16>(port), *timeout);
    // Only a non-empty problems list counts; warnings alone do not. For example, 5 results with 2
    // problem rows print "3 ok" and exit with 1.
    int withProblems = 0;
    for (const auto& r : results)
        if (!r.problems.empty())
            ++withProblems;

    if (args.has("--json")) {
        nlohmann::ordered_json doc;
        auto& list = doc["rows"] = nlohmann::ordered_json::array();
        for (const auto& r : results)
            list.push_back(rowJson(r));
        printJson(ctx, doc);
    } else {
        for (const auto& r : results)
            ctx.out << r.row.rowNumber << "\t" << r.ip << "\t" << image::rowCheckSummary(r) << "\n";
        ctx.out << results.size() << " enabled rows checked, "
                << results.size() - static_cast<std::size_t>(withProblems) << " ok, "
                << withProblems << " with problems\n";
    }
    return withProblems > 0 ? kExitFailed : kExitOk;
}

#else

int cmdOnlineCheck(Context& ctx, const Args& args) {
    return notInThisBuild(ctx, args);
}

#endif

}  // namespace quillon::cli
