/*
 * Tests ping_run with a fake clock and a fake pinger, so no packet is sent and time moves only
 * through pause. FakePinger records each host, remembers when the latest request was sent, and
 * reports a reply once that request's delay has passed on the fake clock. The run's outcome, text
 * number and request and answer counts are compared with a table, and its timing with the budget.
 */
#include "core/update/PingRun.h"

#include "core/shell/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Time moves only when the run pauses.
class FakeClock : public cx::PingClock {
public:
    std::int64_t now_ms() override { return now; }
    void pause(std::chrono::milliseconds d) override {
        ++pauses;
        now += d.count();
    }
    // Starts at 5000, so the tests subtract 5000 to get the time the run spent.
    std::int64_t now = 5000;
    int pauses = 0;
};

// Answers request n (from 1) after delay(n) ms, or never when delay(n) < 0.
class FakePinger : public cx::Pinger {
public:
    FakePinger(FakeClock& clock, std::function<int(int)> delay) : clock_(clock), delay_(delay) {}
    void send_request(const std::string& host) override {
        hosts.push_back(host);
        // fail_at 0 never matches, since hosts has at least one entry after the push; the host is
        // recorded before the throw, so the failing request is counted too.
        if (fail_at == static_cast<int>(hosts.size())) throw cx::Error("no route to " + host);
        sent_at_ = clock_.now;
    }
    bool reply_arrived(std::chrono::milliseconds) override {
        // The request number is the count of sends so far, so the delay is looked up for the
        // latest request.
        int d = delay_(static_cast<int>(hosts.size()));
        // A reply counts once the elapsed fake time reaches the delay, so a delay of 0 answers at
        // the first look.
        return d >= 0 && clock_.now - sent_at_ >= d;
    }
    std::vector<std::string> hosts;
    int fail_at = 0;

private:
    FakeClock& clock_;
    std::function<int(int)> delay_;
    std::int64_t sent_at_ = 0;
};

struct RunCase {
    const char* name;
    std::function<int(int)> delay;
    cx::PingRunResult::Outcome outcome;
    int text;
    int requests;
    int answers;
};

class PingRun : public testing::TestWithParam<RunCase> {};

// From the table, a run ends after a second answer (after 2 requests, or 3 with a loss between),
// and Found needs the last request answered: one early answer followed by silence ends NotFound
// after 26 requests.
TEST_P(PingRun, OutcomeOfTheLastRequestDecides) {
    const RunCase& c = GetParam();
    FakeClock clock;
    FakePinger pinger(clock, c.delay);
    cx::PingRunResult r = cx::ping_run(pinger, clock, "127.0.0.1");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.text(), c.text);
    EXPECT_EQ(r.requests, c.requests);
    EXPECT_EQ(r.answers, c.answers);
    EXPECT_TRUE(r.error.empty());
    for (const std::string& h : pinger.hosts) EXPECT_EQ(h, "127.0.0.1");
}

// A silent request costs 41 pauses of 10 ms (it waits while at most 400 ms have passed), so the
// 10 s budget is exceeded after the 25th request.
INSTANTIATE_TEST_SUITE_P(
    Hosts, PingRun,
    testing::Values(
        RunCase{"AnswersAtOnce", [](int) { return 0; }, cx::PingRunResult::Found, 69, 2, 2},
        RunCase{"AnswersWithinTheTimeout", [](int) { return 390; }, cx::PingRunResult::Found, 69, 2, 2},
        RunCase{"Silent", [](int) { return -1; }, cx::PingRunResult::NotFound, 70, 25, 0},
        RunCase{"AnswersTooLate", [](int) { return 1000; }, cx::PingRunResult::NotFound, 70, 25, 0},
        RunCase{"SecondAnswerAfterALoss", [](int n) { return n == 2 ? -1 : 5; },
                cx::PingRunResult::Found, 69, 3, 2},
        RunCase{"OnlyTheFirstAnswered", [](int n) { return n == 1 ? 5 : -1; },
                cx::PingRunResult::NotFound, 70, 26, 1},
        // 24 silent requests take 9840 ms; the 25th answers at 400 ms and exhausts the budget.
        RunCase{"OnlyTheLastAnswered", [](int n) { return n == 25 ? 400 : -1; },
                cx::PingRunResult::Found, 69, 25, 1}),
    [](const testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

TEST(PingRunTiming, SilentHostUsesTheWholeBudgetInTenMillisecondSlices) {
    FakeClock clock;
    FakePinger pinger(clock, [](int) { return -1; });
    cx::ping_run(pinger, clock, "127.0.0.1");
    // The run overshoots the budget by at most one silent request's wait, which is 41 pauses of 10
    // ms.
    EXPECT_GT(clock.now - 5000, cx::Ping_Budget_Ms);
    EXPECT_LE(clock.now - 5000, cx::Ping_Budget_Ms + 410);
    EXPECT_EQ(clock.pauses * 10, clock.now - 5000) << "every pause is one 10 ms slice";
}

TEST(PingRunTiming, AnsweringHostDoesNotWaitForTheTimeout) {
    FakeClock clock;
    FakePinger pinger(clock, [](int) { return 25; });
    EXPECT_TRUE(cx::ping_run(pinger, clock, "127.0.0.1").found());
    // With a delay of 25, each request sees a reply only after 3 pauses (30 ms, since 20 < 25),
    // and two requests take 60 ms.
    EXPECT_EQ(clock.now - 5000, 60);
}

TEST(PingRunErrors, AnErrorOfThePingerEndsTheRunWithText71) {
    // Fails at the first and at the second request; requests equals fail_at because the failing
    // send is counted.
    for (int fail_at : {1, 2}) {
        FakeClock clock;
        FakePinger pinger(clock, [](int) { return 0; });
        pinger.fail_at = fail_at;
        cx::PingRunResult r = cx::ping_run(pinger, clock, "1.2.3.x");
        EXPECT_EQ(r.outcome, cx::PingRunResult::Failed) << fail_at;
        EXPECT_EQ(r.text(), 71);
        EXPECT_EQ(r.requests, fail_at);
        EXPECT_EQ(r.error, "no route to 1.2.3.x");
    }
}

TEST(JoinIp, KeepsTheFieldTextsAsTyped) {
    // The fields are joined with points, neither trimmed nor checked, so the empty field leaves
    // two points side by side.
    EXPECT_EQ(cx::join_ip({"192", " 168", "", "x"}), "192. 168..x");
}

}  // namespace
