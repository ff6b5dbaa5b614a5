#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// A loopback HTTP server for the player tests: it serves the test media
// folder and answers a few fault paths ("/status/503" answers 503,
// "/redirect/404" redirects to "/status/404", "/stall" never answers until
// the server stops, "/once/clip.flv" serves the file once and then answers
// 404, as a live show that has ended), counting the requests.
class MediaServer {
public:
    explicit MediaServer(const std::string& folder);
    ~MediaServer();

    std::string url(const std::string& path) const;
    int requestCount() const { return m_requests; }
    // Requests waiting in "/stall".
    int stalledCount() const { return m_stalled; }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port { 0 };
    std::atomic<int> m_requests { 0 };
    std::atomic<bool> m_stopping { false };
    std::atomic<bool> m_onceServed { false };
    std::atomic<int> m_stalled { 0 };
};
