#pragma once
#include <ctime>

namespace quillon::cli {

// The local date and time now (the thread-safe form of localtime on each system).
inline std::tm localTimeNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

}  // namespace quillon::cli
