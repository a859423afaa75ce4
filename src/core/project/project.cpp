/*
 * Reads each step file of the folder once into its slot; an empty folder leaves every slot as a
 * missing file.
 */
#include "core/project/project.h"

namespace quillon::project {

Project Project::load(const std::filesystem::path& folder, const text::TextTable& texts) {
    Project project;
    project.m_folder = folder;
    if (folder.empty())
        return project;
    for (const StepFileName& f : kStepFiles)
        project.m_files[index(f.id)] = common::XmlFile::read(stepFilePath(folder, f.id), texts);
    return project;
}

}  // namespace quillon::project
