#pragma once
// What the network commands share: their --timeout option and, in builds with Qt, the
// application object their sockets' event loop needs.
#include <memory>
#include <optional>
#include <string>

#include "cli/arguments.h"

#if QUILLON_CLI_QT
#include <QCoreApplication>
#endif

namespace quillon::cli {

// The value of the option `name` as whole milliseconds 1..max, `fallback` when it is not
// given; nothing when it is not such a number.
std::optional<int> millisecondsOption(const Args& args, const std::string& name, int fallback,
                                      int max);

#if QUILLON_CLI_QT
// An application object when none exists yet (kept alive by the caller while the sockets run).
std::unique_ptr<QCoreApplication> ensureCoreApplication();
#endif

}  // namespace quillon::cli
