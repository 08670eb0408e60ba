#pragma once
#include "core/update/Pinger.h"
#include "core/update/WizardTexts.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace cx {

// Time source and pause of a ping run. The wizard's pause processes pending window messages so
// the window stays responsive; tests use a clock that only moves when told.
class PingClock {
public:
    virtual ~PingClock() = default;
    // Monotonic milliseconds.
    virtual std::int64_t now_ms() = 0;
    // Waits about d (the wizard also processes pending window messages).
    virtual void pause(std::chrono::milliseconds d) = 0;
};

// steady_clock and a plain sleep.
class SteadyPingClock : public PingClock {
public:
    std::int64_t now_ms() override;
    void pause(std::chrono::milliseconds d) override;
};

inline constexpr std::chrono::milliseconds Ping_Timeout{400};
inline constexpr std::chrono::milliseconds Ping_Slice{10};
inline constexpr std::int64_t Ping_Budget_Ms = 10000;
inline constexpr int Ping_Answers_Needed = 2;

struct PingRunResult {
    enum Outcome { Found, NotFound, Failed } outcome = NotFound;
    int requests = 0;   // echo requests sent
    int answers = 0;    // of them answered
    std::string error;  // why the run failed (Failed only)

    bool found() const { return outcome == Found; }
    // Text number to show: 69, 70 or 71.
    int text() const;
};

// Pings host until two requests have been answered or more than 10 s have passed since the
// start (both tested after each request). Each request waits for its reply in pauses of 10 ms,
// at most until 400 ms have passed since it was sent. The outcome of the last request decides:
// Found when it was answered, NotFound otherwise. An error of the pinger (an unusable address,
// ICMP not permitted) ends the run as Failed.
PingRunResult ping_run(Pinger& pinger, PingClock& clock, const std::string& host);

// The address of the wizard's four octet fields: their texts joined with dots, as typed.
std::string join_ip(const std::array<std::string, 4>& octets);

}  // namespace cx
