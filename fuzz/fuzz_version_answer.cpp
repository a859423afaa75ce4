// The version service's answer is outside input: any bytes must give a plain yes or no.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/project/version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const int v = quillon::project::Conv_Version(answer);
    if (v < -1 || v > 9999)
        __builtin_trap();
    (void)quillon::project::versionAnswerIsNewer(answer);
    return 0;
}
