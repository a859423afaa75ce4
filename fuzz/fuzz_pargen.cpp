// The ParGen.xml loader on arbitrary bytes: every outcome is a set of values or an error,
// never a crash; values that load are saved and read back unchanged, and checked.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/params/pargen_checks.h"
#include "core/params/pargen_file.h"
#include "core/params/variants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir =
        fs::temp_directory_path() / ("quillon_fuzz_pargen_" + std::to_string(getpid()));
    static const bool made = fs::create_directories(dir) || true;
    (void)made;
    const fs::path file = dir / "ParGen.xml";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static const quillon::text::TextTable texts;
    auto loaded = quillon::params::loadParGen(file);
    if (!loaded)
        return 0;
    for (const quillon::params::VariantInfo& v : quillon::params::variantInfos())
        (void)quillon::params::Controllo_dati(*loaded, texts, v.code);
    if (quillon::params::saveParGen(*loaded, file))
        std::abort();
    auto again = quillon::params::loadParGen(file);
    if (!again || !(*again == *loaded))
        std::abort();
    return 0;
}
