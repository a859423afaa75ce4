#pragma once
// A simulated EtherNet/IP adapter for tests: answers RegisterSession, UnRegisterSession and
// SendRRData with Get_Attribute_All / Get_Attribute_Single of the Identity object and of
// assemblies, byte by byte as a device would. Anything else gets an error reply; every request
// is recorded (command and, for SendRRData, the CIP service) so that a test can prove which
// messages were sent.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillon::testing {

// One logged request; service and path stay zero and empty unless the frame is a SendRRData long
// enough to carry a CIP request, and path keeps the raw segment bytes.
struct RecordedRequest {
    std::uint16_t command = 0;
    std::uint8_t service = 0;  // SendRRData only
    std::vector<std::uint8_t> path;
};

class CipAdapter {
  public:
    std::uint16_t vendorId = 1;
    std::uint16_t deviceType = 12;
    std::uint16_t productCode = 100;
    std::uint8_t major = 2;
    std::uint8_t minor = 3;
    std::uint32_t serial = 0x00C0FFEE;
    std::string name = "Test Adapter";
    bool getAllSupported = true;
    bool sizeAttributeSupported = true;                 // assembly attribute 4
    std::map<std::uint32_t, std::uint16_t> assemblies;  // instance -> size in bytes
    std::uint32_t session = 0x11223344;

    // The reply to one request frame; empty when none is due (UnRegisterSession).
    std::vector<std::uint8_t> answer(std::span<const std::uint8_t> req) {
        std::lock_guard lock(m_mutex);
        RecordedRequest rec;
        // Shorter than an encapsulation header: nothing is logged and no reply is sent.
        if (req.size() < 24)
            return {};
        rec.command = static_cast<std::uint16_t>(req[0] | (req[1] << 8));
        std::vector<std::uint8_t> out;
        // RegisterSession: the request is echoed with the session handle written at header offset
        // 4.
        if (rec.command == 0x0065) {
            m_log.push_back(rec);
            out.assign(req.begin(), req.end());
            put32at(out, 4, session);
            return out;
        }
        if (rec.command == 0x0066) {
            m_log.push_back(rec);
            return {};
        }
        // Any other command, or a SendRRData too short for the 16 bytes before the CIP request
        // plus service and path size, gets the 24-byte header back with length zeroed and status 1
        // at offset 8.
        if (rec.command != 0x006F || req.size() < 24 + 16 + 2) {
            m_log.push_back(rec);
            std::vector<std::uint8_t> bad(req.begin(), req.begin() + 24);
            bad[2] = bad[3] = 0;
            put32at(bad, 8, 0x0001);  // invalid command
            return bad;
        }
        const std::size_t cipAt = 24 + 16;
        rec.service = req[cipAt];
        // The path size counts 16-bit words; the copy stops at the frame's end, so a size larger
        // than the frame yields a shorter path instead of a read past it.
        const std::size_t words = req[cipAt + 1];
        rec.path.assign(
            req.begin() + static_cast<std::ptrdiff_t>(cipAt + 2),
            req.begin() + static_cast<std::ptrdiff_t>(std::min(req.size(), cipAt + 2 + 2 * words)));
        m_log.push_back(rec);

        std::uint16_t cls = 0;
        std::uint32_t inst = 0;
        std::optional<std::uint8_t> attr;
        // Walks two-byte 8-bit segments and four-byte 16-bit class or instance segments (pad byte,
        // then the little-endian value); an unknown or truncated segment ends the walk with what
        // was read. Example: 20 04 24 64 30 03 gives class 4, instance 100, attribute 3.
        for (std::size_t i = 0; i + 1 < rec.path.size();) {
            const std::uint8_t seg = rec.path[i];
            if (seg == 0x20)
                cls = rec.path[i + 1], i += 2;
            else if (seg == 0x24)
                inst = rec.path[i + 1], i += 2;
            else if (seg == 0x30)
                attr = rec.path[i + 1], i += 2;
            else if (seg == 0x21 && i + 3 < rec.path.size())
                cls = static_cast<std::uint16_t>(rec.path[i + 2] | (rec.path[i + 3] << 8)), i += 4;
            else if (seg == 0x25 && i + 3 < rec.path.size())
                inst = static_cast<std::uint32_t>(rec.path[i + 2] | (rec.path[i + 3] << 8)), i += 4;
            else
                break;
        }
        std::uint8_t status = 0;
        std::vector<std::uint8_t> data;
        // With getAllSupported false this request falls through to status 0x08 below.
        if (rec.service == 0x01 && cls == 1 && inst == 1 && getAllSupported) {
            data = identityAll();
        } else if (rec.service == 0x0E && cls == 1 && inst == 1 && attr) {
            data = identityAttribute(*attr);
            if (data.empty())
                status = 0x14;
        } else if (rec.service == 0x0E && cls == 4 && attr) {
            const auto a = assemblies.find(inst);
            if (a == assemblies.end())
                status = 0x05;
            else if (*attr == 4 && sizeAttributeSupported)
                data = {static_cast<std::uint8_t>(a->second & 0xFF),
                        static_cast<std::uint8_t>(a->second >> 8)};
            else if (*attr == 3)
                data.assign(a->second, 0x5A);
            else
                status = 0x14;
        } else {
            status = 0x08;
        }
        std::vector<std::uint8_t> cip = {static_cast<std::uint8_t>(rec.service | 0x80), 0, status,
                                         0};
        cip.insert(cip.end(), data.begin(), data.end());
        out.assign(req.begin(), req.begin() + 24);
        // The 16 bytes before the CIP reply: zero interface handle and timeout, item count 2, an
        // empty address item, then the 0xB2 item's type and length. A two-byte size reply makes
        // the CIP part 6 bytes, the body 22 and the frame 46.
        std::vector<std::uint8_t> body = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0xB2, 0};
        body.push_back(static_cast<std::uint8_t>(cip.size() & 0xFF));
        body.push_back(static_cast<std::uint8_t>(cip.size() >> 8));
        body.insert(body.end(), cip.begin(), cip.end());
        out.insert(out.end(), body.begin(), body.end());
        out[2] = static_cast<std::uint8_t>(body.size() & 0xFF);
        out[3] = static_cast<std::uint8_t>(body.size() >> 8);
        return out;
    }

    // A copy, so the caller can read it while answer() keeps appending.
    std::vector<RecordedRequest> log() const {
        std::lock_guard lock(m_mutex);
        return m_log;
    }

  private:
    static void put32at(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // An attribute above 7 yields an empty vector, which answer() turns into status 0x14.
    std::vector<std::uint8_t> identityAttribute(std::uint8_t a) const {
        switch (a) {
            case 1:
                return {lo(vendorId), hi(vendorId)};
            case 2:
                return {lo(deviceType), hi(deviceType)};
            case 3:
                return {lo(productCode), hi(productCode)};
            case 4:
                return {major, minor};
            case 5:
                return {0, 0};
            case 6:
                return {static_cast<std::uint8_t>(serial), static_cast<std::uint8_t>(serial >> 8),
                        static_cast<std::uint8_t>(serial >> 16),
                        static_cast<std::uint8_t>(serial >> 24)};
            case 7: {
                std::vector<std::uint8_t> s = {static_cast<std::uint8_t>(name.size())};
                s.insert(s.end(), name.begin(), name.end());
                return s;
            }
            default:
                return {};
        }
    }
    // With the defaults the seven attributes take 2+2+2+2+2+4+13 = 27 bytes, before the two extra
    // bytes.
    std::vector<std::uint8_t> identityAll() const {
        std::vector<std::uint8_t> d;
        for (std::uint8_t a = 1; a <= 7; ++a) {
            const auto v = identityAttribute(a);
            d.insert(d.end(), v.begin(), v.end());
        }
        d.push_back(3);     // state, attribute 8: past what a reader needs
        d.push_back(0x10);  // more vendor data
        return d;
    }
    static std::uint8_t lo(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
    static std::uint8_t hi(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }

    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_log;
};

}  // namespace quillon::testing
