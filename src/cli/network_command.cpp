/*
 * Reads a millisecond option and, with Qt, makes the application object when none exists yet.
 */
#include "cli/network_command.h"

#include "core/common/number_text.h"

namespace quillon::cli {

std::optional<int> millisecondsOption(const Args& args, const std::string& name, int fallback,
                                      int max) {
    if (!args.has(name))
        return fallback;
    const auto v = common::parseNumberText(args.value(name),
                                           common::NumberTextOptions{.leadingBlanks = false});
    // Text that is not a number, or a value outside 1..max, gives nullopt; leading blanks are
    // refused.
    if (!v || *v < 1 || *v > max)
        return std::nullopt;
    return static_cast<int>(*v);
}

#if QUILLON_CLI_QT
std::unique_ptr<QCoreApplication> ensureCoreApplication() {
    // Static, because QCoreApplication keeps references to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "quillon-cli";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}
#endif

}  // namespace quillon::cli
