// Reads arbitrary bytes as a zip archive to import as a configuration: the checks of its
// directory, then, for an archive they accept, every entry unpacked within its stated size.
// Whatever is accepted stays inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/project/project_management.h"
#include "core/project/zip_archive.h"
#include "core/text/text_table.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const text::TextTable texts;
    auto reader = project::openZipArchive(std::string(reinterpret_cast<const char*>(data), size));
    if (!reader)
        return 0;
    const project::ArchiveLimits limits{64, 1 << 20, 4 << 20};
    const auto& entries = (*reader)->entries();
    if (project::checkArchiveEntries(texts, entries, limits))
        return 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const project::ArchiveEntry& e = entries[i];
        if (e.name.empty() || e.name.front() == '/' ||
            e.kind == project::ArchiveEntry::Kind::Link ||
            ("/" + e.name + "/").find("/../") != std::string::npos)
            std::abort();
        if (e.kind != project::ArchiveEntry::Kind::File)
            continue;
        auto content = (*reader)->read(i, e.size);
        if (content && content->size() > e.size)
            std::abort();
    }
    return 0;
}
