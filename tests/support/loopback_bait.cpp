#include "tests/support/loopback_bait.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace {

sockaddr_in addressOf(in_addr_t host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(host);
    return address;
}

// A socket of the type bound to host:port, -1 when the port is taken.
int boundSocket(int type, in_addr_t host, int port) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const sockaddr_in address = addressOf(host, port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int localPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Whether a UDP socket could be bound to the port on every interface.
bool udpPortFree(int port) {
    const int fd = boundSocket(SOCK_DGRAM, INADDR_ANY, port);
    ::close(fd);
    return fd >= 0;
}

// Sends RTP packets of 20 ms of G.711 silence to 127.0.0.1:port until stop is set.
void sendSilence(int port, const std::atomic<bool>& stop) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in target = addressOf(INADDR_LOOPBACK, port);
    std::array<std::uint8_t, 12 + 160> packet{};
    packet.fill(0xff);
    packet[0] = 0x80;  // version 2
    packet[1] = 0;     // payload type 0, PCMU
    for (std::uint32_t sequence = 0; !stop; ++sequence) {
        const std::uint32_t timestamp = htonl(sequence * 160);
        packet[2] = static_cast<std::uint8_t>(sequence >> 8);
        packet[3] = static_cast<std::uint8_t>(sequence);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(&timestamp), 4, packet.begin() + 4);
        std::fill_n(packet.begin() + 8, 4, 0x42);  // the source's identifier
        ::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof(target));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
}

}  // namespace

LoopbackBait::LoopbackBait() {
    // RTP wants an even port, RTCP takes the one above it.
    for (int attempt = 0; attempt < 100 && listener_ < 0; ++attempt) {
        const int probe = boundSocket(SOCK_DGRAM, INADDR_ANY, 0);
        const int port = localPort(probe) & ~1;
        ::close(probe);
        if (port == 0 || !udpPortFree(port) || !udpPortFree(port + 1)) {
            continue;
        }
        listener_ = boundSocket(SOCK_STREAM, INADDR_LOOPBACK, port);
        if (listener_ >= 0 && ::listen(listener_, 8) != 0) {
            ::close(listener_);
            listener_ = -1;
        }
        port_ = port;
    }
    if (listener_ < 0) {
        throw std::runtime_error("no free loopback port for the bait");
    }
    sender_ = std::thread(sendSilence, port_, std::cref(stop_));
}

LoopbackBait::~LoopbackBait() {
    stop_ = true;
    sender_.join();
    ::close(listener_);
}

bool LoopbackBait::connected() const {
    pollfd ready{listener_, POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0;
}

std::string LoopbackBait::sdp() const {
    return "v=0\r\n"
           "o=- 0 0 IN IP4 127.0.0.1\r\n"
           "s=stream\r\n"
           "c=IN IP4 127.0.0.1\r\n"
           "t=0 0\r\n"
           "m=audio " +
           std::to_string(port_) + " RTP/AVP 0\r\n";
}

std::string LoopbackBait::hls() const {
    return "#EXTM3U\n"
           "#EXT-X-VERSION:3\n"
           "#EXT-X-TARGETDURATION:2\n"
           "#EXTINF:1.0,\n"
           "http://127.0.0.1:" +
           std::to_string(port_) +
           "/segment.ts\n"
           "#EXT-X-ENDLIST\n";
}
