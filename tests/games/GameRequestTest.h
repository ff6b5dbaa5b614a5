#pragma once

#include "tests/foundation/RequestTest.h"

#include "platform/foundation/TestClock.h"

#include <memory>

// Mobile-game request tests: the stand-in, a device that is online and
// already has its user id (so requests go out at once), and a clock the
// test moves.
class GameRequestTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        Config::setCurrentUid(Config::generateUUID());
        Config::setIsActivateSuccess(true);
        Clock::setCurrent(clock);
    }

    std::shared_ptr<RecordingDelegate> recorder()
    {
        m_recorders.push_back(std::make_shared<RecordingDelegate>());
        return m_recorders.back();
    }

    // A reply for GET requests to a path of the mobile-game API.
    void addGameRoute(const std::string& name, const std::string& path, const std::string& body, const std::string& extra = "")
    {
        addRoute(R"({"name": ")" + name + R"(", "path": "/mgame/qg/v1/)" + path + R"(", "body": )" + body + extra + "}");
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'450'000'000.0, 1000.0);

private:
    std::vector<std::shared_ptr<RecordingDelegate>> m_recorders;
};
