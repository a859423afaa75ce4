#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/project/app_state.h"
#include "core/project/zip_archive.h"
#include "core/text/text_table.h"

namespace quillon::project {

// Managing the configurations in Dir_Projects: copy, rename, delete, import (a folder or a zip
// archive) and export (a zip archive). A new name passes the rule of New
// (configurationNameProblem) and must be free (texts::ErrorNameProjectIsNot). Nothing is half done:
// a copy or an import is made in a temporary folder beside the others and renamed to its name at
// the end; a rename never replaces a folder; a delete first moves the folder aside. A configuration
// holds folders and regular files only: a link or a special file in one is refused, never followed.
// Every refusal is a message from the text table.

// What an archive may hold before it is refused (a configuration holds a few small files).
struct ArchiveLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxEntrySize = 64ull << 20;
    std::uint64_t maxTotalSize = 256ull << 20;
};

// The checks an archive's directory passes before anything is unpacked: entry names relative,
// inside the folder ("..", absolute and drive paths refused) and each part by the rule of
// configuration names; no link or special file; no name twice (letter case aside, a file also
// clashing with a folder of its name); entries readable; within `limits`. The first refusal as
// the reason (without the archive's name), else nothing.
common::Status checkArchiveEntries(const text::TextTable& texts,
                                   const std::vector<ArchiveEntry>& entries,
                                   const ArchiveLimits& limits = {});

// The configuration `name` copied to `newName`. Returns the new folder.
common::Result<std::filesystem::path> copyProject(const std::filesystem::path& dirProjects,
                                                  const text::TextTable& texts,
                                                  const std::string& name,
                                                  const std::string& newName);

// The configuration `name` renamed to `newName` (only the letter case may change, where the
// file system ignores it). Returns the new folder.
common::Result<std::filesystem::path> renameProject(const std::filesystem::path& dirProjects,
                                                    const text::TextTable& texts,
                                                    const std::string& name,
                                                    const std::string& newName);

// The configuration `name` and all its files removed. Only a real folder in Dir_Projects is
// removed (a link is refused, and links inside are removed, not followed).
common::Status deleteProject(const std::filesystem::path& dirProjects, const text::TextTable& texts,
                             const std::string& name);

// The name an import gives by default: the folder's name, or the archive's without ".zip".
std::string importedProjectName(const std::filesystem::path& source);

// The folder `source` (from anywhere) copied in as the configuration `name`.
common::Result<std::filesystem::path> importProjectFolder(const std::filesystem::path& dirProjects,
                                                          const text::TextTable& texts,
                                                          const std::filesystem::path& source,
                                                          const std::string& name);

// The zip archive `archive` unpacked as the configuration `name`, after checkArchiveEntries.
// Without the zip library: refused.
common::Result<std::filesystem::path> importProjectArchive(const std::filesystem::path& dirProjects,
                                                           const text::TextTable& texts,
                                                           const std::filesystem::path& archive,
                                                           const std::string& name,
                                                           const ArchiveLimits& limits = {});

// The configuration `name` written as the zip archive `archive` (atomically): its files at the
// archive's root, so an import names it after the archive. Without the zip library: refused.
common::Result<std::filesystem::path> exportProject(const std::filesystem::path& dirProjects,
                                                    const text::TextTable& texts,
                                                    const std::string& name,
                                                    const std::filesystem::path& archive);

// Whether two names in Dir_Projects are the same configuration folder (the same name, or two
// spellings the file system takes for one folder).
bool sameProjectFolder(const std::filesystem::path& dirProjects, const std::string& a,
                       const std::string& b);

// Whether `name` is the configuration the settings remember as the last opened
// (Name_Project), or the active one (Dir_Project). Ask before renaming or deleting it; after
// success, openProject(state, newName) (or "" after a delete) follows the change.
bool isRememberedProject(const AppState& state, const std::string& name);
bool isActiveProject(const AppState& state, const std::string& name);

// After the remembered (or active) configuration was renamed to `newName` (or deleted: "")
// the state follows it (openProject) and the settings file is written.
common::Status followInSettings(AppState& state, const std::string& newName);

}  // namespace quillon::project
