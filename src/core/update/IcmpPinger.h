#pragma once
#include "core/update/Pinger.h"

#include <cstdint>

namespace cx {

// ICMP echo over an ICMP datagram socket where the system allows it to this process
// (net.ipv4.ping_group_range), over a raw socket otherwise (needs CAP_NET_RAW). Host names are
// never looked up: only numeric IPv4 addresses are accepted, so a ping never sends a DNS query.
class IcmpPinger : public Pinger {
public:
    enum class SocketKind { Automatic, Datagram, Raw };

    // A kind other than Automatic forces that socket; the first request fails when the system
    // refuses it.
    explicit IcmpPinger(SocketKind kind = SocketKind::Automatic);
    ~IcmpPinger() override;
    IcmpPinger(const IcmpPinger&) = delete;
    IcmpPinger& operator=(const IcmpPinger&) = delete;

    void send_request(const std::string& host) override;
    bool reply_arrived(std::chrono::milliseconds wait) override;

    // Total size of an echo request, header and data.
    static constexpr int Packet_Size = 1024;

    // Whether the socket in use is a raw one (valid after the first request).
    bool uses_raw_socket() const { return raw_; }

private:
    bool take_pending_replies();

    SocketKind kind_;
    int fd_ = -1;
    bool raw_ = false;
    std::uint16_t ident_;
    std::uint16_t sequence_ = 0;
    std::uint32_t target_ = 0;  // network byte order
    bool sent_ = false;
    bool answered_ = false;
};

}  // namespace cx
