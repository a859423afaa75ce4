#include "core/update/echo_test.h"

namespace quillon::update {

PingOutcome Send_Ping(EchoClient& client, EchoClock& clock, std::string_view host) {
    PingOutcome out;
    const std::int64_t t0 = clock.nowMs();
    int good = 0;
    while (true) {
        ++out.attempts;
        const std::optional<int> received = client.echo(host, kEchoData, kEchoTimeoutMs);
        if (!received)
            return out;  // found stays false, ping_res as it was
        out.ping_res = *received > 0 ? PingResult::Data : PingResult::NoData;
        // The reply (or its time-out) has been reported; let the window breathe before the
        // next attempt.
        clock.idle(10);
        if (out.ping_res == PingResult::Data && ++good == 2)
            break;
        if (clock.nowMs() - t0 > kEchoBoundMs)
            break;
    }
    out.found = out.ping_res == PingResult::Data;
    return out;
}

}  // namespace quillon::update
