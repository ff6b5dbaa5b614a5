#pragma once

#include "tests/foundation/DatabaseTestSupport.h"

#include "devportal/PortalFormCheck.h"
#include "devportal/PortalTest.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TestClock.h"
#include "platform/net/Reachability.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/ZRALogFile.h"

#include <memory>
#include <string>
#include <vector>

// Analytics tests: empty Caches and user defaults, the real stand-in with
// its collector route, a clock the test moves, and no network until a test
// lets the records go.
class AnalyticsTest : public PortalTest {
protected:
    static constexpr const char* uploadPath = "/analytics/pd";

    void SetUp() override
    {
        resetDatabaseSandbox();
        PortalTest::SetUp();
        Clock::setCurrent(clock);
        Reachability::setStatusOverride(Reachability::Status::NotReachable);
    }

    void TearDown() override
    {
        library().waitUntilSendCyclesFinished();
        Reachability::setStatusOverride(std::nullopt);
        Clock::setCurrent(nullptr);
        PortalTest::TearDown();
    }

    static DODurodozi& library() { return DODurodozi::sharedInstance(); }
    static Array stored() { return library().logFile()->records(); }
    static Value lastStored()
    {
        Array records = stored();
        return records.empty() ? Value() : records.back();
    }
    static std::string logPath() { return Sandbox::cachesDirectory() + "/" + DODurodozi::logFileName; }

    // Lets every waiting cycle end before the network comes back, so that
    // the test decides which cycle sends.
    static void goOnline()
    {
        library().waitUntilSendCyclesFinished();
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    }

    // What the collector received, decoded as it decodes it.
    std::vector<Value> uploads()
    {
        std::vector<Value> decoded;
        for (const auto& request : portal().requestsTo(uploadPath))
            decoded.push_back(decodedPayload(request.bodyText()));
        return decoded;
    }

    static Value decodedPayload(const std::string& body)
    {
        // Read as the collector reads it: as sent.
        auto content = PortalFormCheck::formValue(body, "content", true);
        auto bytes = content ? Base64::decode(*content) : std::nullopt;
        if (!bytes)
            return {};
        return JSON::parseOrNull(std::string(bytes->begin(), bytes->end()));
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000, 1000);
};
