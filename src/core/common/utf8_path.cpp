#include "core/common/utf8_path.h"

namespace quillon::common {

#ifdef _WIN32

std::filesystem::path pathFromUtf8(std::string_view text) {
    // char8_t text is converted from UTF-8 by the library itself; malformed bytes throw there,
    // so they become U+FFFD here first and the path names what the user typed as near as can be.
    std::u8string u8;
    u8.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        bool ok = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok) {
            for (std::size_t k = 0; k < len; ++k)
                u8.push_back(static_cast<char8_t>(text[i + k]));
            i += len;
        } else {
            u8 += u8"\uFFFD";
            ++i;
        }
    }
    try {
        return std::filesystem::path(u8);
    } catch (const std::exception&) {
        return std::filesystem::path(u8"\uFFFD");
    }
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

#else

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    return path.string();
}

#endif

}  // namespace quillon::common
