#include "core/params/pargen_checks.h"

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

Status checkParGenFileFor(const XmlFile& file, const TextTable& texts, int variant) {
    auto loaded = parGenFor(variant, file);
    if (!loaded)
        return loaded.error();
    return Controllo_dati(*loaded, texts, variant);
}

Status checkParGenFile(const XmlFile& file, const TextTable& texts) {
    return checkParGenFileFor(file, texts, 31413);
}

std::optional<std::string> parGenNeverSavedWarning(const XmlFile& file, const TextTable& texts) {
    if (file.exists())
        return std::nullopt;
    return texts.get(texts::SettingsNeverSavedDefaultsWould);
}

std::optional<std::string> parGenStationNameWarningFor(const XmlFile& file, const TextTable& texts,
                                                       int variant) {
    if (!variantHasNameOfStation(variant))
        return std::nullopt;
    return parGenStationNameWarning(file, texts);
}

bool variantHasNameOfStation(int variant) {
    const VariantInfo* v = findVariant(variant);
    return v && v->firstPanel == PanelId::PROFINET;
}

std::optional<std::string> parGenStationNameWarning(const XmlFile& file, const TextTable& texts) {
    auto stored = storedParGen(file);
    if (!stored || !*stored || !(*stored)->holds(&ParGen::PROFINET_NAME_STA))
        return std::nullopt;
    std::string w = nameOfStationWarning((*stored)->values.PROFINET_NAME_STA, texts);
    if (w.empty())
        return std::nullopt;
    return w;
}

}  // namespace quillon::params
