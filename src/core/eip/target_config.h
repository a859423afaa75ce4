#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::eip {

// CIP data type codes that the configuration model singles out: they hold IEEE reals and use
// the ...Real fields. Every other code is an integer of DataSizeByte bytes.
inline constexpr std::int32_t kDataTypeReal = 202;   // 0xCA, REAL (IEEE single)
inline constexpr std::int32_t kDataTypeLReal = 203;  // 0xCB, LREAL (IEEE double)

// The largest configuration byte string GetConfigStrData produces. A real configuration
// assembly is a few hundred bytes; the cap keeps a hostile size field from asking for gigabytes.
inline constexpr std::int64_t kMaxConfigBytes = 65535;

// One entry of a parameter's EnumN list.
struct TTC_EnumObj {
    std::int32_t Value = 0;
    std::string Description;

    bool operator==(const TTC_EnumObj&) const = default;
};

// One member of a configuration assembly and the parameter it refers to.
struct TTC_ParamObj {
    std::string BitSize;    // member size field of the assembly entry (bits), as written
    std::string ParamName;  // member reference such as "Param3"; empty for a padding member
    bool Empty = false;     // padding member: no parameter, DataSizeByte zero bytes
    std::string Name;       // parameter name (field 7 of the ParamN entry)
    std::int32_t DataSizeByte = 0;
    std::int32_t DataType = 0;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Default = 0;
    std::int64_t Value = 0;
    double MinReal = 0.0;
    double MaxReal = 0.0;
    double DefaultReal = 0.0;
    double ValueReal = 0.0;
    bool Enum = false;                    // the parameter has an EnumN entry
    std::vector<TTC_EnumObj> ListEnum;    // in EDS order
    std::vector<std::string> EnumString;  // the descriptions of ListEnum, same order

    // DataType 202 or 203: the value lives in the ...Real fields.
    bool isReal() const { return DataType == kDataTypeReal || DataType == kDataTypeLReal; }

    // Description of the first enum entry whose value equals Value; empty when none does.
    std::string GetEnumString() const;

    // Value of the first enum entry whose description equals Val_Enum exactly (letter case
    // counts); Default when none does. Leaves the object unchanged.
    std::int64_t SetValueFromEnum(std::string_view Val_Enum) const;

    bool operator==(const TTC_ParamObj&) const = default;
};

// The configuration assembly of an EtherNet/IP adapter as read from its EDS file. A value
// type: copies share nothing, so a scan-list row and the data segment editor can each own one.
struct TTargetConfig {
    std::string FileName;    // full path of the EDS file
    std::string Size;        // configuration size field of the chosen connection (bytes)
    std::string Format;      // configuration format field: the assembly key, such as "Assem150"
    std::string AO_Name;     // first field of the assembly entry
    std::string AO_SizeBit;  // third field of the assembly entry, as written
    std::vector<TTC_ParamObj> ListParamObject;  // one per assembly member, in member order

    // The configuration byte string (the Data Segment text): the members' values little-endian
    // ("0x" + two upper-case hex digits, joined by ","), padded with zero bytes up to Size.
    std::string GetConfigStrData() const;

    // The bytes behind GetConfigStrData, at most kMaxConfigBytes.
    std::vector<std::uint8_t> configBytes() const;

    // How many bytes the configuration needs, without the cap: its members' bytes, or Size
    // when that is more.
    std::int64_t neededBytes() const;

    bool operator==(const TTargetConfig&) const = default;
};

// A deep copy that shares nothing with the original (the editor works on one).
TTargetConfig CopyTargetConf(const TTargetConfig& source);

// Bytes written as "0x" + two upper-case hexadecimal digits, joined by `separator`
// ("," for data segments, ", " for electronic keys).
std::string formatByteList(const std::vector<std::uint8_t>& bytes, std::string_view separator);

// Decoding from an EDS file: DecodeTargetConf in core/eip/eds_assembly.h.

}  // namespace quillon::eip
