#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace cx {

// ICMP echo, split into sending a request and looking for its reply, so a caller can wait in
// short slices and keep a window responsive meanwhile.
class Pinger {
public:
    virtual ~Pinger() = default;

    // Sends one echo request to host (a numeric IPv4 address). Throws cx::Error when the address
    // cannot be used (not a numeric IPv4 address, no route, a broadcast address) or when the
    // system does not permit ICMP echo at all.
    virtual void send_request(const std::string& host) = 0;

    // Waits up to `wait` (0: does not wait) for the reply to the latest request. True once a
    // reply carrying data has arrived; replies to older requests do not count.
    virtual bool reply_arrived(std::chrono::milliseconds wait) = 0;
};

// One request and its reply within timeout, blocking. Throws as send_request does.
bool echo(Pinger& pinger, const std::string& host, std::chrono::milliseconds timeout);

// The pinger of this system (see IcmpPinger.h).
std::unique_ptr<Pinger> make_system_pinger();

}  // namespace cx
