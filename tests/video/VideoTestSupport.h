#pragma once

#include "tests/foundation/DatabaseTestSupport.h"

#include "Model/Video/Video.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TestClock.h"

#include <memory>
#include <string>

// The video tables in a fresh sandbox, on a clock that moves one second per
// write so that the time columns order the rows.
class VideoTableTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        Clock::setCurrent(clock);
    }

    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        DatabaseTest::TearDown();
    }

    static std::shared_ptr<Video> video(int32_t id, const std::string& extra = "")
    {
        std::string json = R"({"id": )" + std::to_string(id) + R"(, "title": "视频)" + std::to_string(id) + "\"" + (extra.empty() ? "" : ", " + extra) + "}";
        return ModelBase::createWithJson<Video>(json);
    }

    std::string subscriptionDatabase() const { return cachePath("subscribedatabase-1.0.1.sqlite"); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
};
