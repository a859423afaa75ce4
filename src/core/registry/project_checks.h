#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace quillon::text {
class TextTable;
}

namespace quillon::project {
class Project;
}  // namespace quillon::project

namespace quillon {}  // namespace quillon

namespace quillon::registry {

// One line of the check of a configuration folder.
struct FileCheckLine {
    enum class Kind { Passed, Failed, Warning };
    std::string fileName;  // the step file, "ParGen.xml"
    Kind kind = Kind::Passed;
    std::string message;  // the failure or the warning; empty for a file that passes
};

// The check each step file's window runs on OK, for every step file of the configuration that
// exists and has a check (ParGen.xml: the panels of `variant`), in the registry's order, with the
// warnings that stop no step (a ParGen.xml never saved, a name of station the PROFINET rules
// refuse) where they belong.
std::vector<FileCheckLine> checkProjectFiles(const project::Project& project,
                                             const text::TextTable& texts, int variant);

// Whether any line is a failure.
bool anyCheckFailed(const std::vector<FileCheckLine>& lines);

}  // namespace quillon::registry
