#pragma once
// EDS files written by device makers lie outside the repository, in ../shared/eds beside it; a
// bare clone has none. Tests that read them begin with QUILLON_NEEDS_SHARED_EDS() and skip,
// naming the folder, when it is absent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quillon::testing {

// The folder; QUILLON_SHARED_EDS_DIR in the environment replaces it (to run the tests as a
// bare clone would).
inline std::string sharedEdsDir() {
    const char* dir = std::getenv("QUILLON_SHARED_EDS_DIR");
    return dir && *dir ? std::string(dir) : std::string(QUILLON_SHARED_EDS);
}

inline std::string sharedEdsFile(const std::string& name) {
    return sharedEdsDir() + "/" + name;
}

}  // namespace quillon::testing

#define QUILLON_NEEDS_SHARED_EDS()                                                     \
    do {                                                                               \
        if (!std::filesystem::is_directory(::quillon::testing::sharedEdsDir()))        \
            GTEST_SKIP() << "needs the folder " << ::quillon::testing::sharedEdsDir()  \
                         << " (../shared/eds beside the repository), which is absent"; \
    } while (false)
