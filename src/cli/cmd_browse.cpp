/*
 * Sends an EtherNet/IP ListIdentity request to a target address and waits for the replies. The
 * adapters that answered are printed as a JSON document or as one tab-separated line each. The
 * target defaults to the broadcast address and the wait is bounded by --timeout. Without Qt,
 * cmdBrowse answers that it is not available in this build.
 */
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "core/common/number_text.h"
#include "core/eip/list_identity.h"

#if QUILLON_CLI_QT
#include "cli/network_command.h"
#include "net/identity_browser.h"
#endif

namespace quillon::cli {

#if QUILLON_CLI_QT

int cmdBrowse(Context& ctx, const Args& args) {
    // Without --target the request goes to the broadcast address, with the port parseBrowseTarget
    // chooses.
    const std::string targetText =
        args.has("--target") ? args.value("--target") : std::string("255.255.255.255");
    const auto target = eip::parseBrowseTarget(targetText);
    if (!target)
        return usageError(ctx, args,
                          "--target must be a dotted IPv4 address with an optional port 1-65535");
    // The default and the upper bound come from the eip constants. An absent result means the
    // given value was refused and is reported as a usage error.
    const auto timeout = millisecondsOption(args, "--timeout", eip::kBrowseDefaultTimeoutMs,
                                            eip::kBrowseMaxTimeoutMs);
    if (!timeout)
        return usageError(ctx, args, "--timeout must be a number of milliseconds 1-10000");

    // The socket needs an event loop, and that an application object.
    const auto app = ensureCoreApplication();

    // Blocks until the timeout ends. When sending failed, outcome.error holds the reason shown
    // after the target's address and port.
    const net::BrowseOutcome outcome = net::browseAndWait(*target, *timeout);
    if (!outcome.sent)
        return fail(ctx, target->addressText() + ":" + std::to_string(target->port) +
                             ": cannot send the request: " + outcome.error.toStdString());
    const auto& adapters = outcome.results.adapters();
    const int rejected = outcome.results.rejected();

    if (args.has("--json")) {
        nlohmann::ordered_json doc;
        auto& list = doc["adapters"] = nlohmann::ordered_json::array();
        for (const eip::FoundAdapter& a : adapters) {
            const eip::AdapterIdentity& id = a.identity;
            list.push_back({{"ip", a.ip},
                            {"vendor_id", id.vendorId},
                            {"device_type", id.deviceType},
                            {"product_code", id.productCode},
                            {"revision", eip::adapterRevisionText(id)},
                            {"serial", eip::adapterSerialText(id)},
                            {"product_name", id.productName},
                            {"status", id.status},
                            {"state", id.state},
                            {"electronic_key", eip::adapterElectronicKey(id)}});
        }
        doc["rejected_replies"] = rejected;
        printJson(ctx, doc);
    } else {
        for (const eip::FoundAdapter& a : adapters) {
            const eip::AdapterIdentity& id = a.identity;
            // The text form uses adapterNameOnOneLine for the name, while the JSON form carries
            // productName as it is.
            ctx.out << a.ip << "\t" << id.vendorId << "\t" << id.deviceType << "\t"
                    << id.productCode << "\t" << eip::adapterRevisionText(id) << "\t"
                    << eip::adapterSerialText(id) << "\t" << eip::adapterNameOnOneLine(id) << "\t"
                    << eip::adapterElectronicKey(id) << "\n";
        }
    }
    // The count of rejected replies goes to the error stream in both forms, after the list, so the
    // JSON on standard output stays one document.
    if (rejected > 0)
        ctx.err << rejected << " replies rejected\n";
    return kExitOk;
}

#else

// Without Qt there is no browser, so the command only reports that it is missing from this build.
int cmdBrowse(Context& ctx, const Args& args) {
    return notInThisBuild(ctx, args);
}

#endif

}  // namespace quillon::cli
