#pragma once

#include "GiftIdentity.h"
#include "tests/games/GameScreenTest.h"
#include "tests/support/NeedsDisplay.h"

// Gift screen tests: the app launched against the stand-in with its
// features, a fresh site record, and the clock at the test's time.
class GiftScreenTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GiftIdentity::forget();
        GameScreenTest::SetUp();
    }

    void TearDown() override
    {
        GameScreenTest::TearDown();
        GiftIdentity::forget();
    }

    void addGiftRoute(const std::string& name, const std::string& path, const std::string& body, const std::string& extra = "")
    {
        addRoute(R"({"name": ")" + name + R"(", "method": "*", "path": "/mgame/api/v1/)" + path + R"(", "body": )" + body + extra + "}");
    }

    static std::string giftJson(int64_t id, double sendTime, double endTime, const std::string& extra = "")
    {
        return R"({"giftId": )" + std::to_string(id) + R"(, "giftName": "测试礼包", "gameName": "测试游戏", "gameCode": 20001, "rate": 1,
            "qiangShow": 1, "qiangResidue": 10, "sendTime": )"
            + std::to_string(static_cast<int64_t>(sendTime)) + R"(, "endTime": )" + std::to_string(static_cast<int64_t>(endTime))
            + R"(, "giftContent": "<p>内容</p>", "useRule": "<p>用法</p>")" + extra + "}";
    }

    void answerDetailWith(const std::string& gift)
    {
        addGiftRoute("info.test", "gift/giftinfo", R"({"errno": 0, "data": {"list": [)" + gift + "]}}");
    }

    double now() const { return clock->wallTime(); }

    // Waits on the gift's text, a web page: see NeedsDisplay.
    static bool waitForPage(const std::function<bool()>& condition) { return runUntil(condition, NeedsDisplay::kWebPageTimeout); }
};
