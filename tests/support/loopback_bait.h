#pragma once

#include <atomic>
#include <string>
#include <thread>

// A port on the loopback interface for texts that would make a media engine use the network: a
// TCP listener there that notices any connection, and a sender of an RTP stream of silence to the
// UDP port of the same number, as anyone on the network could send one. The UDP port and the one
// above it were free when the bait was laid.
class LoopbackBait {
public:
    LoopbackBait();
    ~LoopbackBait();
    LoopbackBait(const LoopbackBait&) = delete;
    LoopbackBait& operator=(const LoopbackBait&) = delete;

    int port() const { return port_; }
    // Whether anything has connected to the TCP port.
    bool connected() const;
    // An SDP description of the RTP audio stream sent to the UDP port.
    std::string sdp() const;
    // An HLS play list of one segment served over HTTP from the TCP port.
    std::string hls() const;

private:
    int port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::thread sender_;
};
