#include "AppLaunchTest.h"

#include "shell/Model/CmsAd.h"
#include "shell/Model/CmsAdData.h"
#include "shell/Protocol/CmsAdRequest.h"

namespace {

// Builds the expected report as text. The fields go through the JSON writer and are compared as a
// whole string with what was recorded, so one differing field or spelling fails the comparison.
std::string adReport(const std::string& id, const std::string& title, const std::string& position, bool tapped)
{
    Value fields = Value::dictionary({ { "action", "ad" }, { "adpos", position }, { "adid", id }, { "adname", title },
        { "adact", tapped ? "click" : "display" } });
    return "distribute " + JSON::write(fields).value_or("");
}

// The ad and download reports among what the analytics library recorded.
std::vector<std::string> distributeEvents()
{
    std::vector<std::string> events;
    for (auto& event : analyticsEvents()) {
        if (event.starts_with("distribute "))
            events.push_back(event);
    }
    return events;
}

} // namespace

// The front page's ad slots of the content API, and what a slot does when
// shown and tapped, in a launched app.
class ContentAdTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // The app properties answer with status 500, so none from the server take part in these
        // tests.
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        // The web screen's name is made of address and title, which lets a test check both with
        // one string.
        RouteScreenRegistry::shared().registerFactory(RouteScreen::ActivityViewController, [](const RouteScreenRequest& request) {
            return std::make_shared<NamedScreen>("web " + request.address + " " + request.title);
        });
        RouteScreenRegistry::shared().registerAppStoreSheet([this](const std::string& address) { calls.push_back("store " + address); });
        auto slots = FileSystem::readTextFile(DevPortal::defaultFixturesDirectory() + "/bodies/content/adinfo-list.json");
        // A missing fixture is a fatal failure in SetUp(), after which GoogleTest skips the test
        // body.
        ASSERT_TRUE(slots);
        addRoute(R"({"name": "test.adSlots", "method": "POST", "path": "/content/cms/v3/rest/adinfo/list", "body": )" + *slots + "}");
    }

    // Runs one fetch to its end. The result is nullopt on a timeout or on anything but exactly one
    // success; an empty map means a success that brought no slots.
    std::optional<CmsAdRequest::Slots> fetchSlots(const std::shared_ptr<CmsAdRequest>& request, const std::string& key)
    {
        // A new delegate for each fetch keeps the events of an earlier one out of the comparison
        // below.
        auto delegate = makeDelegate();
        request->delegate = delegate;
        request->getCmsAdWithCacheKey(key);
        if (!waitForOutcomes(*delegate))
            return std::nullopt;
        if (delegate->events != std::vector<std::string> { "success" })
            return std::nullopt;
        CmsAdRequest::Slots slots;
        for (const auto& [position, model] : delegate->results[0].modelsByKey)
            slots[position] = std::dynamic_pointer_cast<CmsAd>(model);
        return slots;
    }

    // Parses a single slot without the network. Both arguments are pasted into the JSON unescaped,
    // so the item has to be a complete JSON object. The result is null when the parser yields no
    // slot.
    static std::shared_ptr<CmsAd> slot(const std::string& key, const std::string& item)
    {
        auto slots = CmsAdRequest::praseData(JSON::parseOrNull(R"({"ad": [{"key": ")" + key + R"(", "data": [)" + item + "]}]}"));
        return slots && !slots->empty() ? slots->begin()->second : nullptr;
    }
};

TEST_F(ContentAdTest, TheSlotsArriveByPositionAndAreCachedUnderTheCallersKey)
{
    auto slots = fetchSlots(std::make_shared<CmsAdRequest>(), "front");
    ASSERT_TRUE(slots);
    auto sent = bodiesTo("/content/cms/v3/rest/adinfo/list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["version"].stringValue(), "3.3");
    // The positions are joined with a comma after each one, the last included.
    EXPECT_EQ(sent[0]["nums"].stringValue(), "home_focus_AD_0001,home_focus_AD_0002,home_focus_AD_0003,home_focus_AD_0004,home_banner_AD_0004,home_banner_AD_0009,");

    // The blank before the position is trimmed; the text element is read as
    // an object; a key of two parts has no position and is dropped.
    ASSERT_EQ(slots->size(), 2u);
    auto focus = slots->at("home_focus_AD_0001");
    ASSERT_TRUE(focus && focus->firstAd());
    EXPECT_EQ(focus->adPos, "home_focus_AD_0001");
    EXPECT_EQ(focus->firstAd()->adId, 501);
    // The target's query names the game and says it is an app.
    EXPECT_EQ(focus->firstAd()->gameId, "12");
    EXPECT_EQ(focus->firstAd()->type, 2);
    EXPECT_EQ(slots->at("home_banner_AD_0009")->firstAd()->adName, "每日推荐");

    // A new request object finds the slots, so the cache does not live in the request that fetched
    // them.
    auto cached = CmsAdRequest().getCmsAdCacheWithKey("front");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), 2u);
    EXPECT_FALSE(CmsAdRequest().getCmsAdCacheWithKey("other"));
}

TEST_F(ContentAdTest, AReplyWithoutSlotsReplacesTheCacheAndOneThatIsNoObjectLeavesIt)
{
    auto request = std::make_shared<CmsAdRequest>();
    ASSERT_TRUE(fetchSlots(request, "front"));
    // The array counts as a success with no slots, yet the cached slots stay. The object with an
    // empty list further down is what clears them.
    addRoute(R"({"name": "test.notAnObject", "method": "POST", "path": "/content/cms/v3/rest/adinfo/list", "body": [1, 2]})");
    auto none = fetchSlots(request, "front");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(CmsAdRequest().getCmsAdCacheWithKey("front"));

    addRoute(R"({"name": "test.noSlots", "method": "POST", "path": "/content/cms/v3/rest/adinfo/list", "body": {"ad": []}})");
    ASSERT_TRUE(fetchSlots(request, "front"));
    EXPECT_FALSE(CmsAdRequest().getCmsAdCacheWithKey("front"));
}

TEST_F(ContentAdTest, PositionsComeFromKeysOfExactlyThreeParts)
{
    // The key is split at its colons: "a:b: home_focus_AD_0001" has three parts and gives the last
    // one, while two parts, four parts or an empty key give no position.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        { "a:b: home_focus_AD_0001", "home_focus_AD_0001" },
        { "a:home_focus_AD_0001", std::nullopt },
        { "a:b:c:home_focus_AD_0001", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [key, position] : cases) {
        CmsAd ad;
        ad.key = key;
        EXPECT_EQ(ad.getAdPos(), position) << key;
    }
    EXPECT_EQ(CmsAdRequest::allFirstHyPostion().size(), 10u);
    EXPECT_EQ(CmsAdRequest::allFirstHyPostion().back(), "home_banner_AD_0071");
}

TEST_F(ContentAdTest, AFocusSlotIsReportedWithItsDisplayAndClickLabelsAndOpensItsPage)
{
    launchToTabBar();
    auto focus = slot("x:y:home_focus_AD_0001", R"({"id": 7, "actionType": 1, "adName": "新游", "adWord": "新游来了", "iosUrl": "http://www.orvik.example/a?id=12&type=2"})");
    ASSERT_TRUE(focus);
    focus->show();
    focus->click();
    driver.advance(1);
    auto* opened = dynamic_cast<NamedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "web http://www.orvik.example/a?id=12&type=2 新游");
    // The target names no game, so no download is reported.
    std::vector<std::string> expected { adReport("7", "新游来了", "头条/轮播图广告1位", false), adReport("7", "新游", "头条/轮播图广告2位", true) };
    EXPECT_EQ(distributeEvents(), expected);
}

TEST_F(ContentAdTest, TargetsOfTheAppsSchemeStoreAndRouterGoWhereTheirTypeSays)
{
    // Registered before the launch, so that the router's news target further down opens a screen
    // named after its id.
    routeToNamedScreen(RouteScreen::NewsDetialViewController, "news");
    launchToTabBar();
    auto webOfOwnScheme = slot("x:y:home_focus_AD_0002", R"({"id": 8, "actionType": 1, "adName": "站内", "iosUrl": "app.orvik://gl/news?id=3"})");
    webOfOwnScheme->click();
    driver.advance(1);
    // A web target with the app's own scheme opens no web screen, but the tap is still reported.
    EXPECT_FALSE(dynamic_cast<NamedScreen*>(topScreen()));
    EXPECT_EQ(distributeEvents(), std::vector<std::string> { adReport("8", "站内", "头条/轮播图广告4位", true) });

    slot("x:y:home_banner_AD_0070", R"({"id": 9, "actionType": 2, "iosUrl": "https://apps.apple.example/app/id1 x"})")->click();
    // The blank in the address arrives at the store sheet as %20.
    EXPECT_TRUE(called("store https://apps.apple.example/app/id1%20x"));

    // Action type 4 sends the address through the router: id=16 ends up in the screen's name as
    // "news 16".
    slot("x:y:home_banner_AD_0070", R"({"id": 10, "actionType": 4, "iosUrl": "app.orvik://gl/news?id=16&s=/ops/news/"})")->click();
    driver.advance(1);
    auto* opened = dynamic_cast<NamedScreen*>(topScreen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "news 16");
    // Positions without labels report nothing.
    EXPECT_EQ(distributeEvents().size(), 1u);
}
