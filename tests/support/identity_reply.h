#pragma once
// ListIdentity reply datagrams for tests, written byte by byte.
#include <cstdint>
#include <string>
#include <vector>

namespace quillon::testing {

struct IdentityFields {
    std::uint16_t vendor = 1;
    std::uint16_t deviceType = 12;
    std::uint16_t productCode = 34;
    std::uint8_t major = 2;
    std::uint8_t minor = 1;
    std::uint16_t status = 0x0030;
    std::uint32_t serial = 0x00A1B2C3;
    std::string name = "Valve bank";  // bytes as sent
    std::uint8_t state = 3;
};

inline void putLe16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void putLe32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    putLe16(b, v & 0xFFFF);
    putLe16(b, v >> 16);
}

// The data of an Identity item (type 0x0C).
inline std::vector<std::uint8_t> identityItemData(const IdentityFields& f) {
    std::vector<std::uint8_t> d;
    putLe16(d, 1);  // encapsulation version
    // Socket address, big-endian: AF_INET, port 44818, 10.0.0.7, eight zero bytes.
    for (std::uint8_t x : {0x00, 0x02, 0xAF, 0x12, 10, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0})
        d.push_back(x);
    putLe16(d, f.vendor);
    putLe16(d, f.deviceType);
    putLe16(d, f.productCode);
    d.push_back(f.major);
    d.push_back(f.minor);
    putLe16(d, f.status);
    putLe32(d, f.serial);
    d.push_back(static_cast<std::uint8_t>(f.name.size()));
    d.insert(d.end(), f.name.begin(), f.name.end());
    d.push_back(f.state);
    return d;
}

struct Item {
    std::uint16_t type;
    std::vector<std::uint8_t> data;
};

// A ListIdentity reply holding `items`, with the encapsulation header's command and status.
inline std::vector<std::uint8_t> identityReply(const std::vector<Item>& items,
                                               std::uint16_t command = 0x0063,
                                               std::uint32_t status = 0) {
    std::vector<std::uint8_t> data;
    putLe16(data, static_cast<std::uint32_t>(items.size()));
    for (const Item& i : items) {
        putLe16(data, i.type);
        putLe16(data, static_cast<std::uint32_t>(i.data.size()));
        data.insert(data.end(), i.data.begin(), i.data.end());
    }
    std::vector<std::uint8_t> b;
    putLe16(b, command);
    putLe16(b, static_cast<std::uint32_t>(data.size()));
    putLe32(b, 0);       // session
    putLe32(b, status);  // status
    for (int i = 0; i < 8; ++i)
        b.push_back(0);  // sender context
    putLe32(b, 0);       // options
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline std::vector<std::uint8_t> identityReply(const IdentityFields& f) {
    return identityReply({{0x0C, identityItemData(f)}});
}

}  // namespace quillon::testing
