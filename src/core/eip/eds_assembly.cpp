#include "core/eip/eds_assembly.h"

namespace quillon::eip {

struct EdsParamsIndex::Impl {};
EdsParamsIndex::EdsParamsIndex(const std::vector<std::string>&) : m(std::make_unique<Impl>()) {}
EdsParamsIndex::~EdsParamsIndex() = default;
void EdsParamsIndex::lookup(const std::vector<std::string>&) {}
ParamEnumText EdsParamsIndex::get(std::string_view) {
    return {};
}
std::vector<std::string> splitEdsFields(std::string_view) {
    return {};
}
std::string Find_Assembly_Object(const std::vector<std::string>&, std::string_view) {
    return {};
}
ParamEnumText find_Param_Enum_Object(std::string_view, const std::vector<std::string>&) {
    return {};
}
Status DecodeAssemblyObj(TTargetConfig&, std::string_view, EdsParamsIndex&, char) {
    return {};
}
Status DecodeTargetConf(TTargetConfig&, const std::vector<std::string>&, char) {
    return {};
}
Status DecodeTargetConf(TTargetConfig&, char) {
    return {};
}

}  // namespace quillon::eip
