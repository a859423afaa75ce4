#pragma once
// Makes zip archives byte by byte (entries stored, not compressed), so tests can write the
// archives a careful writer never would: names leaving the folder, absolute names, links.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon::testing {

inline constexpr std::uint32_t kZipFileMode = 0100644;
inline constexpr std::uint32_t kZipFolderMode = 0040755;
inline constexpr std::uint32_t kZipLinkMode = 0120777;

struct ZipItem {
    std::string name;  // as stored; a folder's ends with '/'
    std::string content;
    std::uint32_t unixMode = kZipFileMode;
};

inline std::uint32_t zipCrc32(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : data)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline std::string makeZip(const std::vector<ZipItem>& items) {
    std::string out, directory;
    const auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    for (const ZipItem& item : items) {
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = zipCrc32(item.content);
        const auto size = static_cast<std::uint32_t>(item.content.size());
        const auto nameSize = static_cast<std::uint32_t>(item.name.size());
        // The fields the local header and the central directory record share: version 2.0
        // needed, UTF-8 names, stored, 1980-01-01, checksum, sizes, name length, no extra field.
        const auto shared = [&](std::string& s) {
            put(s, 20, 2);
            put(s, 0x0800, 2);
            put(s, 0, 2);
            put(s, 0, 2);
            put(s, 0x21, 2);
            put(s, crc, 4);
            put(s, size, 4);
            put(s, size, 4);
            put(s, nameSize, 2);
            put(s, 0, 2);
        };
        put(out, 0x04034b50, 4);
        shared(out);
        out += item.name;
        out += item.content;
        // Its central directory record, made on Unix with the mode in the external attributes.
        put(directory, 0x02014b50, 4);
        put(directory, (3u << 8) | 20u, 2);
        shared(directory);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, item.unixMode << 16, 4);
        put(directory, offset, 4);
        directory += item.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, static_cast<std::uint32_t>(items.size()), 2);
    put(out, static_cast<std::uint32_t>(items.size()), 2);
    put(out, static_cast<std::uint32_t>(directory.size()), 4);
    put(out, directoryOffset, 4);
    put(out, 0, 2);
    return out;
}

}  // namespace quillon::testing
