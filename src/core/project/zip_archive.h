#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/common/result.h"

namespace quillon::project {

// One entry of an archive as its directory states it, before anything is read.
struct ArchiveEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;  // as stored: '/' separated, a folder's with its trailing '/'
    Kind kind = Kind::File;
    std::uint64_t size = 0;  // uncompressed size, as stated
    // Why the entry cannot be unpacked (encrypted, or packed with a method this build lacks);
    // empty when it can.
    std::string unreadable;
};

// An archive opened for reading (the bytes are held by the reader).
class ArchiveReader {
  public:
    virtual ~ArchiveReader() = default;
    virtual const std::vector<ArchiveEntry>& entries() const = 0;
    // The content of entry `index`; refused (with the library's reason) when it cannot be
    // unpacked, fails its checksum or holds more than `limit` bytes.
    virtual common::Result<std::string> read(std::size_t index, std::uint64_t limit) = 0;
};

// An archive being made in memory.
class ArchiveWriter {
  public:
    virtual ~ArchiveWriter() = default;
    // `name` is '/' separated, without a trailing '/'.
    virtual common::Status addFolder(const std::string& name, std::time_t modified) = 0;
    virtual common::Status addFile(const std::string& name, std::string bytes,
                                   std::time_t modified) = 0;
    // The archive's bytes; the writer is spent afterwards.
    virtual common::Result<std::string> finish() = 0;
};

// Whether this build reads and writes zip archives (the zip library is optional).
bool zipArchivesAvailable();

// Opens zip bytes; the Error holds the library's reason. Without the zip library: an Error.
common::Result<std::unique_ptr<ArchiveReader>> openZipArchive(std::string bytes);

// A new, empty zip archive; null without the zip library.
std::unique_ptr<ArchiveWriter> newZipArchive();

}  // namespace quillon::project
