#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/common/result.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::project {
class Project;
}  // namespace quillon::project

namespace quillon {}  // namespace quillon

namespace quillon::generators {

// The CANopen electronic data sheet of the gateway: its fixed communication objects, a
// communication, mapping and data object per PDO, a manufacturer object per SDO server index.
// The product constants are those of the CANopen variant, whatever variant the build is.
inline constexpr const char* kCanopenEdsFileName = "EtherNetIPMaster_CANopen.eds";
inline constexpr const char* kCanopenEdsDescription = "EtherNet/IP Master / CANopen - Converter";
inline constexpr const char* kCanopenEdsProductNumber = "409";
inline constexpr const char* kCanopenEdsOrderCode = "HD31409";
inline constexpr const char* kCanopenEdsVendor = "Korvane";
// PDOs per direction that the EDS can describe (the data objects' name tables hold 30).
inline constexpr int kCanopenEdsMaxPdos = 30;

// Local date and time of the generation.
struct CanopenEdsTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};

struct CanopenPdo {
    std::uint32_t cobId = 0;
    int dimension = 8;
};

struct SDO_Sub_Type {
    int Sub = 0;       // sub-index 0..254
    int Quantity = 0;  // NByte
    bool Readonly = false;
    std::string Mnemonic;
};

struct SDO_Index_Type {
    int Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;  // sorted by Sub
};

struct CanopenEdsInputs {
    std::vector<CanopenPdo> receive;        // at most kCanopenEdsMaxPdos
    std::vector<CanopenPdo> transmit;       // at most kCanopenEdsMaxPdos
    std::vector<SDO_Index_Type> SDO_Index;  // in order of first appearance
};

// Takes the configuration's PDO file (its first 30 rows per direction) and SDO server file. A
// missing file contributes nothing. Refused, with a message naming the file and row: a file that is
// not well-formed; a row lacking an attribute the EDS needs; a PDO Dimension that is an integer
// outside 1..8; a server row whose Index, SubIndex or NByte is not an integer, whose Index is
// outside 0x2000..0x5FFF or SubIndex outside 0..254 (255 is reserved in CANopen), or whose
// (Index, SubIndex) occurs earlier in the server tables.
common::Result<CanopenEdsInputs> gatherCanopenEdsInputs(const project::Project& project,
                                                        const text::TextTable& texts);

// The same on documents already parsed (a null root: the file is missing); the paths name the
// files in messages.
common::Result<CanopenEdsInputs> readCanopenEdsInputs(const pugi::xml_node& pdoRoot,
                                                      const std::filesystem::path& pdoFile,
                                                      const pugi::xml_node& sdoServerRoot,
                                                      const std::filesystem::path& sdoServerFile,
                                                      const text::TextTable& texts);

// "hh:mmAM" / "hh:mmPM" in 12-hour form (00:05 is 12:05AM, 12:05 is 12:05PM) and "MM-DD-YYYY".
std::string canopenEdsTimeText(const CanopenEdsTime& t);
std::string canopenEdsDateText(const CanopenEdsTime& t);

// The whole EDS, lines ended by CR LF.
std::string buildCanopenEds(const CanopenEdsInputs& inputs, const CanopenEdsTime& time);

// Write_CANopen_EDS: gathers the inputs and writes the EDS to target atomically; nothing is
// written when the inputs are refused.
common::Status Write_CANopen_EDS(const project::Project& project,
                                 const std::filesystem::path& target, const CanopenEdsTime& time,
                                 const text::TextTable& texts);

}  // namespace quillon::generators
