/*
 * Reads and writes zip archives in memory with libzip, behind the ArchiveReader and ArchiveWriter
 * interfaces. openZipArchive keeps the archive bytes in a ZipReader, which lists every entry with
 * its kind, its size and any reason it cannot be read, and then reads single entries up to a
 * limit. newZipArchive gives a ZipWriter that collects folders and files with Unix modes and times
 * and turns them into the archive bytes on finish. Built without the library, the same three
 * functions report that archives are unavailable.
 */
#include "core/project/zip_archive.h"

#include <deque>
#include <utility>

#if QUILLON_HAVE_ZIP
#include <zip.h>
#endif

namespace quillon::project {

#if QUILLON_HAVE_ZIP

namespace {

// File types in the upper half of a Unix entry's external attributes.
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixFolder = 0040000;
constexpr std::uint32_t kUnixFile = 0100000;
constexpr std::uint32_t kUnixLink = 0120000;
// The folder bit of an entry made on DOS or Windows.
constexpr std::uint32_t kDosFolder = 0x10;

// Takes the message and then releases the error, so each zip_error_t must pass through here only
// once.
std::string errorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

std::string errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    return errorText(&error);
}

// The kind comes from the Unix type bits when the entry was made on Unix, from the DOS folder bit
// on DOS, and otherwise from a trailing "/" in the name. Example: a link stored with mode 0120777
// has 0120777 << 16 as attributes; shifting back and masking gives 0120000, a Link.
ArchiveEntry::Kind entryKind(zip_t* za, zip_uint64_t index, const std::string& name) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    const bool folderName = !name.empty() && name.back() == '/';
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0)
        return folderName ? ArchiveEntry::Kind::Folder : ArchiveEntry::Kind::File;
    if (system == ZIP_OPSYS_UNIX) {
        switch ((attributes >> 16) & kUnixTypeMask) {
            case 0:  // no type stated: the name tells
                break;
            case kUnixFolder:
                return ArchiveEntry::Kind::Folder;
            case kUnixFile:
                // A regular-file type whose name ends in "/" is still taken as a folder.
                return folderName ? ArchiveEntry::Kind::Folder : ArchiveEntry::Kind::File;
            case kUnixLink:
                return ArchiveEntry::Kind::Link;
            default:
                return ArchiveEntry::Kind::Other;
        }
    } else if (system == ZIP_OPSYS_DOS && (attributes & kDosFolder) != 0) {
        return ArchiveEntry::Kind::Folder;
    }
    return folderName ? ArchiveEntry::Kind::Folder : ArchiveEntry::Kind::File;
}

class ZipReader final : public ArchiveReader {
  public:
    // The bytes live in m_bytes for the reader's whole life, because the buffer source made from
    // them in open reads them in place.
    ZipReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    ~ZipReader() override {
        // The destructor body runs before m_bytes is destroyed, so the archive is discarded while
        // its data still exists.
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    common::Status open() {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &error);
        if (!source)
            return common::Error{errorText(&error)};
        // ZIP_CHECKCONS has libzip check the archive's consistency on open; on failure the source
        // is freed here.
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!m_zip) {
            zip_source_free(source);
            return common::Error{errorText(&error)};
        }
        zip_error_fini(&error);
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto index = static_cast<zip_uint64_t>(i);
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(m_zip, index, ZIP_FL_ENC_GUESS, &st) != 0)
                return common::Error{zip_strerror(m_zip)};
            ArchiveEntry e;
            // An entry with no valid name gets "" and one with no valid size gets 0, both left for
            // the entry checks to judge.
            e.name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
            e.kind = entryKind(m_zip, index, e.name);
            e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
            // Encrypted entries and unsupported compression methods are marked rather than refused
            // here, so the checks can report them before anything is unpacked.
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                e.unreadable = errorText(ZIP_ER_ENCRNOTSUPP);
            else if ((st.valid & ZIP_STAT_COMP_METHOD) &&
                     !zip_compression_method_supported(st.comp_method, 0))
                e.unreadable = errorText(ZIP_ER_COMPNOTSUPP);
            m_entries.push_back(std::move(e));
        }
        return std::nullopt;
    }

    const std::vector<ArchiveEntry>& entries() const override { return m_entries; }

    common::Result<std::string> read(std::size_t index, std::uint64_t limit) override {
        zip_file_t* file = zip_fopen_index(m_zip, index, 0);
        if (!file)
            return common::Error{zip_strerror(m_zip)};
        std::string content;
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                std::string why = zip_file_strerror(file);
                zip_fclose(file);
                return common::Error{std::move(why)};
            }
            if (n == 0)
                break;
            // The limit applies to the bytes actually read, not to the stated size, so an entry
            // cannot grow past it: with a limit of 100000, the first 65536-byte chunk passes and
            // the second (131072 in all) fails.
            if (content.size() + static_cast<std::uint64_t>(n) > limit) {
                zip_fclose(file);
                return common::Error{errorText(ZIP_ER_INCONS)};
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
        // zip_fclose can still report an error after all the data was read.
        const int closed = zip_fclose(file);
        if (closed != 0)
            return common::Error{errorText(closed)};
        return content;
    }

  private:
    std::string m_bytes;
    zip_t* m_zip = nullptr;
    std::vector<ArchiveEntry> m_entries;
};

class ZipWriter final : public ArchiveWriter {
  public:
    ZipWriter() {
        zip_error_t error;
        zip_error_init(&error);
        // An empty buffer source receives the written archive; zip_source_keep adds a reference,
        // so zip_close, which releases the source, leaves it alive for finish to read back.
        m_source = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (m_source) {
            zip_source_keep(m_source);
            m_zip = zip_open_from_source(m_source, ZIP_TRUNCATE, &error);
        }
        // A failure here is stored and returned by every later call.
        if (!m_zip)
            m_failure = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
    ~ZipWriter() override {
        // An archive that was never closed is discarded; the extra source reference is released in
        // either case.
        if (m_zip)
            zip_discard(m_zip);
        if (m_source)
            zip_source_free(m_source);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    common::Status addFolder(const std::string& name, std::time_t modified) override {
        if (!m_zip)
            return common::Error{m_failure};
        const zip_int64_t i = zip_dir_add(m_zip, name.c_str(), ZIP_FL_ENC_UTF_8);
        if (i < 0)
            return common::Error{zip_strerror(m_zip)};
        return describe(static_cast<zip_uint64_t>(i), kUnixFolder | 0755, modified);
    }

    common::Status addFile(const std::string& name, std::string bytes,
                           std::time_t modified) override {
        if (!m_zip)
            return common::Error{m_failure};
        // The data stays here until the archive is written.
        const std::string& kept = m_contents.emplace_back(std::move(bytes));
        // zip_source_buffer reads kept in place; m_contents is a deque so earlier strings keep
        // their addresses as more are added.
        zip_source_t* source = zip_source_buffer(m_zip, kept.data(), kept.size(), 0);
        if (!source)
            return common::Error{zip_strerror(m_zip)};
        const zip_int64_t i = zip_file_add(m_zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A source that zip_file_add did not take is still this code's to free.
            zip_source_free(source);
            return common::Error{zip_strerror(m_zip)};
        }
        return describe(static_cast<zip_uint64_t>(i), kUnixFile | 0644, modified);
    }

    common::Result<std::string> finish() override {
        if (!m_zip)
            return common::Error{m_failure};
        // On failure m_zip stays set and the destructor discards it; on success zip_close has
        // freed it, hence the reset.
        if (zip_close(m_zip) != 0)
            return common::Error{zip_strerror(m_zip)};
        m_zip = nullptr;
        zip_stat_t st;
        zip_stat_init(&st);
        // The source now holds the archive: its size comes from stat, then it is opened and read
        // whole.
        if (zip_source_stat(m_source, &st) != 0 || zip_source_open(m_source) != 0)
            return common::Error{zip_error_strerror(zip_source_error(m_source))};
        std::string bytes(static_cast<std::size_t>(st.size), '\0');
        const zip_int64_t n = zip_source_read(m_source, bytes.data(), bytes.size());
        zip_source_close(m_source);
        // A short read counts as a failure, so only a complete archive is returned.
        if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
            return common::Error{zip_error_strerror(zip_source_error(m_source))};
        return bytes;
    }

  private:
    // The Unix mode goes in the upper 16 bits of the external attributes, where entryKind looks
    // for it: kUnixFile | 0644 gives 0100644 << 16.
    common::Status describe(zip_uint64_t index, std::uint32_t mode, std::time_t modified) {
        if (zip_file_set_external_attributes(m_zip, index, 0, ZIP_OPSYS_UNIX, mode << 16) != 0 ||
            zip_file_set_mtime(m_zip, index, modified, 0) != 0)
            return common::Error{zip_strerror(m_zip)};
        return std::nullopt;
    }

    zip_source_t* m_source = nullptr;
    zip_t* m_zip = nullptr;
    std::string m_failure;
    std::deque<std::string> m_contents;
};

}  // namespace

bool zipArchivesAvailable() {
    return true;
}

common::Result<std::unique_ptr<ArchiveReader>> openZipArchive(std::string bytes) {
    auto reader = std::make_unique<ZipReader>(std::move(bytes));
    if (common::Status failed = reader->open())
        return *failed;
    return std::unique_ptr<ArchiveReader>(std::move(reader));
}

std::unique_ptr<ArchiveWriter> newZipArchive() {
    return std::make_unique<ZipWriter>();
}

#else  // built without the zip library

// Without the library no archive can be read or written; newZipArchive gives nullptr, which
// callers must check before use.
bool zipArchivesAvailable() {
    return false;
}

common::Result<std::unique_ptr<ArchiveReader>> openZipArchive(std::string) {
    return common::Error{"not available in this build"};
}

std::unique_ptr<ArchiveWriter> newZipArchive() {
    return nullptr;
}

#endif

}  // namespace quillon::project
