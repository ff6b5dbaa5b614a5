#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// One plain HTTP request of a live stream's address, on a worker thread:
// only the answer's status and whether it came from the address itself (no
// redirect) matter; the body is never read. The answer comes on the main
// thread unless the probe was cancelled first.
class LiveStreamProbe {
public:
    struct Answer {
        bool answered { false };
        int status { 0 };
        bool redirected { false };
    };

    LiveStreamProbe(const std::string& url, std::function<void(const Answer&)> completion);
    ~LiveStreamProbe();

    LiveStreamProbe(const LiveStreamProbe&) = delete;
    LiveStreamProbe& operator=(const LiveStreamProbe&) = delete;

    void cancel();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
