#pragma once
#include <string_view>

#include "core/project/device_identity.h"

namespace quillon::project {

// Identity this build reports to the maker's version service.
inline constexpr std::string_view kSoftwareCode = "SW31413";
inline constexpr std::string_view kOwnVersion = kSoftwareVersion;
inline constexpr std::string_view kDocumentCode = "MN31413";
// The service's answer when it knows no version for the software code.
inline constexpr std::string_view kNoVersionAnswer = "VER. 0.000";

// The version service and the maker's pages (the host is a build setting of the GUI).
inline constexpr std::string_view kVersionServicePath = "/home/download/GetversionSW.asp";
inline constexpr std::string_view kVersionServiceQueryKey = "nomesw";
inline constexpr std::string_view kDownloadPagePath = "/Home/download/download.asp";
inline constexpr std::string_view kDownloadPageFragment = "HD31413";
inline constexpr std::string_view kHomePagePath = "/HOME/default.asp";
inline constexpr std::string_view kHomePageQuery = "frompg=SW31413";

// A version text as a comparable number: the part after the first blank, trimmed, must read
// digit, separator, three digits ("1.020" gives 1020; only the first five characters count).
// Anything else gives -1.
int Conv_Version(std::string_view text);

// The answer rules of Check_Version: true when the service's answer names a version newer than
// ownVersion. An empty answer (a failed request), "VER. 0.000" in any case, and an answer that
// is not a version are not newer.
bool versionAnswerIsNewer(std::string_view answer, std::string_view ownVersion = kOwnVersion);

}  // namespace quillon::project
