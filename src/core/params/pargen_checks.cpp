#include "core/params/pargen_checks.h"

#include "core/params/panel_values.h"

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

}  // namespace quillon::params
