#include "core/params/pargen_checks.h"

#include <system_error>

#include "core/params/panel_values.h"
#include "core/params/station_name.h"

namespace quillon::params {

Status Controllo_dati(const ParGen& values, const TextTable& texts, int variant) {
    const VariantInfo* v = findVariant(variant);
    if (auto e = checkPanel(PanelId::EtherNetIP_Master,
                            panelValues(PanelId::EtherNetIP_Master, values), texts))
        return e;
    if (!v)
        return std::nullopt;
    return checkPanel(v->firstPanel, panelValues(v->firstPanel, values), texts);
}

Status checkParGenFileFor(const std::filesystem::path& path, const TextTable& texts, int variant) {
    auto loaded = loadParGenFor(variant, path, texts);
    if (!loaded)
        return loaded.error();
    return Controllo_dati(*loaded, texts, variant);
}

Status checkParGenFile(const std::filesystem::path& path, const TextTable& texts) {
    return checkParGenFileFor(path, texts, 31413);
}

std::optional<std::string> parGenNeverSavedWarning(const std::filesystem::path& path,
                                                   const TextTable& texts) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || ec)
        return std::nullopt;
    return texts.get(1123);
}

std::optional<std::string> parGenStationNameWarningFor(const std::filesystem::path& path,
                                                       const TextTable& texts, int variant) {
    if (!variantHasNameOfStation(variant))
        return std::nullopt;
    return parGenStationNameWarning(path, texts);
}

bool variantHasNameOfStation(int variant) {
    const VariantInfo* v = findVariant(variant);
    return v && v->firstPanel == PanelId::PROFINET;
}

std::optional<std::string> parGenStationNameWarning(const std::filesystem::path& path,
                                                    const TextTable& texts) {
    auto stored = loadStoredParGen(path, texts);
    if (!stored || !*stored || !(*stored)->holds(&ParGen::PROFINET_NAME_STA))
        return std::nullopt;
    std::string w = nameOfStationWarning((*stored)->values.PROFINET_NAME_STA, texts);
    if (w.empty())
        return std::nullopt;
    return w;
}

}  // namespace quillon::params
