#include "core/project/project.h"

namespace quillon::project {

Project Project::load(const std::filesystem::path& folder, const TextTable& texts) {
    Project project;
    project.m_folder = folder;
    if (folder.empty())
        return project;
    for (const StepFileName& f : kStepFiles)
        project.m_files[index(f.id)] = XmlFile::read(stepFilePath(folder, f.id), texts);
    return project;
}

}  // namespace quillon::project
