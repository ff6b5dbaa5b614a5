#pragma once

#include "tests/foundation/RequestTest.h"

#include "GiftIdentity.h"

#include "foundation/Protocol/QGRequestBase.h"
#include "platform/foundation/TestClock.h"

#include <memory>
#include <vector>

// Gift request tests: the stand-in, a device that is online, the site
// identity's cookies on every mobile-game request, a fresh site record and
// a clock the test moves.
class GiftRequestTest : public RequestTest {
protected:
    static constexpr double now = 1'800'000'000.0;

    void SetUp() override
    {
        RequestTest::SetUp();
        QGUser::resetForTesting();
        QGRequestBase::setCurrentUserCookieProvider([] { return QGUser::currentUserCookie().value_or(std::vector<HttpCookie>()); });
        Clock::setCurrent(clock);
    }

    void TearDown() override
    {
        QGRequestBase::setCurrentUserCookieProvider({});
        GiftIdentity::forget();
        RequestTest::TearDown();
    }

    std::shared_ptr<RecordingDelegate> recorder()
    {
        m_recorders.push_back(std::make_shared<RecordingDelegate>());
        return m_recorders.back();
    }

    static void bindSiteAccount() { GiftIdentity::bindSiteAccount(); }
    static void logInWithPassport() { GiftIdentity::logInWithPassport(); }

    // A reply for requests to a path of the gift API; tests' routes come
    // before the fixture files.
    void addGiftRoute(const std::string& name, const std::string& path, const std::string& body, const std::string& extra = "")
    {
        addRoute(R"({"name": ")" + name + R"(", "method": "*", "path": "/mgame/api/v1/)" + path + R"(", "body": )" + body + extra + "}");
    }

    // Starts a request through `start` and waits for its one outcome.
    template<typename Start>
    RequestResult run(RecordingDelegate& delegate, Start start)
    {
        size_t before = delegate.outcomes();
        start();
        EXPECT_TRUE(waitForOutcomes(delegate, before + 1));
        return delegate.results.empty() ? RequestResult {} : delegate.results.back();
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(now, 1000.0);

private:
    std::vector<std::shared_ptr<RecordingDelegate>> m_recorders;
};
