/*
 * Checks one scan-list row against its adapter without changing anything, as a step machine that
 * RowCheck drives and checkRow runs over a caller-supplied transport. Each reply frame moves the
 * machine from session registration to the Identity object (all at once, or attribute by attribute
 * when that service is refused), then to one size query per assembly the row uses. Findings go
 * into m_result as problems, which fail the row, or warnings, which do not; keyProblems judges the
 * electronic key against the identity that was read. Once the machine is done, closing() gives the
 * unregister message only when a session was obtained.
 */
#include "core/image/online_check.h"

#include <array>

#include "core/eip/wire_bytes.h"

namespace quillon::image {

namespace {

// The Identity attributes read one by one when Get_Attribute_All is not supported.
constexpr std::array<std::uint8_t, 6> kIdentityAttributes{1, 2, 3, 4, 6, 7};

// Joins the two parts with a dot, so major 3 and minor 1 give "3.1".
std::string revisionText(unsigned major, unsigned minor) {
    return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

bool isDeviceAddress(const std::array<std::uint8_t, 4>& ip) {
    return ip[0] != 0 && ip[0] < 224;
}

// Bytes 0–5 hold three little-endian 16-bit fields, byte 6 holds the compatibility bit (0x80) and
// a 7-bit major revision, and byte 7 holds the minor revision. A zero vendor, product or type
// matches any device, and each field that differs adds its own problem.
std::vector<std::string> keyProblems(std::span<const std::uint8_t> key,
                                     const eip::AdapterIdentity& d) {
    std::vector<std::string> out;
    // A missing key reaches here as an empty span, so it is reported the same way as a key of the
    // wrong length.
    if (key.size() != 8)
        return {"electronic key unreadable"};
    const std::uint16_t vendor = eip::le16(key, 0);
    const std::uint16_t type = eip::le16(key, 2);
    const std::uint16_t product = eip::le16(key, 4);
    // Byte 6 of 0x83 means compatible with major 3; 0x03 means exact with major 3.
    const bool compatible = (key[6] & 0x80) != 0;
    const unsigned major = key[6] & 0x7Fu;
    const unsigned minor = key[7];
    auto differs = [&](const char* what, unsigned keyValue, unsigned device, const char* ext) {
        out.push_back(std::string("electronic key: ") + what + " " + std::to_string(keyValue) +
                      ", device has " + std::to_string(device) + " (the adapter would refuse " +
                      "the connection with extended status " + ext + ")");
    };
    if (vendor != 0 && vendor != d.vendorId)
        differs("vendor ID", vendor, d.vendorId, "0x0114");
    if (product != 0 && product != d.productCode)
        differs("product code", product, d.productCode, "0x0114");
    if (type != 0 && type != d.deviceType)
        differs("device type", type, d.deviceType, "0x0115");
    // In compatible mode the majors must match and the minor must be between 1 and the device's:
    // key 3.2 accepts device 3.5 but refuses 3.1, and minor 0 always fails. In exact mode, major 0
    // skips the revision check, and minor 0 accepts any minor of a matching major.
    bool revisionOk = true;
    if (compatible)
        revisionOk = major == d.majorRevision && minor > 0 && minor <= d.minorRevision;
    else if (major != 0)
        revisionOk = major == d.majorRevision && (minor == 0 || minor == d.minorRevision);
    if (!revisionOk)
        out.push_back("electronic key: revision " + revisionText(major, minor) +
                      (compatible ? " (compatible)" : " (exact)") + ", device has " +
                      revisionText(d.majorRevision, d.minorRevision) +
                      " (the adapter would refuse the connection with extended status 0x0116)");
    return out;
}

// Reads the ip and sizes from `row` before moving it into m_result. Each direction with a non-zero
// size gets a query against its connection point, and the configuration gets one when a data
// segment exists. m_sizes holds pointers into this object's own m_result.
RowCheck::RowCheck(CompiledRow row) {
    m_result.ip = eip::dottedAddress(eip::addressOfOctets(row.ip));
    m_result.input.expected = row.numInput;
    m_result.output.expected = row.numOutput;
    if (row.dataSegment)
        m_result.config = SizeCheck{static_cast<std::uint32_t>(row.dataSegment->size()), {}};
    m_result.row = std::move(row);
    const CompiledRow& r = m_result.row;
    // A direction without data points at a heartbeat, often no real assembly.
    if (r.numInput != 0)
        m_sizes.push_back({&m_result.input, "input", r.connPointTO, false});
    if (r.numOutput != 0)
        m_sizes.push_back({&m_result.output, "output", r.connPointOT, false});
    // The configuration is looked up at instanceOT and marked warnOnly, so a size that differs
    // only warns.
    if (m_result.config)
        m_sizes.push_back({&*m_result.config, "configuration", r.instanceOT, true});
    // A bad address finishes the check before any message is built, so checkRow returns at once
    // with only this problem.
    if (!isDeviceAddress(r.ip)) {
        m_result.problems.push_back("IP address " + m_result.ip + " is not a device address");
        m_done = true;
        m_step = Step::Done;
    }
}

std::vector<std::uint8_t> RowCheck::start() {
    m_step = Step::Register;
    return eip::encodeRegisterSession();
}

// Keeps the request so the reply decoder can match the reply to it, and so the Size step can tell
// which attribute was asked for.
std::optional<std::vector<std::uint8_t>> RowCheck::send(const eip::CipRequest& request) {
    m_request = request;
    return eip::encodeSendRRData(m_session, request);
}

// Returning nothing lets callers write `return finish();` to end the exchange.
std::optional<std::vector<std::uint8_t>> RowCheck::finish() {
    m_step = Step::Done;
    m_done = true;
    return std::nullopt;
}

// Reached only after a complete identity read, so the key verdict stays Unknown when the identity
// could not be read. A row without a stored key is judged as an empty key, which gives "electronic
// key unreadable" and Mismatch.
void RowCheck::identityRead() {
    m_result.identity = m_identity;
    const CompiledRow& r = m_result.row;
    if (!r.keyEnabled) {
        m_result.key = KeyVerdict::NotEnabled;
        return;
    }
    const std::vector<std::uint8_t> none;
    const auto problems = keyProblems(r.key ? *r.key : none, m_identity);
    m_result.key = problems.empty() ? KeyVerdict::Match : KeyVerdict::Mismatch;
    m_result.problems.insert(m_result.problems.end(), problems.begin(), problems.end());
}

// Leaving an identity step starts the size queries at index 0; any other call moves on to the next
// query. With no queries left, the exchange finishes.
std::optional<std::vector<std::uint8_t>> RowCheck::next() {
    if (m_step == Step::IdentityAll || m_step == Step::IdentitySingle) {
        // The identity is done, read or not; an unreadable key is a fault either way.
        const CompiledRow& r = m_result.row;
        // identityRead did not run when the identity was not read, so an unusable key has to be
        // reported here instead.
        if (!m_result.identity && r.keyEnabled && (!r.key || r.key->size() != 8))
            m_result.problems.push_back("electronic key unreadable");
        m_step = Step::Size;
        m_size = 0;
    } else {
        ++m_size;
    }
    if (m_size >= m_sizes.size())
        return finish();
    // Asks first for attribute 4 of the assembly; reply() falls back to attribute 3 when 4 is not
    // supported.
    return send({eip::kServiceGetAttributeSingle, eip::kAssemblyClass, m_sizes[m_size].instance,
                 std::uint8_t{4}});
}

// Records the device's size. A mismatch such as Num Input 8 against 6 bytes in assembly 100 gives
// "input size: Num Input 8, assembly 100 has 6 bytes".
void RowCheck::sizeRead(std::uint32_t size) {
    const SizeQuery& q = m_sizes[m_size];
    q.target->device = size;
    if (size == q.target->expected)
        return;
    std::string text;
    if (q.warnOnly)
        text = "configuration size: data segment " + std::to_string(q.target->expected) +
               " bytes, assembly " + std::to_string(q.instance) + " has " + std::to_string(size) +
               " bytes";
    else
        text = std::string(q.what) +
               " size: " + (q.target == &m_result.input ? "Num Input " : "Num Output ") +
               std::to_string(q.target->expected) + ", assembly " + std::to_string(q.instance) +
               " has " + std::to_string(size) + " bytes";
    (q.warnOnly ? m_result.warnings : m_result.problems).push_back(text);
}

// Frames that arrive after the end are ignored. The Register step decodes a session reply, and
// every later step decodes a SendRRData reply checked against the session and the last request.
std::optional<std::vector<std::uint8_t>> RowCheck::reply(std::span<const std::uint8_t> frame) {
    if (m_done)
        return std::nullopt;
    if (m_step == Step::Register) {
        const auto session = eip::decodeRegisterSessionReply(frame);
        if (!session) {
            m_result.problems.push_back("no session: " + session.error().message);
            return finish();
        }
        m_session = *session;
        m_result.reachable = true;
        m_step = Step::IdentityAll;
        return send({eip::kServiceGetAttributeAll, eip::kIdentityClass, 1, std::nullopt});
    }

    const auto decoded = eip::decodeSendRRDataReply(frame, m_session, m_request);
    if (!decoded) {
        m_result.problems.push_back("unreadable reply: " + decoded.error().message);
        return finish();
    }
    const eip::CipReply& rep = *decoded;
    const std::string status = eip::cipStatusText(rep.generalStatus, rep.extendedStatus);

    if (m_step == Step::IdentityAll) {
        // A refused Get_Attribute_All switches to reading attributes 1, 2, 3, 4, 6 and 7 one by
        // one.
        if (rep.generalStatus == eip::kCipServiceNotSupported) {
            m_step = Step::IdentitySingle;
            m_identityAttribute = 0;
            return send(
                {eip::kServiceGetAttributeSingle, eip::kIdentityClass, 1, kIdentityAttributes[0]});
        }
        // Any other error leaves the identity unread and goes on to the size queries.
        if (rep.generalStatus != 0) {
            m_result.problems.push_back("identity 1: " + status);
        } else if (auto id = eip::decodeIdentityAll(rep.data)) {
            m_identity = *id;
            identityRead();
        } else {
            m_result.problems.push_back("identity 1: " + id.error().message);
        }
        return next();
    }

    if (m_step == Step::IdentitySingle) {
        const std::uint8_t attribute = kIdentityAttributes[m_identityAttribute];
        const std::string where = "identity 1 attribute " + std::to_string(attribute) + ": ";
        // Any failed attribute gives up on the rest, so identityRead never runs and
        // m_result.identity stays empty.
        if (rep.generalStatus != 0) {
            m_result.problems.push_back(where + status);
            return next();
        }
        if (auto s = eip::decodeIdentityAttribute(attribute, rep.data, m_identity)) {
            m_result.problems.push_back(where + s->message);
            return next();
        }
        // After the last attribute, the identity assembled from the single replies is judged.
        if (++m_identityAttribute < kIdentityAttributes.size())
            return send({eip::kServiceGetAttributeSingle, eip::kIdentityClass, 1,
                         kIdentityAttributes[m_identityAttribute]});
        identityRead();
        return next();
    }

    // Step::Size
    const SizeQuery& q = m_sizes[m_size];
    // Tells the first query (attribute 4) apart from its fallback (attribute 3); m_size does not
    // change between the two.
    const std::uint8_t attribute = m_request.attribute.value_or(0);
    const std::string where =
        "assembly " + std::to_string(q.instance) + " attribute " + std::to_string(attribute) + ": ";
    auto& notes = q.warnOnly ? m_result.warnings : m_result.problems;
    if (rep.generalStatus == 0) {
        // Attribute 3 returns the assembly's data itself, so its length is the size; attribute 4
        // returns the size as a little-endian 16-bit value.
        if (attribute == 3) {
            sizeRead(static_cast<std::uint32_t>(rep.data.size()));
        } else if (rep.data.size() < 2) {
            notes.push_back(where + "reply too short (" + std::to_string(rep.data.size()) +
                            " bytes)");
        } else {
            sizeRead(eip::le16(rep.data, 0));
        }
        return next();
    }
    if (attribute == 4 && (rep.generalStatus == eip::kCipAttributeNotSupported ||
                           rep.generalStatus == eip::kCipServiceNotSupported))
        return send(
            {eip::kServiceGetAttributeSingle, eip::kAssemblyClass, q.instance, std::uint8_t{3}});
    // A size that cannot be read even through attribute 3 is only a warning, whatever the row's
    // warnOnly says.
    if (attribute == 3)
        m_result.warnings.push_back(std::string(q.what) + " assembly " +
                                    std::to_string(q.instance) + ": size not readable (" + status +
                                    ")");
    else
        notes.push_back(where + status);
    return next();
}

// A failure during Register means no session was ever obtained, so it is reported as
// unreachability.
void RowCheck::fail(const std::string& reason) {
    if (m_done)
        return;
    if (m_step == Step::Register)
        m_result.problems.push_back("not reachable: " + reason);
    else
        m_result.problems.push_back(reason);
    finish();
}

// A session of 0 counts as none registered, so nothing needs to be unregistered.
std::optional<std::vector<std::uint8_t>> RowCheck::closing() const {
    if (!m_done || m_session == 0)
        return std::nullopt;
    return eip::encodeUnRegisterSession(m_session);
}

RowCheckResult checkRow(const CompiledRow& row, const Exchange& exchange) {
    RowCheck check(row);
    if (check.done())
        return check.result();
    std::optional<std::vector<std::uint8_t>> message = check.start();
    // Runs until reply() returns nothing or the transport fails.
    while (message) {
        const auto answer = exchange(*message);
        if (!answer) {
            check.fail(answer.error().message);
            break;
        }
        message = check.reply(*answer);
    }
    // The reply to the unregister message is ignored.
    if (const auto bye = check.closing())
        (void)exchange(*bye);
    return check.result();
}

// Problems A and B with warning W give "A; B (warning: W)"; no problems and warning W give "ok
// (warning: W)".
std::string rowCheckSummary(const RowCheckResult& r) {
    std::string out;
    for (const std::string& p : r.problems)
        out += (out.empty() ? "" : "; ") + p;
    if (out.empty())
        out = "ok";
    for (const std::string& w : r.warnings)
        out += " (warning: " + w + ")";
    return out;
}

}  // namespace quillon::image
