#pragma once

#include "tests/shell/ShellRequestTest.h"

#include "Controller/FrontPage/FirstDataDelegate.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSUserDefaults.h"
#include "shell/Config.h"

#include <string>
#include <string_view>
#include <vector>

// What the front page's data manager told its screen, in order.
class RecordingFirstDataDelegate : public FirstDataDelegate {
public:
    void updateDataSourceToReloadTableView() override { ++reloads; }
    void dataRequestFinished(bool failed) override { finishes.push_back(failed); }

    int reloads = 0;
    std::vector<bool> finishes;
};

// The front page's requests against the stand-in over an empty sandbox,
// with the ad-position table of the front page stored as the start-up
// request leaves it.
class FrontPageRequestTest : public ShellRequestTest {
protected:
    void SetUp() override
    {
        ShellRequestTest::SetUp();
        NSUserDefaults::standardUserDefaults()->setObject_forKey(JSON::parseOrNull(R"({"adList": [
            {"adNums": "home_focus_AD_0001", "sequence": 2},
            {"adNums": "home_focus_AD_0002", "sequence": 4},
            {"adNums": "home_banner_AD_0005", "sequence": 2},
            {"adNums": "home_banner_AD_0069", "sequence": 4},
            {"adNums": "home_banner_AD_0070", "sequence": 30}]})"),
            "kHyAdPosition");
    }

    // An ad-server item of the front page's group at a position.
    static std::string adItem(std::string_view position, int tfid)
    {
        return std::string(R"({"chan": {"name": "头条|位置|)") + std::string(position) + R"(", "tfid": )" + std::to_string(tfid)
            + R"(, "sc": "http://127.0.0.1:9/sc?c=1", "cc": "http://127.0.0.1:9/cc?c=1",
               "custom": {"ad_url": "http://127.0.0.1:9/ad.jpg", "ad_title": "广告", "redirect_type": "2", "redirect_url": "http://www.orvik.example/ad"}}})";
    }

    // The ad server answers the front page's group with these items.
    void answerAdServer(const std::vector<std::string>& items)
    {
        std::string root;
        for (const auto& item : items)
            root += (root.empty() ? "" : ",") + item;
        addRoute(R"({"name": "ad.home", "method": "GET", "path": "/ad/", "body": {"root": [)" + root + "]}}");
    }
};
