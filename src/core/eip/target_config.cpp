/*
 * Turns a target configuration taken from an EDS file into its configuration bytes and their text
 * form, and maps parameter values to and from their enumeration descriptions. configBytes lays the
 * parameters end to end in little-endian order and pads up to the declared Size. neededBytes
 * computes the length of that same layout without the kMaxConfigBytes cap. GetConfigStrData
 * formats the bytes with formatByteList.
 */
#include "core/eip/target_config.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/common/number_text.h"

namespace quillon::eip {

// Returns the description of the first entry whose Value equals Value after widening to 64 bits;
// if none matches, the result is an empty string.
std::string TTC_ParamObj::GetEnumString() const {
    for (const auto& e : ListEnum)
        if (static_cast<std::int64_t>(e.Value) == Value)
            return e.Description;
    return {};
}

// Returns the value of the first entry with a matching description; an unknown description gives
// Default.
std::int64_t TTC_ParamObj::SetValueFromEnum(std::string_view Val_Enum) const {
    for (const auto& e : ListEnum)
        if (e.Description == Val_Enum)
            return e.Value;
    return Default;
}

namespace {

// Writes `count` bytes, lowest first, with zeros beyond the eighth, and stops once out holds
// kMaxConfigBytes. For example, bits 0x1234 with count 3 give 34 12 00, and a count of 0 or less
// writes nothing.
void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t bits, std::int64_t count) {
    for (std::int64_t i = 0; i < count && static_cast<std::int64_t>(out.size()) < kMaxConfigBytes;
         ++i)
        out.push_back(i < 8 ? static_cast<std::uint8_t>(bits >> (8 * i)) : 0);
}

// IEEE single of a double. Values beyond the single range become infinities (the hardware
// rounding) instead of an undefined conversion.
float toSingle(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax)
        return std::numeric_limits<float>::infinity();
    if (v < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

}  // namespace

std::vector<std::uint8_t> TTargetConfig::configBytes() const {
    std::vector<std::uint8_t> out;
    for (const auto& p : ListParamObject) {
        // Padding members write DataSizeByte zero bytes. REAL always takes 4 bytes and LREAL 8,
        // whatever DataSizeByte says.
        if (p.Empty)
            appendLittleEndian(out, 0, p.DataSizeByte);
        else if (p.DataType == kDataTypeReal)
            appendLittleEndian(out, std::bit_cast<std::uint32_t>(toSingle(p.ValueReal)), 4);
        else if (p.DataType == kDataTypeLReal)
            appendLittleEndian(out, std::bit_cast<std::uint64_t>(p.ValueReal), 8);
        else
            appendLittleEndian(out, static_cast<std::uint64_t>(p.Value), p.DataSizeByte);
    }
    // Pads with zeros up to Size when Size parses as a positive number, capped at kMaxConfigBytes.
    // Bytes already past Size are kept, not cut.
    const auto size = common::parseNumberText(common::trimmed(Size));
    if (size && *size > 0) {
        const std::int64_t target = std::min<std::int64_t>(*size, kMaxConfigBytes);
        while (static_cast<std::int64_t>(out.size()) < target)
            out.push_back(0);
    }
    return out;
}

std::int64_t TTargetConfig::neededBytes() const {
    std::int64_t n = 0;
    for (const auto& p : ListParamObject) {
        // Uses the same widths as configBytes, with a negative DataSizeByte counted as 0.
        if (!p.Empty && p.DataType == kDataTypeReal)
            n += 4;
        else if (!p.Empty && p.DataType == kDataTypeLReal)
            n += 8;
        else
            n += std::max<std::int64_t>(p.DataSizeByte, 0);
    }
    // Returns the larger of the layout length and Size, with no cap.
    const auto size = common::parseNumberText(common::trimmed(Size));
    return size && *size > n ? *size : n;
}

std::string TTargetConfig::GetConfigStrData() const {
    return formatByteList(configBytes(), ",");
}

TTargetConfig CopyTargetConf(const TTargetConfig& source) {
    return source;
}

// {0x01, 0xAB} with "," gives "0x01,0xAB". Each byte takes 4 characters plus a separator, which
// the reserve covers.
std::string formatByteList(const std::vector<std::uint8_t>& bytes, std::string_view separator) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * (4 + separator.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s += separator;
        s += "0x";
        s += kHex[bytes[i] >> 4];
        s += kHex[bytes[i] & 0xF];
    }
    return s;
}

}  // namespace quillon::eip
