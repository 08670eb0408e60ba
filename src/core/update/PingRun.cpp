/*
 * Runs a ping check: ping_run sends echo requests through a Pinger and polls for each reply with
 * zero waits, while a PingClock supplies the time and the pauses, until enough answers arrive or
 * the time budget is spent. SteadyPingClock is the real clock for it. The verdict rests on the
 * last request alone, and an exception from the pinger ends the run as Failed.
 */
#include "core/update/PingRun.h"

#include <exception>
#include <thread>

namespace cx {

std::int64_t SteadyPingClock::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A zero or negative duration returns at once.
void SteadyPingClock::pause(std::chrono::milliseconds d) {
    if (d.count() > 0) std::this_thread::sleep_for(d);
}

int PingRunResult::text() const {
    switch (outcome) {
    case Found: return Text_Device_Found;
    case NotFound: return Text_Device_Not_Found;
    case Failed: return Text_Check_IP_Address;
    }
    // Reached only for a value outside the enum; it gives the address-check text.
    return Text_Check_IP_Address;
}

PingRunResult ping_run(Pinger& pinger, PingClock& clock, const std::string& host) {
    PingRunResult result;
    const std::int64_t start = clock.now_ms();
    // Outcome of the latest request: 0 none yet, 1 answered, 2 not answered. Reset once per run,
    // not per request.
    int ping = 0;
    try {
        do {
            const std::int64_t t0 = clock.now_ms();
            ++result.requests;
            pinger.send_request(host);
            // Replies are always polled with a zero wait, so all waiting goes through clock.pause
            // and a test clock controls the time fully.
            bool answered = pinger.reply_arrived(std::chrono::milliseconds(0));
            while (!answered && clock.now_ms() - t0 <= Ping_Timeout.count()) {
                clock.pause(Ping_Slice);
                answered = pinger.reply_arrived(std::chrono::milliseconds(0));
            }
            ping = answered ? 1 : 2;
            if (ping == 1) ++result.answers;
        } while (result.answers < Ping_Answers_Needed && clock.now_ms() - start <= Ping_Budget_Ms);
    } catch (const std::exception& e) {
        result.outcome = PingRunResult::Failed;
        result.error = e.what();
        return result;
    }
    // If the last request goes unanswered when the budget ends, the result is NotFound however
    // many earlier ones were answered.
    result.outcome = ping == 1 ? PingRunResult::Found : PingRunResult::NotFound;
    return result;
}

std::string join_ip(const std::array<std::string, 4>& octets) {
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

}  // namespace cx
