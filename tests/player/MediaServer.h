#pragma once

#include <memory>
#include <string>

class DevPortal;

// The local portal stand-in, set up for the player tests: it serves the test
// media folder and answers a few fault paths ("/status/<code>" answers that
// status for 400, 404, 500, 503 and 504, "/redirect/404" redirects to
// "/status/404", "/stall" answers only when the stand-in stops,
// "/first-second/stalls.ts" sends about the first second of the unusual
// media's "stalls.ts" and then nothing until the stand-in stops,
// "/once/<file>" serves a file until endLiveShow() makes it answer 404, as a
// live show that has ended, and "/hls/read-once.m3u8" answers the ended
// playlist "hls/index.m3u8" to its first reader only and text that is no
// playlist after, and "/broken/live.m3u8" is the live playlist
// "hls/live.m3u8" whose segments are not found).
class MediaServer {
public:
    explicit MediaServer(const std::string& folder);
    ~MediaServer();

    std::string url(const std::string& path) const;
    int requestCount() const;
    int requestsTo(const std::string& path) const;
    // Requests waiting in "/stall".
    int stalledCount() const;
    void endLiveShow();

private:
    std::unique_ptr<DevPortal> m_portal;
};
