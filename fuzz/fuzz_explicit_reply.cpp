// Replies on an explicit-messaging connection come from whatever answers at the row's address:
// any frame must decode or be rejected, never read outside its bytes, and the step machine of
// a row check must end whatever it is fed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/eip/explicit_messages.h"
#include "core/image/online_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillon;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)eip::encapsulationFrameSize(bytes);
    (void)eip::decodeRegisterSessionReply(bytes);
    const eip::CipRequest request{eip::kServiceGetAttributeSingle, eip::kAssemblyClass, 100, 4};
    if (const auto reply = eip::decodeSendRRDataReply(bytes, 1, request)) {
        (void)eip::cipStatusText(reply->generalStatus, reply->extendedStatus);
        (void)eip::decodeIdentityAll(reply->data);
        eip::AdapterIdentity id;
        for (std::uint8_t a = 1; a <= 7; ++a)
            (void)eip::decodeIdentityAttribute(a, reply->data, id);
    }

    // The same bytes cut into frames and fed to a row check.
    image::CompiledRow row;
    row.ip = {127, 0, 0, 1};
    row.numInput = 8;
    row.numOutput = 4;
    row.keyEnabled = true;
    row.key = std::vector<std::uint8_t>{1, 0, 12, 0, 100, 0, 0x82, 3};
    row.dataSegment = std::vector<std::uint8_t>{1, 2};
    image::RowCheck check(row);
    (void)check.start();
    std::size_t at = 0;
    int steps = 0;
    while (!check.done() && at < size) {
        const auto frame = eip::encapsulationFrameSize(bytes.subspan(at));
        const std::size_t n = frame ? std::min(*frame, size - at) : size - at;
        (void)check.reply(bytes.subspan(at, n));
        at += n;
        if (++steps > 64)
            __builtin_trap();
    }
    check.fail("end");
    if (!check.done())
        __builtin_trap();
    return 0;
}
