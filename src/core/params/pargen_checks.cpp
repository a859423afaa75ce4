/*
 * Validates ParGen values the way the parameter window of a variant does on OK, and raises
 * warnings that do not stop a step. The file checks first load the values through parGenFor and
 * then run Controllo_dati, which checks the EtherNet/IP Master panel before the variant's own
 * panel. The station-name warning applies only to variants whose panel is PROFINET.
 */
#include "core/params/pargen_checks.h"

#include "core/params/panel_values.h"
#include "core/params/station_name.h"

namespace quillon::params {

common::Status Controllo_dati(const ParGen& values, const text::TextTable& texts, int variant) {
    const VariantInfo* v = findVariant(variant);
    if (auto e = checkPanel(PanelId::EtherNetIP_Master,
                            panelValues(PanelId::EtherNetIP_Master, values), texts))
        return e;
    // An unknown variant gets only the Master panel check.
    if (!v)
        return std::nullopt;
    return checkPanel(v->firstPanel, panelValues(v->firstPanel, values), texts);
}

common::Status checkParGenFileFor(const common::XmlFile& file, const text::TextTable& texts,
                                  int variant) {
    auto loaded = parGenFor(variant, file);
    if (!loaded)
        return loaded.error();
    return Controllo_dati(*loaded, texts, variant);
}

common::Status checkParGenFile(const common::XmlFile& file, const text::TextTable& texts) {
    // Variant 31413 is used when none is given.
    return checkParGenFileFor(file, texts, 31413);
}

std::optional<std::string> parGenNeverSavedWarning(const common::XmlFile& file,
                                                   const text::TextTable& texts) {
    // A file that exists gives no warning here, even if it cannot be read.
    if (file.exists())
        return std::nullopt;
    return texts.get(texts::SettingsNeverSavedDefaultsWould);
}

std::optional<std::string> parGenStationNameWarningFor(const common::XmlFile& file,
                                                       const text::TextTable& texts, int variant) {
    if (!variantHasNameOfStation(variant))
        return std::nullopt;
    return parGenStationNameWarning(file, texts);
}

bool variantHasNameOfStation(int variant) {
    const VariantInfo* v = findVariant(variant);
    return v && v->firstPanel == PanelId::PROFINET;
}

std::optional<std::string> parGenStationNameWarning(const common::XmlFile& file,
                                                    const text::TextTable& texts) {
    auto stored = storedParGen(file);
    // Gives nothing when the file cannot be loaded, holds no values, or holds no name of station;
    // an empty warning text also counts as nothing.
    if (!stored || !*stored || !(*stored)->holds(&ParGen::PROFINET_NAME_STA))
        return std::nullopt;
    std::string w = nameOfStationWarning((*stored)->values.PROFINET_NAME_STA, texts);
    if (w.empty())
        return std::nullopt;
    return w;
}

}  // namespace quillon::params
