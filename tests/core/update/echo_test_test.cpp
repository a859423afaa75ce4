/*
 * Tests Send_Ping, the device-search echo loop, with a fake clock and a scripted echo client, so
 * timing is deterministic and no network is used. FakeClient advances FakeClock to model each
 * reply or time-out and records every host it is asked. The tests use this to check the attempt
 * count, the elapsed fake time and the PingResult chosen for each kind of answer.
 */
#include "core/update/echo_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::update {
namespace {

// A clock that only moves when told.
class FakeClock final : public EchoClock {
  public:
    std::int64_t nowMs() override { return now; }
    void idle(int ms) override { now += ms; }
    // Starts at a nonzero time, so the tests measure elapsed time as now minus 1000000.
    std::int64_t now = 1000000;
};

// An echo client that answers from a script; a time-out costs the full wait.
class FakeClient final : public EchoClient {
  public:
    enum class Answer { Reply, Timeout, SendFailure };
    FakeClient(FakeClock& clock, Answer answer) : m_clock(clock), m_answer(answer) {}
    // Also checks that Send_Ping sends the same 24-byte payload with a 400 ms time-out on every
    // attempt. A reply costs 1 ms and returns the byte count. A time-out returns 0 after the full
    // wait. A send failure returns nullopt without moving the clock.
    std::optional<int> echo(std::string_view host, std::string_view data, int timeoutMs) override {
        hosts.emplace_back(host);
        EXPECT_EQ(data, "abcdefghijklmnopqrstuvwa");
        EXPECT_EQ(timeoutMs, 400);
        switch (m_answer) {
            case Answer::Reply:
                m_clock.now += 1;
                return static_cast<int>(data.size());
            case Answer::Timeout:
                m_clock.now += timeoutMs;
                return 0;
            case Answer::SendFailure:
                return std::nullopt;
        }
        return std::nullopt;
    }
    std::vector<std::string> hosts;

  private:
    FakeClock& m_clock;
    Answer m_answer;
};

TEST(SendPing, DeviceThatAlwaysAnswersIsFoundAfterTwoAttempts) {
    FakeClock clock;
    FakeClient client(clock, FakeClient::Answer::Reply);
    const PingOutcome r = Send_Ping(client, clock, "192.168.1.10");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.ping_res, PingResult::Data);
    EXPECT_EQ(r.attempts, 2);
    EXPECT_EQ(client.hosts, (std::vector<std::string>{"192.168.1.10", "192.168.1.10"}));
    EXPECT_LT(clock.now - 1000000, 100);
}

TEST(SendPing, SilentDeviceIsRetriedForAboutFiveSecondsThenNotFound) {
    FakeClock clock;
    FakeClient client(clock, FakeClient::Answer::Timeout);
    const PingOutcome r = Send_Ping(client, clock, "10.0.0.9");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.ping_res, PingResult::NoData);  // shown as "Device Not Found!"
    const auto elapsed = clock.now - 1000000;
    // Each time-out costs 400 ms, so 12 attempts reach only 4800 ms and a 13th is made, ending at
    // 5200 ms. The last attempt can overrun 5000 by up to one wait, which is why the upper bound
    // is 5000 + 410.
    EXPECT_GT(elapsed, 5000);
    EXPECT_LE(elapsed, 5000 + 410);
    EXPECT_EQ(r.attempts, 13);
}

TEST(SendPing, RequestThatCannotBeSentEndsTheTestAtOnce) {
    FakeClock clock;
    FakeClient client(clock, FakeClient::Answer::SendFailure);
    const PingOutcome r = Send_Ping(client, clock, "192.168.1.300");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.ping_res, PingResult::None);  // shown as "Error!!! Check the Ip Address"
    EXPECT_EQ(r.attempts, 1);
}

}  // namespace
}  // namespace quillon::update
