/*
 * Turns version texts into numbers and decides whether the version service's answer names a newer
 * version than this build.
 */
#include "core/project/version_check.h"

#include <string>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"

namespace quillon::project {

int Conv_Version(std::string_view text) {
    const std::size_t blank = text.find(' ');
    const std::string_view v =
        common::trimmed(blank == std::string_view::npos ? text : text.substr(blank + 1));
    if (v.size() < 5)
        return -1;
    int number = 0;
    // Position 1, the separator, is skipped and the other four digits build the number: "VER.
    // 2.105" gives 2105, while "2.1" is too short and gives -1.
    for (const std::size_t pos : {0u, 2u, 3u, 4u}) {
        const char c = v[pos];
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool versionAnswerIsNewer(std::string_view answer, std::string_view ownVersion) {
    const std::string_view received = common::trimmed(answer);
    const std::string normalised = common::asciiUpper(received);
    // Upper case is used only to match the no-version answer, so "ver. 0.000" counts too; the
    // number itself is read from the trimmed text.
    if (normalised.empty() || normalised == kNoVersionAnswer)
        return false;
    const int local = Conv_Version(ownVersion);
    const int remote = Conv_Version(received);
    return local != -1 && remote != -1 && local < remote;
}

}  // namespace quillon::project
