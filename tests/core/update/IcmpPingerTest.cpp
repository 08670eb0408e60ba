// Real ICMP traffic, only to 127.0.0.1: in this host's namespace and in namespaces that the tests
// create and delete themselves.
#include "core/update/IcmpPinger.h"

#include "core/shell/Error.h"
#include "core/update/PingRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Kind = cx::IcmpPinger::SocketKind;
constexpr const char* Loopback = "127.0.0.1";

int shell(const std::string& command) {
    int rc = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A network namespace with its loopback up; deleted with the object.
class Namespace {
public:
    Namespace() {
        static std::atomic<int> counter{0};
        name_ = "cxtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        ok_ = shell("ip netns add " + name_) == 0;
        made_ = ok_;
        ok_ = ok_ && run("ip link set lo up") == 0 &&
              // Lets every group use ICMP datagram sockets inside, root included.
              run("sysctl -w net.ipv4.ping_group_range='0 2147483647'") == 0;
    }
    ~Namespace() {
        if (made_) shell("ip netns delete " + name_);
    }
    bool ok() const { return ok_; }
    int run(const std::string& command) const { return shell("ip netns exec " + name_ + " " + command); }
    void ignore_echo(bool ignore) const {
        ASSERT_EQ(run(std::string("sysctl -w net.ipv4.icmp_echo_ignore_all=") + (ignore ? "1" : "0")), 0);
    }

    // Runs one echo to 127.0.0.1 from a child process that has entered the namespace.
    // 0: not answered, 1: answered, 2: error, 3: could not enter.
    int echo(Kind kind) const {
        pid_t pid = ::fork();
        if (pid == 0) {
            int fd = ::open(("/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::setns(fd, CLONE_NEWNET) != 0) ::_exit(3);
            try {
                cx::IcmpPinger pinger(kind);
                ::_exit(cx::echo(pinger, Loopback, cx::Ping_Timeout) ? 1 : 0);
            } catch (const std::exception& e) {
                ::fprintf(stderr, "%s\n", e.what());
                ::_exit(2);
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
    }

private:
    std::string name_;
    bool made_ = false;
    bool ok_ = false;
};

TEST(IcmpPinger, LoopbackAnswers) {
    cx::IcmpPinger pinger;
    try {
        EXPECT_TRUE(cx::echo(pinger, Loopback, cx::Ping_Timeout));
        // The same pinger goes on working for the next request.
        EXPECT_TRUE(cx::echo(pinger, Loopback, cx::Ping_Timeout));
    } catch (const cx::Error& e) {
        GTEST_SKIP() << "ICMP is not permitted to this process: " << e.what();
    }
}

TEST(IcmpPinger, RealRunFindsLoopback) {
    cx::IcmpPinger pinger;
    cx::SteadyPingClock clock;
    cx::PingRunResult r = cx::ping_run(pinger, clock, Loopback);
    if (r.outcome == cx::PingRunResult::Failed) GTEST_SKIP() << "ICMP not permitted: " << r.error;
    EXPECT_TRUE(r.found());
    EXPECT_EQ(r.requests, 2);
}

TEST(IcmpPinger, UnusableAddressesThrowWithoutSending) {
    // Names are never looked up, so none of these leaves the machine.
    for (const char* host : {"", "999.1.1.1", "1.2.3", "a.b.c.d", "localhost", " 127.0.0.1"}) {
        cx::IcmpPinger pinger;
        try {
            pinger.send_request(host);
            ADD_FAILURE() << '"' << host << "\" accepted";
        } catch (const cx::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + host + "\""), std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(pinger.reply_arrived(std::chrono::milliseconds(0)));
    }
}

class IcmpPingerInNamespace : public testing::TestWithParam<Kind> {};

// A raw socket also receives the request itself on loopback; only a reply may count.
TEST_P(IcmpPingerInNamespace, AnsweringAndSilentLoopback) {
    Namespace ns;
    if (!ns.ok())
        GTEST_SKIP() << "cannot create a network namespace here (needs root and iproute2's "
                        "'ip netns'); the silent-host test did not run";
    ns.ignore_echo(false);
    EXPECT_EQ(ns.echo(GetParam()), 1) << "loopback in the namespace should answer";
    ns.ignore_echo(true);
    EXPECT_EQ(ns.echo(GetParam()), 0) << "loopback ignoring echo requests should stay silent";
}

INSTANTIATE_TEST_SUITE_P(Sockets, IcmpPingerInNamespace, testing::Values(Kind::Datagram, Kind::Raw),
                         [](const testing::TestParamInfo<Kind>& i) {
                             return i.param == Kind::Datagram ? "Datagram" : "Raw";
                         });

}  // namespace
