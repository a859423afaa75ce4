// The Windows echo client, run where the Windows build's tests run (also under Wine); only
// 127.0.0.1 is asked.
#ifdef _WIN32
#include "core/update/icmp_echo_windows.h"

#include <gtest/gtest.h>

namespace quillon::update {
namespace {

TEST(IcmpEchoWindows, LoopbackAnswersWithTheDataSent) {
    const auto r = icmpEchoWindows({127, 0, 0, 1}, "QUILLON-ECHO", 2000);
    if (!r)
        GTEST_SKIP() << "this system lets no ICMP echo be sent";
    EXPECT_EQ(*r, 12);
}

}  // namespace
}  // namespace quillon::update
#endif
