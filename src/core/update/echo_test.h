#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::update {

// The data of every echo request sent to the device.
inline constexpr std::string_view kEchoData = "abcdefghijklmnopqrstuvwa";
inline constexpr int kEchoTimeoutMs = 400;
inline constexpr int kEchoBoundMs = 5000;

// Sends ICMP echo requests. The platform layer has the real one; tests use a fake.
class EchoClient {
  public:
    virtual ~EchoClient() = default;
    // Sends one echo request (sequence number 0) carrying data to host and waits up to
    // timeoutMs for its reply. Returns the number of data bytes the reply carried (0 for a
    // time-out or an error reply), or nothing when the request could not be sent (an address
    // the client cannot use, a socket failure).
    virtual std::optional<int> echo(std::string_view host, std::string_view data,
                                    int timeoutMs) = 0;
};

// Time for the echo test: a millisecond tick and a short pause that lets the window repaint.
class EchoClock {
  public:
    virtual ~EchoClock() = default;
    virtual std::int64_t nowMs() = 0;
    // Sleeps about ms milliseconds and processes pending window events.
    virtual void idle(int ms) = 0;
};

// What the latest echo reply said.
enum class PingResult {
    None = 0,    // no reply yet
    Data = 1,    // the reply carried data
    NoData = 2,  // it did not (time-out or error reply)
};

struct PingOutcome {
    bool found = false;
    PingResult ping_res = PingResult::None;
    int attempts = 0;
};

// The echo test of the update window: attempts until two replies carried data or 5 s have
// passed; found when the latest reply carried data. A request that cannot be sent ends the
// test at once, not found, with ping_res as it was.
PingOutcome Send_Ping(EchoClient& client, EchoClock& clock, std::string_view host);

}  // namespace quillon::update
