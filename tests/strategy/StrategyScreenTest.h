#pragma once

#include "tests/games/GameScreenTest.h"

#include "Controller/Strategy/CategoryView.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "UIHelper/LoadingView.h"
#include "platform/ui/UIButton.h"
#include "shell/Config.h"

#include <algorithm>
#include <string>
#include <vector>

// Strategy screen tests: the app launched against the stand-in with its
// features, games and ads on, and the addresses handed to the system
// recorded instead of opened.
class StrategyScreenTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        Config::setEnableGame(true);
        Config::setEnableQita(true);
        Config::setEnableAD(true);
        Config::setLocalAd(false);
        // The launcher keeps the last argument of the command line, which is taken as the address,
        // and reports success. It captures `this`, so it must be cleared in TearDown before the
        // fixture goes away.
        UIApplication::setURLLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    void TearDown() override
    {
        CategoryView::dispose();
        UIApplication::setURLLauncher(nullptr);
        GameScreenTest::TearDown();
    }

    void addContentRoute(const std::string& name, const std::string& path, const std::string& body, const std::string& extra = "")
    {
        // `body` and `extra` are pasted in as raw JSON. `extra` follows the body directly, so it
        // has to bring its own leading comma, as in `, "fault": {...}`.
        addRoute(R"({"name": ")" + name + R"(", "method": "*", "path": "/content/cms/v3/)" + path + R"(", "body": )" + body + extra + "}");
    }

    std::shared_ptr<StrategyHomeViewController> openZone(int64_t strategyId, const std::string& title = "星际远征")
    {
        auto zone = std::make_shared<StrategyHomeViewController>();
        zone->setStrategyID(strategyId);
        zone->setTitleString(title);
        push(zone);
        // Either outcome ends the wait, so a caller that needs the loaded page must check
        // isPageShown() itself.
        EXPECT_TRUE(waitFor([&] { return zone->isPageShown() || zone->isRetryPageShown(); }));
        layOut();
        return zone;
    }

    // The zone game's gift list answers with `count` gifts.
    void answerGiftsWith(int count)
    {
        std::string gifts;
        for (int i = 0; i < count; ++i)
            gifts += std::string(i ? "," : "") + R"({"giftId": )" + std::to_string(71000 + i) + R"(, "giftName": "礼包", "gameCode": 20001})";
        addRoute(R"({"name": "test.gifts", "path": "/mgame/api/v1/gift/gamegiftlist", "body": {"errno": 0, "data": {"list": [)" + gifts + "]}}}");
    }

    bool hasToast(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }

    // The paths of the requests the stand-in saw, in order, among `wanted`.
    std::vector<std::string> pathsAmong(const std::vector<std::string>& wanted)
    {
        std::vector<std::string> seen;
        for (const auto& request : portal().requests()) {
            for (const auto& path : wanted) {
                if (request.path == path)
                    seen.push_back(path);
            }
        }
        return seen;
    }

    std::vector<std::string> opened;
};
