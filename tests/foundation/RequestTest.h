#pragma once

#include "tests/support/TestBundle.h"
#include "tests/support/TestCertificate.h"

#include "UIHelper/ToastView.h"
#include "devportal/PortalTest.h"
#include "foundation/KeychainHelper.h"
#include "foundation/Protocol/RequestBase.h"
#include "foundation/Protocol/RequestCredentials.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "shell/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a request told its delegate, in order.
class RecordingDelegate : public RequestDelegate {
public:
    void requestSuccessed_result(RequestHelper&, const RequestResult& result) override
    {
        onMainThread = onMainThread && RunLoop::isMainThread();
        results.push_back(result);
        events.push_back("success");
    }

    void requestFailed_errorCode(RequestHelper&, int32_t errorCode) override
    {
        onMainThread = onMainThread && RunLoop::isMainThread();
        codes.push_back(errorCode);
        events.push_back("failure");
    }

    size_t outcomes() const { return events.size(); }

    std::vector<std::string> events;
    std::vector<RequestResult> results;
    std::vector<int32_t> codes;
    bool onMainThread = true;
};

// A content request to a path of the content API.
class TestContentRequest : public RequestBase {
public:
    explicit TestContentRequest(const std::string& path = "rest/test/list") { requestUrl += path; }
};

// Request tests run the real HTTP client against the stand-in, with the
// settings hub's real credentials, a throw-away certificate in a copy of
// the bundle, a device that looks online, and the toast recording what it
// shows.
class RequestTest : public PortalTest {
protected:
    static constexpr const char* contentPath = "/content/cms/v3/";

    void SetUp() override
    {
        PortalTest::SetUp();
        m_bundle.write("public_key.der", m_certificate.der());
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        KeychainHelper::shareKeychainHelper().resetKeychain();
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("kIsActivateSuccess-dfjaldfjas");
        HttpRequest::sharedQueue().setMaxConcurrentOperationCount(RequestBase::normalQueueWidth);
        Config::installRequestCredentials();
        ToastPresenter::setPresenter([this](const std::string& message) {
            toasts.push_back(message);
            ToastView::showMessage(message);
        });
        addRoute(R"({"name": "test.list", "method": "*", "path": "/content/cms/v3/rest/test/list",
            "requireHeaders": ["k", "c", "v", "i", "User-Agent-ProXY"], "body": {"result": [1, 2]}})");
    }

    void TearDown() override
    {
        ToastPresenter::setPresenter({});
        RequestCredentials::install(nullptr);
        Reachability::setStatusOverride(std::nullopt);
        Clock::setCurrent(nullptr);
        PortalTest::TearDown();
    }

    void addRoute(std::string_view json)
    {
        std::string error;
        ASSERT_TRUE(portal().addRoute(JSON::parseOrNull(json), error)) << error << " in " << json;
    }

    // Runs the loop until the delegate has heard `count` outcomes.
    static bool waitForOutcomes(const RecordingDelegate& delegate, size_t count = 1)
    {
        return runUntil([&] { return delegate.outcomes() >= count; });
    }

    // Lets everything on its way come, so that anything wrongly sent or
    // delivered shows.
    static void settle() { EXPECT_TRUE(runUntilQuiet()) << "an operation never ended"; }

    std::vector<RecordedRequest> requestsTo(std::string_view path) { return portal().requestsTo(path); }

    TestCertificate m_certificate;
    TestBundle m_bundle;
    std::vector<std::string> toasts;
};
