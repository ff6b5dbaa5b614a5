/*
 * Runs a local HTTP server over a folder of test media, with extra routes that fail, hang, stop
 * midway or change their answer. The constructor reads the fixed bodies from the folder, registers
 * the routes and then starts the server; the destructor stops it. The counting methods ask the
 * server for the requests it has seen, and endLiveShow() changes an answer while it runs by adding
 * a route.
 */
#include "tests/player/MediaServer.h"

#include "devportal/DevPortal.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// About the first second of the unusual media's stalling stream.
constexpr size_t firstSecondBytes = 24'000;

// Gives an empty string when the file cannot be opened, so a missing medium becomes an empty
// answer and not an error here.
std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Fills in what the routes have in common; callers replace the plain text type where they serve
// media.
PortalRoute route(std::string name, std::string path, int status)
{
    PortalRoute route;
    route.name = std::move(name);
    route.pathPattern = std::move(path);
    route.status = status;
    route.contentType = "text/plain";
    return route;
}

}

MediaServer::MediaServer(const std::string& folder)
    : m_portal(std::make_unique<DevPortal>())
{
    m_portal->addStaticDirectory("/", folder);
    for (int status : { 400, 404, 500, 503, 504 })
        m_portal->addRoute(route("status " + std::to_string(status), "/status/" + std::to_string(status), status));
    PortalRoute redirect = route("redirect", "/redirect/404", 302);
    redirect.headers.emplace_back("Location", "/status/404");
    m_portal->addRoute(std::move(redirect));
    PortalRoute stall = route("stall", "/stall", 500);
    stall.fault.kind = PortalFault::Kind::Hold;
    m_portal->addRoute(std::move(stall));
    PortalRoute firstSecond = route("first second", "/first-second/stalls.ts", 200);
    firstSecond.body = fileText(folder + "/unusual/stalls.ts");
    firstSecond.contentType = "video/mp2t";
    firstSecond.fault.kind = PortalFault::Kind::Trickle;
    firstSecond.fault.chunkSize = firstSecondBytes;
    // The hour between two chunks outlasts a test, so a reader gets the first 24,000 bytes and
    // then waits.
    firstSecond.fault.seconds = 3600;
    m_portal->addRoute(std::move(firstSecond));
    PortalRoute readOnce = route("read once", "/hls/read-once.m3u8", 200);
    readOnce.contentType = "application/vnd.apple.mpegurl";
    // fetch_add() returns the count before adding: the first reader sees 0 and gets the playlist,
    // the second sees 1 and gets "gone". The counter sits behind a shared pointer because an
    // atomic cannot be copied, and copies of the responder must share one count.
    readOnce.responder = [playlist = fileText(folder + "/hls/index.m3u8"), reads = std::make_shared<std::atomic<int>>(0)](const RecordedRequest&, const PortalRoute::Captures&) {
        return PortalRoute::Reply(reads->fetch_add(1) == 0 ? playlist : "gone");
    };
    m_portal->addRoute(std::move(readOnce));
    PortalRoute brokenLive = route("broken live", "/broken/live.m3u8", 200);
    brokenLive.contentType = "application/vnd.apple.mpegurl";
    // The playlist is served away from its own folder, so segment names relative to it lead to
    // "/broken/".
    brokenLive.body = fileText(folder + "/hls/live.m3u8");
    m_portal->addRoute(std::move(brokenLive));
    PortalRoute once = route("once", "/once/{path*}", 200);
    once.directory = folder;
    once.contentType = "video/x-flv";
    m_portal->addRoute(std::move(once));
    // Started last, so that no request can arrive before its route exists.
    m_portal->start();
}

MediaServer::~MediaServer()
{
    m_portal->stop();
}

std::string MediaServer::url(const std::string& path) const
{
    return m_portal->baseURL() + path;
}

int MediaServer::requestCount() const
{
    return static_cast<int>(m_portal->requestCount());
}

int MediaServer::requestsTo(const std::string& path) const
{
    return static_cast<int>(m_portal->requestsTo(path).size());
}

int MediaServer::stalledCount() const
{
    return requestsTo("/stall");
}

// A route added later answers first.
void MediaServer::endLiveShow()
{
    // Uses the same pattern as the route that serves the files, so it covers each "/once/" address
    // from now on.
    m_portal->addRoute(route("show over", "/once/{path*}", 404));
}
