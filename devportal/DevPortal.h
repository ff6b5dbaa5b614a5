#pragma once

#include "devportal/PortalFault.h"
#include "devportal/PortalRoute.h"
#include "devportal/RecordedRequest.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

// The local stand-in for the portal's services: an HTTP server on
// 127.0.0.1 that answers from fixture routes (see fixtures/README.md),
// records every request, plays faults on demand and serves static folders.
// Every service lives under its own path prefix of the one base address.
//
// Tests use it in-process; orvik-devportal runs it as a program. Paths under
// "/_portal/" control a running stand-in: GET and DELETE "/_portal/requests"
// read and clear the record, PUT "/_portal/faults/<route name>" with a fault
// object sets a fault, DELETE "/_portal/faults" clears them all.
class DevPortal {
public:
    explicit DevPortal(std::string fixturesDirectory = defaultFixturesDirectory());
    ~DevPortal();
    DevPortal(const DevPortal&) = delete;
    DevPortal& operator=(const DevPortal&) = delete;

    static std::string defaultFixturesDirectory();
    // The media made at build time (devportal/make-media.sh), served under
    // "/media/" after the fixture routes.
    static std::string mediaDirectory();

    // Reads every .json file under the fixtures folder, in path order; false
    // when any file or route is bad (see errors()); the good ones stay.
    bool loadFixtures();
    const std::vector<std::string>& errors() const { return m_errors; }
    const std::string& fixturesDirectory() const { return m_fixturesDirectory; }

    // Binds 127.0.0.1 on `port` (0 picks a free one) and serves on threads of
    // its own. Answers the port, or 0 when it cannot bind.
    int start(int port = 0);
    void stop();
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    std::string baseURL() const;

    // A copy of the routes read from the fixture files, in the order they answer.
    std::vector<PortalRoute> fixtureRoutes() const;
    // Routes added here answer before the fixture routes, the latest first.
    void addRoute(PortalRoute route);
    // The same from a route object as fixture files write it.
    bool addRoute(const Value& route, std::string& error);
    // Answers `body` in place of the fixture route called `routeName`, with
    // that route's checks, to the requests whose placeholders take the
    // values of `placeholders` and whose query holds `query`; other requests
    // still reach the fixture. False when no fixture route has that name or
    // its path has no such placeholder.
    bool addVariant(std::string_view routeName, std::string body, const PortalRoute::Captures& placeholders = {}, const PortalRoute::QueryItems& query = {});
    // Answers every request of the fixture route called `routeName`, with
    // that route's checks, with the reply `responder` makes of the request:
    // content that follows the request's parameters and the state of the
    // user who sends it, and headers such as the cookies that name that
    // user. False when no fixture route has that name.
    bool addResponder(std::string_view routeName, PortalRoute::Responder responder, int status = 200);
    // Serves the files of `directory` under `pathPrefix` ("/media/").
    void addStaticDirectory(const std::string& pathPrefix, const std::string& directory);
    // Plays `fault` on the route called `routeName`; false when none is.
    bool setFault(std::string_view routeName, const PortalFault& fault);
    void clearFaults();
    // Lets one reply that a "hold" fault keeps back go, or the next one to
    // be held when none waits yet. A test holds a reply to look at the
    // screen while its request is on its way, however slow the machine.
    void releaseHeldReply();

    std::vector<RecordedRequest> requests() const;
    // The requests whose path is exactly `path`.
    std::vector<RecordedRequest> requestsTo(std::string_view path) const;
    size_t requestCount() const;
    void clearRequests();

private:
    void handle(const httplib::Request& request, httplib::Response& response, const std::string& body, std::vector<RecordedRequest::Part> parts = {});
    bool handleControl(const httplib::Request& request, httplib::Response& response, const std::string& body);
    // The first route that answers, with its fault taken (and counted down).
    std::optional<PortalRoute> takeRoute(const RecordedRequest& request, PortalRoute::Captures& captures);
    std::optional<PortalRoute> variantOf(std::string_view routeName, const PortalRoute::Captures& placeholders, const PortalRoute::QueryItems& query) const;
    void reply(const PortalRoute& route, const PortalRoute::Captures& captures, const RecordedRequest& recorded, const httplib::Request& request,
        httplib::Response& response);
    void playFault(const PortalFault& fault, std::string body, const std::string& contentType, const httplib::Request& request, httplib::Response& response);
    void drawArtwork(const PortalRoute& route, const PortalRoute::Captures& captures, const httplib::Request& request, httplib::Response& response);
    void serveFile(const PortalRoute& route, const PortalRoute::Captures& captures, const httplib::Request& request, httplib::Response& response);
    void record(RecordedRequest request);
    // Why a signed request is refused: a bad signature, or a nonce and
    // signature already seen within the last minute (a replay).
    std::optional<PortalSignatureCheck::Problem> signatureProblem(const PortalSignatureCheck& check, const RecordedRequest& request);
    // Sleeps unless the server stops meanwhile; false when it stops.
    bool pause(double seconds);
    // Waits for a releaseHeldReply() of its own unless the server stops
    // meanwhile; false when it stops.
    bool holdUntilReleased();

    const std::string m_fixturesDirectory;
    std::vector<std::string> m_errors;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::vector<PortalRoute> m_addedRoutes;
    std::vector<PortalRoute> m_fixtureRoutes;
    std::vector<RecordedRequest> m_requests;
    // Nonce and signature pairs of accepted signed requests, with when.
    std::map<std::string, std::chrono::steady_clock::time_point> m_seenSignatures;

    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    bool m_stopping = false;
    // Releases given that no held reply has taken yet.
    uint64_t m_releases = 0;
};
