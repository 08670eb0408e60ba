#include "core/update/IcmpPinger.h"

#include "core/shell/Error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace cx {

namespace {

constexpr std::uint8_t Echo_Reply = 0;
constexpr std::uint8_t Echo_Request = 8;
constexpr size_t Header_Size = 8;

std::uint16_t checksum(const std::uint8_t* data, size_t size) {
    std::uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) sum += (std::uint32_t(data[i]) << 8) | data[i + 1];
    if (size % 2) sum += std::uint32_t(data[size - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}

// The datagram socket needs no privilege, but only groups in net.ipv4.ping_group_range may open
// it; the raw socket needs CAP_NET_RAW. Automatic mode tries them in this order.
int open_socket(IcmpPinger::SocketKind kind, bool& raw) {
    using Kind = IcmpPinger::SocketKind;
    std::string refused;
    if (kind != Kind::Raw) {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
        if (fd >= 0) {
            raw = false;
            return fd;
        }
        refused = std::string("ICMP datagram socket: ") + std::strerror(errno);
        if (kind == Kind::Datagram)
            throw Error("The system does not permit ICMP echo requests (" + refused + ")");
    }
    int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (fd >= 0) {
        raw = true;
        return fd;
    }
    std::string why = std::string("raw ICMP socket: ") + std::strerror(errno);
    if (!refused.empty()) why = refused + "; " + why;
    throw Error("The system does not permit ICMP echo requests (" + why + ")");
}

}  // namespace

IcmpPinger::IcmpPinger(SocketKind kind) : kind_(kind) {
    std::random_device rd;
    ident_ = static_cast<std::uint16_t>(rd() ^ static_cast<unsigned>(::getpid()));
}

IcmpPinger::~IcmpPinger() {
    if (fd_ >= 0) ::close(fd_);
}

void IcmpPinger::send_request(const std::string& host) {
    sent_ = false;
    answered_ = false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1)
        throw Error("Cannot ping \"" + host + "\": it is not an IPv4 address");
    if (fd_ < 0) fd_ = open_socket(kind_, raw_);

    // Replies to earlier requests still queued would only be skipped later; drop them now.
    target_ = to.sin_addr.s_addr;
    take_pending_replies();

    const std::uint16_t seq = ++sequence_;
    std::vector<std::uint8_t> request(Packet_Size);
    request[0] = Echo_Request;
    put16(&request[4], ident_);  // a datagram socket puts its own identifier here
    put16(&request[6], seq);
    for (size_t i = Header_Size; i < request.size(); ++i)
        request[i] = static_cast<std::uint8_t>('a' + (i - Header_Size) % 26);
    put16(&request[2], checksum(request.data(), request.size()));

    for (;;) {
        ssize_t n = ::sendto(fd_, request.data(), request.size(), 0,
                             reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (n >= 0) break;
        if (errno == EINTR) continue;
        throw Error("Cannot ping \"" + host + "\": " + std::strerror(errno));
    }
    sent_ = true;
}

// Reads every datagram queued on the socket; notes whether the reply to the latest request was
// among them.
bool IcmpPinger::take_pending_replies() {
    std::vector<std::uint8_t> buf(Packet_Size + 128);
    for (;;) {
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        ssize_t n = ::recvfrom(fd_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from),
                               &from_len);
        if (n < 0) {
            if (errno == EINTR) continue;
            // EAGAIN: queue empty. Anything else is an ICMP error about our request: no answer.
            return answered_;
        }
        if (!sent_) continue;
        const std::uint8_t* icmp = buf.data();
        size_t size = static_cast<size_t>(n);
        if (raw_) {
            // A raw socket sees every ICMP message of the host with its IP header: our own
            // request on loopback and other programs' traffic among them.
            if (size < 20) continue;
            size_t ihl = static_cast<size_t>(buf[0] & 0x0F) * 4;
            if (size < ihl + Header_Size) continue;
            icmp += ihl;
            size -= ihl;
            if (from.sin_addr.s_addr != target_ || get16(icmp + 4) != ident_) continue;
        } else if (size < Header_Size) {
            continue;
        }
        if (icmp[0] != Echo_Reply || icmp[1] != 0 || get16(icmp + 6) != sequence_) continue;
        if (size > Header_Size) answered_ = true;
    }
}

bool IcmpPinger::reply_arrived(std::chrono::milliseconds wait) {
    if (fd_ < 0 || !sent_) return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (take_pending_replies()) return true;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
}

bool echo(Pinger& pinger, const std::string& host, std::chrono::milliseconds timeout) {
    pinger.send_request(host);
    return pinger.reply_arrived(timeout);
}

std::unique_ptr<Pinger> make_system_pinger() { return std::make_unique<IcmpPinger>(); }

}  // namespace cx
