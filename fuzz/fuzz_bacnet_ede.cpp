// Reads arbitrary bytes as BACnet_Slave_SetAccess.xml: the window's file check (load with the
// required attributes, checks) and the EDE generator's own reading, refusals and text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/generators/bacnet_ede.h"
#include "core/project/project.h"
#include "core/tables/bacnet_tables.h"
#include "core/text/text_table.h"

// Each run writes the input bytes as the project's BACnet_Slave_SetAccess.xml, loads the project
// from that folder and runs the file check and the EDE generator on it. Their results are
// discarded, so only a crash counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillon;
    static const text::TextTable texts;
    // The folder name carries the process id, so parallel fuzzing processes each write their own
    // file; being static, it is computed once per process.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quillon_fuzz_bacnet_" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "BACnet_Slave_SetAccess.xml";
    // The temporary stream truncates the file, writes the bytes and closes at the end of this
    // statement, so the load below reads exactly this run's input.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Only the BACnet file is written into this folder; ParGen is whatever the load yields without
    // one.
    const project::Project project = project::Project::load(dir, texts);
    (void)tables::checkBacnetFile(project.file(project::StepFile::BACnet_Slave_SetAccess),
                                  project.file(project::StepFile::ParGen), texts);
    (void)generators::BACnet_EDE_Text({project, "Plant1"}, generators::EdeTime{}, texts);
    return 0;
}
