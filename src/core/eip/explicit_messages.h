#pragma once
// Read-only explicit messaging over the EtherNet/IP encapsulation on TCP, without sockets:
// RegisterSession, UnRegisterSession and SendRRData carrying an unconnected Get_Attribute_Single
// or Get_Attribute_All request, and the decoding of the replies. Nothing here can build a
// message that changes a device.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/eip/list_identity.h"

namespace quillon::eip {

inline constexpr std::uint16_t kRegisterSessionCommand = 0x0065;
inline constexpr std::uint16_t kUnRegisterSessionCommand = 0x0066;
inline constexpr std::uint16_t kSendRRDataCommand = 0x006F;
inline constexpr std::uint16_t kNullAddressItemType = 0x0000;
inline constexpr std::uint16_t kUnconnectedDataItemType = 0x00B2;
inline constexpr std::uint8_t kServiceGetAttributeAll = 0x01;
inline constexpr std::uint8_t kServiceGetAttributeSingle = 0x0E;
inline constexpr std::uint16_t kEipTcpPort = 44818;

inline constexpr std::uint16_t kIdentityClass = 0x01;
inline constexpr std::uint16_t kAssemblyClass = 0x04;

// CIP general status codes the checks act on.
inline constexpr std::uint8_t kCipServiceNotSupported = 0x08;
inline constexpr std::uint8_t kCipAttributeNotSupported = 0x14;

// The request of one attribute (or of all, without one) of a class instance. Class and
// instance above 255 use the 16-bit logical segments.
struct CipRequest {
    std::uint8_t service = kServiceGetAttributeSingle;
    std::uint16_t classId = 0;
    std::uint32_t instance = 0;  // at most 0xFFFF
    std::optional<std::uint8_t> attribute;
};

std::vector<std::uint8_t> encodeRegisterSession();
std::vector<std::uint8_t> encodeUnRegisterSession(std::uint32_t session);
// The message-router request alone (service, path size in words, path).
std::vector<std::uint8_t> encodeCipRequest(const CipRequest& request);
// SendRRData with a Null Address Item and an Unconnected Data Item holding the request.
std::vector<std::uint8_t> encodeSendRRData(std::uint32_t session, const CipRequest& request);

// The size of the first encapsulation message at the start of a TCP stream: nothing until
// its 24-byte header has arrived, then the header plus its declared length.
std::optional<std::size_t> encapsulationFrameSize(std::span<const std::uint8_t> stream);

// The session handle of a RegisterSession reply. Rejected with the reason: a short frame,
// another command, a length that disagrees with the bytes, a non-zero status, a zero handle.
common::Result<std::uint32_t> decodeRegisterSessionReply(std::span<const std::uint8_t> frame);

// A CIP reply. A failed request has a non-zero general status and possibly extended status
// words; `data` holds what follows the status (empty for most failures).
struct CipReply {
    std::uint8_t generalStatus = 0;
    std::vector<std::uint16_t> extendedStatus;
    std::vector<std::uint8_t> data;
};

// Decodes a SendRRData reply to `request` sent on `session`. Rejected with the reason: a short
// frame, another command, a length that disagrees with the bytes, a non-zero encapsulation
// status, another session handle, an item running past the end, no Unconnected Data Item, a
// reply service that does not match the request, status words past the item.
common::Result<CipReply> decodeSendRRDataReply(std::span<const std::uint8_t> frame,
                                               std::uint32_t session, const CipRequest& request);

// "0x05 path destination unknown", with " (extended status 0x0114)" per extended word; a code
// without a name shows as "0x2A error".
std::string cipStatusText(std::uint8_t general, std::span<const std::uint16_t> extended = {});

// The Identity object's attributes 1-7 as Get_Attribute_All returns them (bytes past the
// product name are ignored). Rejected when the data ends before the product name does.
common::Result<AdapterIdentity> decodeIdentityAll(std::span<const std::uint8_t> data);
// One Identity attribute read by Get_Attribute_Single (1 vendor ID, 2 device type, 3 product
// code, 4 revision, 6 serial number, 7 product name) stored into `id`; an Error when the data
// is too short for it.
common::Status decodeIdentityAttribute(std::uint8_t attribute, std::span<const std::uint8_t> data,
                                       AdapterIdentity& id);

}  // namespace quillon::eip
