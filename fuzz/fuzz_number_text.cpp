// Feeds arbitrary text to the number parser (every option combination) and the address
// routines built on it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/common/decimal.h"
#include "core/common/ip_address.h"
#include "core/common/knx_address.h"
#include "core/common/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillon;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Counts 0 to 7 so each of the eight combinations of the three flags is tried, e.g. bits 5
    // (binary 101) sets leadingBlanks and wide but not extraHexPrefixes.
    for (int bits = 0; bits < 8; ++bits) {
        const common::NumberTextOptions o{.leadingBlanks = (bits & 1) != 0,
                                          .extraHexPrefixes = (bits & 2) != 0,
                                          .wide = (bits & 4) != 0};
        const auto v = common::parseNumberText(text, o);
        // Without the wide option any accepted value must fit in 32 bits; wide results are not
        // bounded here.
        if (v && !o.wide && (*v < INT32_MIN || *v > INT32_MAX))
            __builtin_trap();
    }
    (void)common::numberOr(text, -1);
    (void)common::Split_IP_Address(text);
    std::array<std::uint8_t, 4> bytes{};
    (void)common::Parse_IP_Address(text, bytes);
    // f from 0 to 3 covers all four pairs of the two flags.
    for (int f = 0; f < 4; ++f)
        (void)common::Check_KNX_Address(text, (f & 1) != 0, (f & 2) != 0);
    // Setting the decimal separator must never change the text's length.
    if (common::Set_Decimal_Separator(text, ',').size() != size)
        __builtin_trap();
    return 0;
}
