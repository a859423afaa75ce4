/*
 * Manages configuration folders under Dir_Projects: copying, renaming, deleting, importing from a
 * folder or ZIP archive, and exporting to a ZIP archive. Creation always follows one path. First
 * the name is checked to be free and the source is listed (or its archive entries are vetted by
 * checkArchiveEntries). The content is then built in a fresh hidden temporary folder beside the
 * configurations, and moveIntoPlace renames it with a no-replace rename, removing it on any
 * failure. Deletion renames the folder onto a temporary name before removing it. Errors are worded
 * from the TextTable passed to each call.
 */
#include "core/project/project_management.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/common/ascii_text.h"
#include "core/common/utf8_path.h"
#include "core/common/xml_file.h"
#include "core/project/projects.h"
#include "core/project/settings.h"

namespace quillon::project {

namespace fs = std::filesystem;

namespace {

std::string textOf(const text::TextTable& texts, int index,
                   std::initializer_list<std::string> args) {
    return text::fillTextArgs(texts.get(index), args);
}

// The common write failure: the path as UTF-8 and the system message of ec fill the text's two
// arguments.
common::Error notWritten(const text::TextTable& texts, const fs::path& path,
                         const std::error_code& ec) {
    return common::Error{
        textOf(texts, texts::ErrorCouldNotBeWritten, {common::pathToUtf8(path), ec.message()})};
}

// The folder of the existing configuration `name`: a real folder (not a link) in Dir_Projects.
common::Result<fs::path> existingProject(const fs::path& dirProjects, const text::TextTable& texts,
                                         const std::string& name) {
    std::error_code ec;
    const fs::path dir = dirProjects / common::pathFromUtf8(name);
    // symlink_status is used, so a link bearing a configuration's name is refused even when it
    // points to a folder. The name test runs first, so dir is only examined for a plain name.
    if (!common::isPlainEntryName(name) || !fs::is_directory(fs::symlink_status(dir, ec)))
        return common::Error{textOf(texts, texts::ErrorIsNotConfigurationFolder, {name})};
    return dir;
}

// The folder a new configuration `name` gets, when the name may be used and is free.
common::Result<fs::path> freeProjectFolder(const fs::path& dirProjects,
                                           const text::TextTable& texts, const std::string& name) {
    // Name rules come before the existence test, so a bad name is reported as such even when
    // something of that name exists.
    if (std::string why = configurationNameProblem(texts, name); !why.empty())
        return common::Error{std::move(why)};
    const fs::path dir = dirProjects / common::pathFromUtf8(name);
    std::error_code ec;
    // Anything of this name counts as taken, a dangling link included, because symlink_status does
    // not follow it.
    if (fs::exists(fs::symlink_status(dir, ec)))
        return common::Error{texts.get(texts::ErrorNameProjectIsNot)};
    return dir;
}

// Renames `from` to `to` without ever replacing what `to` names (std::errc::file_exists then).
std::error_code renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), 0))
        return {};
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return {static_cast<int>(code), std::system_category()};
#else
#ifdef RENAME_NOREPLACE
    // renameat2 with RENAME_NOREPLACE tests and renames in one step. EINVAL or ENOSYS mean it is
    // not supported here, and only then does the code fall through to the look-first path.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return {errno, std::generic_category()};
#endif
    // A file system without a no-replace rename: look first.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)))
        return std::make_error_code(std::errc::file_exists);
    fs::rename(from, to, ec);
    return ec;
#endif
}

// A new empty folder beside the configurations for `name` to be made in; its name is none a
// configuration would take by chance.
common::Result<fs::path> temporaryFolder(const fs::path& dirProjects, const text::TextTable& texts,
                                         const std::string& name) {
    auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt advances the clock-based seed with a linear congruential step, so retries
        // try different names of the form ".~<name>.<number>".
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const fs::path dir = dirProjects / common::pathFromUtf8(".~" + name + "." +
                                                                std::to_string(seed % 1000000007));
        // create_directory gives false without an error when the name exists; that collision is
        // retried, while any real error ends the search at once.
        if (fs::create_directory(dir, ec))
            return dir;
        if (ec)
            return notWritten(texts, dir, ec);
    }
    return notWritten(texts, dirProjects, std::make_error_code(std::errc::file_exists));
}

// Removes a temporary folder after a failure (what it held was never a configuration).
void removeTemporary(const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Gives the finished temporary folder its name; on failure it is removed.
common::Result<fs::path> moveIntoPlace(const fs::path& temporary, const fs::path& target,
                                       const text::TextTable& texts) {
    const std::error_code ec = renameNoReplace(temporary, target);
    if (!ec)
        return target;
    removeTemporary(temporary);
    // file_exists here means the name was taken after freeProjectFolder checked it, so it gets the
    // same message that check gives.
    if (ec == std::errc::file_exists)
        return common::Error{texts.get(texts::ErrorNameProjectIsNot)};
    return notWritten(texts, target, ec);
}

// One thing inside a configuration folder, by its path relative to the folder.
struct TreeItem {
    fs::path relative;
    bool folder = false;
};

// What `root` holds, parents before their contents; a link or a special file is refused as
// `refusal` (text with %1 the folder, %2 the reason).
common::Result<std::vector<TreeItem>> listTree(const fs::path& root, const text::TextTable& texts,
                                               int refusal) {
    std::vector<TreeItem> items;
    std::error_code ec;
    const auto refuse = [&](const std::string& why) {
        return common::Error{textOf(texts, refusal, {common::pathToUtf8(root), why})};
    };
    // With directory_options::none, links to folders are not descended into, and symlink_status
    // below sees each link itself.
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec)
            break;
        const fs::path relative = it->path().lexically_relative(root);
        // Anything that is neither a folder nor a regular file, such as a link, device or pipe,
        // refuses the whole listing.
        if (!fs::is_directory(st) && !fs::is_regular_file(st))
            return refuse(textOf(texts, texts::TheEntryIsLinkOr, {common::pathToUtf8(relative)}));
        // Pre-order traversal puts each folder before what it holds, which lets copyItems create
        // one level at a time.
        items.push_back({relative, fs::is_directory(st)});
    }
    if (ec)
        return refuse(ec.message());
    return items;
}

// Copies the listed items of `from` into the empty folder `to`.
common::Status copyItems(const fs::path& from, const std::vector<TreeItem>& items,
                         const fs::path& to, const text::TextTable& texts) {
    std::error_code ec;
    for (const TreeItem& item : items) {
        const fs::path target = to / item.relative;
        // The target folder is new and empty and parents come first, so create_directory needs no
        // parent creation and copy_file with copy_options::none finds nothing in the way.
        if (item.folder)
            fs::create_directory(target, ec);
        else
            fs::copy_file(from / item.relative, target, fs::copy_options::none, ec);
        if (ec)
            return notWritten(texts, target, ec);
    }
    return std::nullopt;
}

// Copies the folder `source` in as the configuration `name`; a refusal of its content is
// worded with `refusal`.
common::Result<fs::path> copyFolderIn(const fs::path& dirProjects, const text::TextTable& texts,
                                      const fs::path& source, const std::string& name,
                                      int refusal) {
    // The free name, the source folder and the tree listing are all checked before the temporary
    // folder is created, so a refusal leaves nothing behind.
    common::Result<fs::path> target = freeProjectFolder(dirProjects, texts, name);
    if (!target)
        return target;
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        return common::Error{
            textOf(texts, texts::ErrorIsNotConfigurationFolder, {common::pathToUtf8(source)})};
    common::Result<std::vector<TreeItem>> items = listTree(source, texts, refusal);
    if (!items)
        return items.error();
    common::Result<fs::path> temporary = temporaryFolder(dirProjects, texts, name);
    if (!temporary)
        return temporary;
    // A failed copy removes the temporary folder, so no half copy ever carries the requested name.
    if (common::Status failed = copyItems(source, *items, *temporary, texts)) {
        removeTemporary(*temporary);
        return *failed;
    }
    return moveIntoPlace(*temporary, *target, texts);
}

bool isDrivePath(std::string_view name) {
    // A drive prefix such as "C:" or "c:file"; only the first two characters are examined.
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Writes a file that does not exist yet.
common::Status writeNewFile(const fs::path& path, const std::string& bytes,
                            const text::TextTable& texts) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is tested after the write, catching a failed write, and after close, catching a
    // failed flush; both are reported as io_error.
    if (out)
        out.close();
    if (!out)
        return notWritten(texts, path, std::make_error_code(std::errc::io_error));
    return std::nullopt;
}

std::time_t modifiedTime(const fs::path& path) {
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(path, ec);
    // An unreadable time becomes time_t zero, which is then given to the archive writer as the
    // entry's time.
    if (ec)
        return std::time_t{};
    // The file clock need not be the system clock, so the time is shifted by the gap between both
    // clocks' current times. For example, a file 60 s before file-clock now becomes 60 s before
    // system now.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    return std::chrono::system_clock::to_time_t(system);
}

// The archive name of a relative path: '/' separated.
std::string archiveName(const fs::path& relative) {
    std::string name = common::pathToUtf8(relative);
#ifdef _WIN32
    std::replace(name.begin(), name.end(), '\\', '/');
#endif
    return name;
}

}  // namespace

common::Status checkArchiveEntries(const text::TextTable& texts,
                                   const std::vector<ArchiveEntry>& entries,
                                   const ArchiveLimits& limits) {
    if (entries.size() > limits.maxEntries)
        return common::Error{
            textOf(texts, texts::ItHoldsMoreThanEntries, {std::to_string(limits.maxEntries)})};
    std::uint64_t total = 0;
    std::vector<std::string> files;
    std::set<std::string> folders;
    for (const ArchiveEntry& e : entries) {
        std::string_view name = e.name;
        // Empty names, names starting with a separator and drive-prefixed names are all refused as
        // absolute.
        if (name.empty() || name.front() == '/' || name.front() == '\\' || isDrivePath(name))
            return common::Error{textOf(texts, texts::TheEntryIsAbsolutePath, {e.name})};
        if (e.kind == ArchiveEntry::Kind::Link || e.kind == ArchiveEntry::Kind::Other)
            return common::Error{textOf(texts, texts::TheEntryIsLinkOr, {e.name})};
        const bool folder = e.kind == ArchiveEntry::Kind::Folder;
        // A folder entry's trailing '/' is dropped, so "docs/" is checked and recorded as "docs".
        if (folder && name.back() == '/')
            name.remove_suffix(1);
        std::size_t start = 0;
        // Walks the name part by part: "docs/img/a.png" gives "docs", "img" and "a.png". Each part
        // must pass configurationNameReason, and "docs" and "docs/img" are recorded as implied
        // folders.
        for (;;) {
            std::size_t end = name.find('/', start);
            if (end == std::string_view::npos)
                end = name.size();
            const std::string part(name.substr(start, end - start));
            // An empty part (from "a//b" or a file entry ending in '/'), "." or ".." is refused
            // with the same text as an absolute path.
            if (part.empty() || part == "." || part == "..")
                return common::Error{textOf(texts, texts::TheEntryIsAbsolutePath, {e.name})};
            if (std::string why = configurationNameReason(texts, part); !why.empty())
                return common::Error{textOf(texts, texts::TheEntryHasNameThat, {e.name, why})};
            if (end == name.size())
                break;
            folders.insert(std::string(name.substr(0, end)));
            start = end + 1;
        }
        // The unreadable mark is tested only after the name checks, and is reported with the
        // reader's reason.
        if (!e.unreadable.empty())
            return common::Error{
                textOf(texts, texts::TheEntryCannotBeRead, {e.name, e.unreadable})};
        if (e.size > limits.maxEntrySize)
            return common::Error{
                textOf(texts, texts::ItUnpacksToMoreThan, {std::to_string(limits.maxEntrySize)})};
        // Each entry's size is limited on its own first; the running total is then tested after
        // each entry, so the first entry that pushes it past maxTotalSize is refused.
        total += e.size;
        if (total > limits.maxTotalSize)
            return common::Error{
                textOf(texts, texts::ItUnpacksToMoreThan, {std::to_string(limits.maxTotalSize)})};
        if (folder)
            folders.insert(std::string(name));
        else
            files.emplace_back(name);
    }
    // Two names one folder would hold as one (letter case aside), or a file and a folder of
    // one name: sorted without regard to case, they stand next to each other.
    std::vector<std::string> names = std::move(files);
    // Files and folders share one list, so a file and a folder are compared too. For example,
    // "Read.me" and "read.me" end up adjacent, and the second is reported.
    names.insert(names.end(), folders.begin(), folders.end());
    std::sort(names.begin(), names.end(), projectNameLess);
    for (std::size_t i = 1; i < names.size(); ++i)
        if (sameNameIgnoringCase(names[i - 1], names[i]))
            return common::Error{textOf(texts, texts::TheNameAppearsTwiceLetter, {names[i]})};
    return std::nullopt;
}

common::Result<fs::path> copyProject(const fs::path& dirProjects, const text::TextTable& texts,
                                     const std::string& name, const std::string& newName) {
    common::Result<fs::path> source = existingProject(dirProjects, texts, name);
    if (!source)
        return source;
    return copyFolderIn(dirProjects, texts, *source, newName, texts::ErrorCannotBeCopied);
}

common::Result<fs::path> renameProject(const fs::path& dirProjects, const text::TextTable& texts,
                                       const std::string& name, const std::string& newName) {
    common::Result<fs::path> source = existingProject(dirProjects, texts, name);
    if (!source)
        return source;
    // The new name is checked even when it equals the old one, so a configuration whose name is no
    // longer allowed cannot be renamed to itself.
    if (std::string why = configurationNameProblem(texts, newName); !why.empty())
        return common::Error{std::move(why)};
    const fs::path target = dirProjects / common::pathFromUtf8(newName);
    if (newName == name)
        return target;
    // Only the letter case changes where the file system takes both for one folder.
    std::error_code ec;
    // An existing target is refused unless it is the source itself, as when renaming "demo" to
    // "Demo" where the file system treats both as one folder. An error from equivalent() also
    // counts as a different folder.
    if (fs::exists(fs::symlink_status(target, ec)) && !fs::equivalent(*source, target, ec))
        return common::Error{texts.get(texts::ErrorNameProjectIsNot)};
    if (const std::error_code failed = renameNoReplace(*source, target)) {
        if (failed == std::errc::file_exists)
            return common::Error{texts.get(texts::ErrorNameProjectIsNot)};
        return notWritten(texts, target, failed);
    }
    return target;
}

common::Status deleteProject(const fs::path& dirProjects, const text::TextTable& texts,
                             const std::string& name) {
    common::Result<fs::path> dir = existingProject(dirProjects, texts, name);
    if (!dir)
        return dir.error();
    // Moved aside first: the name is gone at once, and nothing is half removed under it.
    common::Result<fs::path> aside = temporaryFolder(dirProjects, texts, name);
    if (!aside)
        return aside.error();
    std::error_code ec;
    fs::remove(*aside, ec);
    if (const std::error_code failed = renameNoReplace(*dir, *aside))
        return notWritten(texts, *dir, failed);
    // Once the rename succeeds the name is already free. A failed removal leaves the hidden folder
    // behind and is reported against it.
    fs::remove_all(*aside, ec);
    if (ec)
        return notWritten(texts, *aside, ec);
    return std::nullopt;
}

std::string importedProjectName(const fs::path& source) {
    fs::path p = source;
    // Climbs while the path ends in a separator, so "/x/Cfg/" becomes "/x/Cfg". The root is its
    // own parent, which stops the loop there with an empty file name.
    while (!p.empty() && !p.has_filename() && p.has_parent_path() && p != p.parent_path())
        p = p.parent_path();  // "folder/" names the folder
    fs::path name = p.filename();
    // A .zip extension in any letter case is dropped, so "/x/Cfg.ZIP" gives "Cfg"; other
    // extensions stay.
    if (common::asciiUpper(common::pathToUtf8(name.extension())) == ".ZIP")
        name = name.stem();
    return common::pathToUtf8(name);
}

common::Result<fs::path> importProjectFolder(const fs::path& dirProjects,
                                             const text::TextTable& texts, const fs::path& source,
                                             const std::string& name) {
    return copyFolderIn(dirProjects, texts, source, name, texts::ErrorCannotBeImported);
}

common::Result<fs::path> importProjectArchive(const fs::path& dirProjects,
                                              const text::TextTable& texts, const fs::path& archive,
                                              const std::string& name,
                                              const ArchiveLimits& limits) {
    common::Result<fs::path> target = freeProjectFolder(dirProjects, texts, name);
    if (!target)
        return target;
    const auto refuse = [&](const std::string& why) {
        return common::Error{
            textOf(texts, texts::ErrorCannotBeImported, {common::pathToUtf8(archive), why})};
    };
    std::error_code ec;
    // The archive file's own size is tested against the unpacked-total limit before it is read
    // into memory. A size that cannot be read is left for readWholeFile to report.
    const std::uintmax_t size = fs::file_size(archive, ec);
    if (!ec && size > limits.maxTotalSize)
        return refuse(
            textOf(texts, texts::ItUnpacksToMoreThan, {std::to_string(limits.maxTotalSize)}));
    common::Result<std::string> bytes = common::readWholeFile(archive, texts);
    if (!bytes)
        return bytes.error();
    common::Result<std::unique_ptr<ArchiveReader>> reader = openZipArchive(std::move(*bytes));
    if (!reader)
        return refuse(textOf(texts, texts::ItIsNotZipArchive, {reader.error().message}));
    const std::vector<ArchiveEntry>& entries = (*reader)->entries();
    // Every entry is vetted before anything is written, so a refused archive never creates a
    // temporary folder.
    if (common::Status refused = checkArchiveEntries(texts, entries, limits))
        return refuse(refused->message);

    common::Result<fs::path> temporary = temporaryFolder(dirProjects, texts, name);
    if (!temporary)
        return temporary;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ArchiveEntry& e = entries[i];
        const fs::path path = *temporary / common::pathFromUtf8(e.name);
        common::Status failed;
        // create_directories is used because an archive need not list a folder before its files,
        // so each file's parent is made on demand as well.
        if (e.kind == ArchiveEntry::Kind::Folder) {
            fs::create_directories(path, ec);
        } else if (fs::create_directories(path.parent_path(), ec); !ec) {
            // Entry i is read with the size checkArchiveEntries already limited.
            common::Result<std::string> content = (*reader)->read(i, e.size);
            if (!content)
                failed = refuse(
                    textOf(texts, texts::TheEntryCannotBeRead, {e.name, content.error().message}));
            else
                failed = writeNewFile(path, *content, texts);
        }
        // ec comes only from this entry's create_directories calls; read and write failures arrive
        // in failed instead.
        if (ec)
            failed = notWritten(texts, path, ec);
        if (failed) {
            removeTemporary(*temporary);
            return *failed;
        }
    }
    return moveIntoPlace(*temporary, *target, texts);
}

common::Result<fs::path> exportProject(const fs::path& dirProjects, const text::TextTable& texts,
                                       const std::string& name, const fs::path& archive) {
    common::Result<fs::path> dir = existingProject(dirProjects, texts, name);
    if (!dir)
        return dir;
    // Links and special files inside the configuration refuse the export, worded as a copy
    // refusal.
    common::Result<std::vector<TreeItem>> items = listTree(*dir, texts, texts::ErrorCannotBeCopied);
    if (!items)
        return items.error();
    std::unique_ptr<ArchiveWriter> writer = newZipArchive();
    // A null writer means newZipArchive gives no ZIP support, and the export stops before reading
    // any file.
    if (!writer)
        return common::Error{"not available in this build"};
    const auto failed = [&](const common::Error& e) {
        return common::Error{
            textOf(texts, texts::ErrorCouldNotBeWritten, {common::pathToUtf8(archive), e.message})};
    };
    for (const TreeItem& item : *items) {
        const fs::path path = *dir / item.relative;
        common::Status added;
        if (item.folder) {
            added = writer->addFolder(archiveName(item.relative), modifiedTime(path));
        } else {
            // An unreadable file returns readWholeFile's error as it is, not wrapped in the
            // archive write text.
            common::Result<std::string> bytes = common::readWholeFile(path, texts);
            if (!bytes)
                return bytes.error();
            added =
                writer->addFile(archiveName(item.relative), std::move(*bytes), modifiedTime(path));
        }
        if (added)
            return failed(*added);
    }
    common::Result<std::string> bytes = writer->finish();
    if (!bytes)
        return failed(bytes.error());
    // The archive file is written once, after every entry has been added, so an earlier failure
    // writes nothing.
    if (common::Status written = common::writeFileAtomically(archive, *bytes, texts))
        return *written;
    return archive;
}

bool sameProjectFolder(const fs::path& dirProjects, const std::string& a, const std::string& b) {
    // Names that are not plain entry names never match, not even themselves.
    if (!common::isPlainEntryName(a) || !common::isPlainEntryName(b))
        return false;
    if (a == b)
        return true;
    std::error_code ec;
    // Different spellings match when they name one folder. If either folder is missing,
    // equivalent() reports an error and the result is false.
    return fs::equivalent(dirProjects / common::pathFromUtf8(a),
                          dirProjects / common::pathFromUtf8(b), ec) &&
           !ec;
}

bool isRememberedProject(const AppState& state, const std::string& name) {
    return sameProjectFolder(state.Dir_Projects, state.Name_Project, name);
}

bool isActiveProject(const AppState& state, const std::string& name) {
    // hasProject() is tested first, so activeProjectName is only asked for when a configuration is
    // open.
    return state.hasProject() &&
           sameProjectFolder(state.Dir_Projects, activeProjectName(state), name);
}

common::Status followInSettings(AppState& state, const std::string& newName) {
    openProject(state, newName);
    // Saved after openProject has run, so the settings are written from the state as openProject
    // left it.
    return Save_Setting(state, settingsFilePath(state));
}

}  // namespace quillon::project
