#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/eip/eds_file.h"

namespace quillon::eip {

// One I/O connection of an EDS "[Connection Manager]" section that decoded.
struct TConnData {
    std::int32_t ConnIndex = 0;     // 1-based position in the list of decoded connections
    std::string ConnName;           // field 13, trimmed, double quotes kept
    std::string HelpStr;            // field 14, trimmed, double quotes kept
    std::uint8_t DimHeaderTO = 0;   // bits 12-14 of the connection parameters (field 2)
    std::uint8_t DimHeaderOT = 0;   // bits 8-10
    std::uint32_t InstanceOT = 0;   // first instance segment of the path
    std::uint32_t ConnPointOT = 0;  // first connection point
    std::uint32_t InstanceTO = 0;   // a second instance segment, else InstanceOT
    std::uint32_t ConnPointTO = 0;  // second connection point
    std::string TargetConfSize;     // field 11, trimmed
    std::string TargetConfFormat;   // field 12, trimmed: the configuration assembly key
    // Rates and sizes as written (a number or a ParamN reference), trimmed; the import takes
    // them over only when asked to (see connectionCellValues).
    std::string RpiOT;   // field 3, microseconds
    std::string SizeOT;  // field 4, bytes
    std::string RpiTO;   // field 6
    std::string SizeTO;  // field 7
    // Formats as written, trimmed: an assembly key ("Assem150") that can state a size the
    // size field leaves empty.
    std::string FormatOT;  // field 5
    std::string FormatTO;  // field 8

    bool operator==(const TConnData&) const = default;
};

// The device identity of the "[Device]" section.
struct EdsDeviceIdentity {
    std::uint16_t VendCode = 0;
    std::uint16_t ProdType = 0;
    std::uint16_t ProdCode = 0;
    std::uint8_t MajRev = 0;
    std::uint8_t MinRev = 0;

    bool allZero() const { return !VendCode && !ProdType && !ProdCode && !MajRev && !MinRev; }
    bool operator==(const EdsDeviceIdentity&) const = default;
};

// What the connection selection shows of an EDS file.
struct EdsConnections {
    bool fileFound = false;
    EdsDeviceIdentity device;
    std::vector<TConnData> List_Conn;  // in EDS order
};

// The path buffer of one connection entry holds this many bytes; further bytes are not stored.
inline constexpr std::size_t kMaxPathBytes = 1001;

// An EDS file read once: its text (which the configuration decoding reads again in place) and
// its connections.
struct EdsDocument {
    EdsText text;
    EdsConnections connections;
};

// Reads the "[Device]" and "[Connection Manager]" sections of an EDS text (UTF-8) in one pass
// over its lines, which also finds the sections the configuration decoding needs. `alsoVisit`
// gets every line of that pass as scanEdsText's visitor does (a caller's own reading).
EdsDocument readEdsDocument(std::string text, const EdsLineVisitor& alsoVisit = {});

// The same for the file at `path`; nullopt when it does not exist or cannot be read.
std::optional<EdsDocument> readEdsDocumentFile(const std::string& path);

// Reads the "[Device]" and "[Connection Manager]" sections of EDS lines (as read from the
// file, before the line handling).
EdsConnections readEdsConnections(const std::vector<std::string>& lines);

// The same for the file at `path`; a missing or unreadable file gives fileFound false and no
// connections (the caller then shows texts::ErrorNoValidConnectionFound).
EdsConnections readEdsConnectionsFile(const std::string& path);

// The integer value of an upper-cased "[Device]" line for the key `DevObj` (such as
// "VENDCODE ="): the text after the key and one blank, up to its first ";". 0 when invalid or
// when the line has no ";".
std::int64_t GetDeviceValue(std::string_view str, std::string_view DevObj);

// The fields of a collected "[Connection Manager]" entry: cut at "," and ";" outside double
// quotes; the quotes stay. Views into `entry`.
std::vector<std::string_view> splitConnectionFields(std::string_view entry);

// Decodes one collected "[Connection Manager]" entry (the text after "ConnectionN =", its
// continuation lines appended) and appends it to List_Conn when it is usable.
// Returns whether it was appended.
// A path token "[ParamN]" stands for the bytes `paramBytes` gives for "ParamN" (the
// parameter's default value); nullopt passes the token over.
using PathParamBytes = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view)>;
bool DecodeConnStr(std::string_view ConnStr, std::vector<TConnData>& List_Conn,
                   const PathParamBytes& paramBytes = {});

// The bytes of a connection path text: blank-separated hexadecimal tokens of 0..FF, and the
// bytes of "[ParamN]" tokens from `paramBytes`; other tokens are passed over (`passedOver`
// gets each of them and its offset in `pathField`). At most kMaxPathBytes bytes.
using PathTokenPassedOver = std::function<void(std::size_t offset, std::string_view token)>;
std::vector<std::uint8_t> decodePathBytes(std::string_view pathField,
                                          const PathParamBytes& paramBytes = {},
                                          const PathTokenPassedOver& passedOver = {});

class EdsParamsIndex;
// The bytes a "[ParamN]" path token stands for: the default value of parameter `name`,
// little-endian in its data size; nullopt when it has no entry, no default or a data size
// outside 1..8.
std::optional<std::vector<std::uint8_t>> parameterDefaultBytes(EdsParamsIndex& params,
                                                               std::string_view name);

// Path segment readers. `pos` is the index of the segment byte in Path; on return it is the
// index of the segment's last byte. Bytes beyond the end of Path read as 0.
std::uint32_t Get_Instance(const std::vector<std::uint8_t>& Path, std::int64_t& pos);
std::uint32_t Get_ConnectionPoint(const std::vector<std::uint8_t>& Path, std::int64_t& pos);

// The electronic key of the import: vendor, product type, product code (each little-endian),
// major revision + 0x80, minor revision, as "0x01, 0x00, ..."; empty when all five are 0.
std::string electronicKeyText(const EdsDeviceIdentity& device);

// "Default" for the values the scanner uses by default (O > T: 4, T > O: 0), else the number.
std::string dimHeaderOTText(std::uint8_t v);
std::string dimHeaderTOText(std::uint8_t v);

// The nine cells of a connection's row in the selection grid: "Connection" + ConnIndex, name,
// help, Instance O > T, Conn. Point O > T, Instance T > O, Conn. Point T > O, Dim Header O > T,
// Dim Header T > O.
std::array<std::string, 9> connectionGridRow(const TConnData& c);

}  // namespace quillon::eip
