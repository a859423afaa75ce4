// Replies to a ListIdentity request come from anyone on the network: any datagram must decode
// or be rejected, never read outside its bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/eip/list_identity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> datagram(data, size);
    if (const auto id = quillon::eip::decodeListIdentityReply(datagram)) {
        (void)quillon::eip::adapterNameOnOneLine(*id);
        (void)quillon::eip::adapterElectronicKey(*id);
    }
    quillon::eip::BrowseResults results;
    (void)results.addDatagram("127.0.0.1", datagram);
    (void)results.addDatagram("127.0.0.1", datagram);
    // The same datagram twice: one adapter (the repeat collapses) or two rejections.
    const bool found = results.adapters().size() == 1 && results.rejected() == 0;
    const bool refused = results.adapters().empty() && results.rejected() == 2;
    if (!found && !refused)
        __builtin_trap();
    return 0;
}
