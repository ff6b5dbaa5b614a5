#pragma once

#include "devportal/PortalTest.h"
#include "platform/foundation/JSON.h"
#include "platform/net/HttpRequest.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// What a request told its callbacks, in order.
struct RequestLog {
    std::vector<std::string> events;
    std::vector<Bytes> chunks;
    int64_t lastReceived = -1;
    int64_t lastExpected = -1;
    HttpResponse response;

    bool ended() const { return !events.empty() && (events.back() == "finished" || events.back() == "failed"); }

    // Records every callback of `request` into this log.
    void watch(HttpRequest& request)
    {
        request.setOnStarted([this](HttpRequest&) { events.push_back("started"); });
        request.setOnFinished([this](HttpRequest& done) {
            events.push_back("finished");
            response = done.response();
        });
        request.setOnFailed([this](HttpRequest& done) {
            events.push_back("failed");
            response = done.response();
        });
    }
};

class NetTest : public PortalTest {
protected:
    // Adds a route written as a fixture file writes one.
    void addRoute(std::string_view json)
    {
        std::string error;
        ASSERT_TRUE(portal().addRoute(JSON::parseOrNull(json), error)) << error << " in " << json;
    }

    std::shared_ptr<HttpRequest> request(std::string_view path, RequestLog& log)
    {
        auto created = HttpRequest::create(url(path));
        log.watch(*created);
        return created;
    }

    // Starts the request on the shared queue and runs the loop until it ends.
    static void run(const std::shared_ptr<HttpRequest>& request, RequestLog& log)
    {
        request->start();
        ASSERT_TRUE(runUntil([&] { return log.ended(); }));
    }

    // Waits for a worker thread without letting the main loop deliver
    // anything meanwhile.
    static bool waitWithoutLoop(const std::function<bool()>& condition)
    {
        for (int attempt = 0; attempt < 20000; ++attempt) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};
