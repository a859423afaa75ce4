#include "core/params/pargen_checks.h"

#include "core/common/number_text.h"

namespace quillon::params {

namespace {

// The octets of one group; the message of octet n is firstText + n.
Status checkOctets(const OctetTexts& octets, int firstText, const TextTable& texts) {
    for (int i = 0; i < 4; ++i) {
        const std::int32_t v = numberOr(octets[static_cast<std::size_t>(i)], -1);
        if (v < 0 || v > 255)
            return Error{texts.get(firstText + i)};
    }
    return std::nullopt;
}

Status checkSide(const IpSide& side, int firstText, const TextTable& texts) {
    if (auto e = checkOctets(side.IP, firstText, texts))
        return e;
    if (auto e = checkOctets(side.SM, firstText + 4, texts))
        return e;
    if (side.EN_GAT)
        if (auto e = checkOctets(side.GAT, firstText + 8, texts))
            return e;
    return std::nullopt;
}

}  // namespace

Status Controllo_Dati(const ParGen& values, const TextTable& texts) {
    if (auto e = checkSide(values.EtherNetIP_Master, 450, texts))
        return e;
    return checkSide(values.PROFINET, 462, texts);
}

Status checkParGenFile(const std::filesystem::path& path, const TextTable& texts) {
    auto loaded = loadParGen(path, texts);
    if (!loaded)
        return loaded.error();
    return Controllo_Dati(*loaded, texts);
}

}  // namespace quillon::params
