#pragma once
#include <string>

#include "core/project/app_state.h"

namespace quillon::project {

// The version of this tool, shown and compared with the maker's version service. The build
// defines QUILLON_VERSION from the version in project() of the top CMakeLists.txt.
inline constexpr const char* kSoftwareVersion = QUILLON_VERSION;

// What a window's title band and the main window's caption show for a gateway variant.
struct DeviceIdentity {
    std::string SW_Code;   // "SW31413"
    std::string SW_Desc;   // "EtherNet/IP Master / PROFINET - Converter"
    std::string SW_Title;  // main window caption (its trailing blank is part of it)
};

// The identity of a variant of the family; an unknown variant keeps its code with a generic
// description.
DeviceIdentity deviceIdentity(int variant);

// Sets variant, SW_Code, SW_Desc and SW_Title.
void setDeviceIdentity(AppState& state, int variant);

}  // namespace quillon::project
