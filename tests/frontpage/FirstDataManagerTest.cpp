/*
 * Checks how the front page's data manager merges news, two kinds of ads, TOP10 games and menu
 * entries into the lists the screen shows. Some tests hand answers straight to the manager in a
 * chosen order; others run whole cycles against the test portal, where getData sets the number of
 * awaited answers and the delegate hears once when the cycle is done, with a flag for failure. A
 * recording delegate stands in for the screen, and lists are compared through short names.
 */
#include "tests/frontpage/FrontPageTestSupport.h"

#include "Controller/FrontPage/FirstDataManager.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Protocol/FrontPage/TodaysNewsRequest.h"
#include "foundation/Model/NewsDetail.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/HyAd.h"

namespace {

// A short name per item: "n<id>" for news, the position for ads.
std::vector<std::string> namesOf(const FirstDataManager::Items& items)
{
    // Both kinds of ad can carry the same position, so the prefix tells which source an item came
    // from. An item of another type adds no name.
    std::vector<std::string> names;
    for (const auto& item : items) {
        if (auto news = std::dynamic_pointer_cast<NewsDetail>(item))
            names.push_back("n" + std::to_string(news->newsId));
        else if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
            names.push_back("hy:" + ad->adPos);
        else if (auto slot = std::dynamic_pointer_cast<CmsAd>(item))
            names.push_back("cms:" + slot->adPos);
    }
    return names;
}

std::shared_ptr<HyAd> hyAd(const std::string& position)
{
    auto ad = std::make_shared<HyAd>();
    ad->adPos = position;
    return ad;
}

std::shared_ptr<CmsAd> cmsAd(const std::string& position)
{
    auto slot = std::make_shared<CmsAd>();
    slot->adPos = position;
    return slot;
}

std::shared_ptr<TodaysNewsRequest::Answer> newsAnswer(int count)
{
    auto answer = std::make_shared<TodaysNewsRequest::Answer>();
    // Ids run from 1 to `count`; a count of 0 still gives an answer, with an empty news list.
    for (int i = 1; i <= count; ++i) {
        auto news = std::make_shared<NewsDetail>();
        news->newsId = i;
        answer->news.push_back(news);
    }
    return answer;
}

HYRequester::Ads serverAds()
{
    // By the lists expected below, the focus positions feed the banners, 0004 the daily
    // recommendations, and 0005, 0069 and 0070 the news list.
    HYRequester::Ads ads;
    for (const char* position : { "home_focus_AD_0001", "home_focus_AD_0002", "home_banner_AD_0004", "home_banner_AD_0005",
             "home_banner_AD_0069", "home_banner_AD_0070" })
        ads[position] = hyAd(position);
    return ads;
}

CmsAdRequest::Slots cmsSlots()
{
    // Position 0001 is filled by the ad server as well, so merging has to keep both items and not
    // let one replace the other.
    CmsAdRequest::Slots slots;
    for (const char* position : { "home_focus_AD_0001", "home_focus_AD_0003", "home_focus_AD_0004", "home_banner_AD_0009" })
        slots[position] = cmsAd(position);
    return slots;
}

} // namespace

class FirstDataManagerTest : public FrontPageRequestTest {
protected:
    void SetUp() override
    {
        FrontPageRequestTest::SetUp();
        manager = FirstDataManager::create();
        manager->delegate = screen;
    }

    void TearDown() override
    {
        // The manager goes first, while what the base set up for it is still there.
        manager.reset();
        FrontPageRequestTest::TearDown();
    }

    // `count` is the total since the test began, not the number of new finishes: a test waiting
    // for its second cycle passes 2.
    bool waitForFinish(size_t count = 1)
    {
        return runUntil([&] { return screen->finishes.size() >= count; });
    }

    std::shared_ptr<RecordingFirstDataDelegate> screen = std::make_shared<RecordingFirstDataDelegate>();
    std::shared_ptr<FirstDataManager> manager;
};

TEST_F(FirstDataManagerTest, AnswersInAnyOrderGiveTheSameLists)
{
    Config::setEnableAD(true);
    // Each order runs as a fresh loading cycle.
    const std::vector<std::string> orders[] = {
        { "news", "hy", "cms" },
        { "hy", "cms", "news" },
        { "cms", "news", "hy" },
        { "hy", "news", "cms" },
    };
    for (const auto& order : orders) {
        // No delegate is set, so the answers must also be handled with nobody listening; the lists
        // alone are checked.
        auto fresh = FirstDataManager::create();
        for (const auto& answer : order) {
            if (answer == "news")
                fresh->contentDataDeal(newsAnswer(5));
            else if (answer == "hy")
                fresh->hyAdDataDeal(serverAds());
            else
                fresh->cmsAdDataDeal(cmsSlots());
        }
        std::string label = order[0] + "," + order[1] + "," + order[2];
        // The two sources take turns, content slot first: slot 0001, server ad 0001, slot 0003,
        // server ad 0002, and the slot left over, 0004. The order is therefore not that of the
        // position numbers, since 0003 comes before 0002.
        EXPECT_EQ(namesOf(fresh->bannerDatas),
            (std::vector<std::string> { "cms:home_focus_AD_0001", "hy:home_focus_AD_0001", "cms:home_focus_AD_0003", "hy:home_focus_AD_0002",
                "cms:home_focus_AD_0004" }))
            << label;
        EXPECT_EQ(namesOf(fresh->todayRecDatas), (std::vector<std::string> { "hy:home_banner_AD_0004", "cms:home_banner_AD_0009" })) << label;
        // The ad at place 30 lies beyond the list and is dropped.
        EXPECT_EQ(namesOf(fresh->newsDatas),
            (std::vector<std::string> { "n1", "hy:home_banner_AD_0005", "n2", "hy:home_banner_AD_0069", "n3", "n4", "n5" }))
            << label;
    }
}

TEST_F(FirstDataManagerTest, NewsAdsNearTheEndDependOnWhichAnswerCameFirst)
{
    Config::setEnableAD(true);
    // Three news: the ad at place 4 fits at the end only when the news
    // were there first.
    auto newsFirst = FirstDataManager::create();
    // With the news in place, the first ad goes to place 2 and makes the list four long, so place
    // 4 exists and the second ad lands just before n3.
    newsFirst->contentDataDeal(newsAnswer(3));
    newsFirst->hyAdDataDeal(serverAds());
    EXPECT_EQ(namesOf(newsFirst->newsDatas), (std::vector<std::string> { "n1", "hy:home_banner_AD_0005", "n2", "hy:home_banner_AD_0069", "n3" }));

    auto adsFirst = FirstDataManager::create();
    // The same ads now wait for the news. Measured against three news items, place 4 lies past the
    // end, so the second ad is left out although the first one is placed.
    adsFirst->hyAdDataDeal(serverAds());
    adsFirst->contentDataDeal(newsAnswer(3));
    EXPECT_EQ(namesOf(adsFirst->newsDatas), (std::vector<std::string> { "n1", "hy:home_banner_AD_0005", "n2", "n3" }));

    // No news at all: the list holds only the ads.
    auto noNews = FirstDataManager::create();
    // With an empty list the places no longer decide: even the ad at 0070, dropped when there are
    // five news items, is kept, and the ads stand in position order.
    noNews->contentDataDeal(newsAnswer(0));
    noNews->hyAdDataDeal(serverAds());
    EXPECT_EQ(namesOf(noNews->newsDatas),
        (std::vector<std::string> { "hy:home_banner_AD_0005", "hy:home_banner_AD_0069", "hy:home_banner_AD_0070" }));
}

TEST_F(FirstDataManagerTest, EntriesSwitchedOffByTheMenuAreLeftOut)
{
    // Covers the kinds of value a switch can have. The string "0" switches an entry off, while an
    // empty string, null, the number 0 and "1" leave it on. The last entry's numeric key 7 must
    // still match the switch named "7", so it is dropped along with "gift".
    Config::setEightEntryData(R"([{"key": "gift", "name": "礼包"}, {"key": "video", "name": "视频"}, {"key": "live", "name": "直播"},
        {"key": "news", "name": "新闻"}, {"key": "pic", "name": "图片"}, {"key": 7, "name": "七"}])");
    NSUserDefaults::standardUserDefaults()->setObject_forKey(
        JSON::parseOrNull(R"({"gift": "0", "video": "", "live": null, "news": 0, "pic": "1", "7": "0"})"), "menu_entry");
    manager->reSetEnterDatas();
    std::vector<std::string> names;
    for (const auto& entry : manager->entryData)
        names.push_back(entry["name"].stringValue());
    EXPECT_EQ(names, (std::vector<std::string> { "视频", "直播", "新闻", "图片" }));
    EXPECT_EQ(screen->reloads, 1);

    // Without entry data the list is emptied, but the screen is not asked to reload, so the count
    // stays at 1.
    Config::clearEightEntryData();
    manager->reSetEnterDatas();
    EXPECT_TRUE(manager->entryData.empty());
    EXPECT_EQ(screen->reloads, 1);
}

TEST_F(FirstDataManagerTest, CycleAgainstThePortalMergesAdsAndFetchesCommentNumbers)
{
    Config::setEnableAD(true);
    Config::setFirst_Top10(true);
    // One ad for each list: a banner, a daily recommendation and a news place.
    answerAdServer({ adItem("home_focus_AD_0001", 11), adItem("home_banner_AD_0004", 12), adItem("home_banner_AD_0005", 13) });
    addRoute(R"({"name": "counts", "path": "/comment/api/2/topic/count",
        "body": {"result": {"7101_1_10009": {"sum": 12}, "key_7102": {"sum": 0}}}})");
    manager->getData();
    // Four answers are awaited: the news, the two ad sources and the TOP10.
    EXPECT_EQ(manager->requestCount, 4);
    ASSERT_TRUE(waitForFinish());
    // Four answers make one finish, and false means that the cycle did not fail.
    EXPECT_EQ(screen->finishes, (std::vector<bool> { false }));
    EXPECT_EQ(namesOf(manager->bannerDatas), (std::vector<std::string> { "cms:home_focus_AD_0001", "hy:home_focus_AD_0001", "cms:home_focus_AD_0003" }));
    EXPECT_EQ(namesOf(manager->todayRecDatas), (std::vector<std::string> { "hy:home_banner_AD_0004", "cms:home_banner_AD_0009" }));
    EXPECT_EQ(namesOf(manager->newsDatas), (std::vector<std::string> { "n7101", "hy:home_banner_AD_0005", "n7102", "n7103", "n7104" }));
    EXPECT_EQ(manager->topDatas.size(), 3u);
    EXPECT_EQ(manager->appRecTs, "1418534400000");
    EXPECT_EQ(manager->appRecRed, 1);

    // Comment numbers are fetched by a further request that the cycle does not wait for, so they
    // need a wait of their own. One request covers all the news.
    ASSERT_TRUE(runUntil([&] { return manager->newsSids.contains("7101_1_10009"); }));
    EXPECT_EQ(manager->newsSids["7101_1_10009"].intValue(), 12);
    auto asked = requestsTo("/comment/api/2/topic/count");
    ASSERT_EQ(asked.size(), 1u);

    // A new manager shows the kept answers at once, comment numbers too.
    auto later = FirstDataManager::create();
    // The loop is not run between this call and the checks, so the lists can come only from what
    // the first manager stored, not from a new answer.
    later->getCacheData();
    EXPECT_EQ(namesOf(later->newsDatas), namesOf(manager->newsDatas));
    EXPECT_EQ(namesOf(later->bannerDatas), namesOf(manager->bannerDatas));
    EXPECT_EQ(later->topDatas.size(), 3u);
    EXPECT_EQ(later->newsSids["7101_1_10009"].intValue(), 12);
}

TEST_F(FirstDataManagerTest, AdsOffSendsOnlyTheNewsAndDropsItsAdItems)
{
    Config::setEnableAD(false);
    manager->getData();
    EXPECT_EQ(manager->requestCount, 1);
    ASSERT_TRUE(waitForFinish());
    // Gives a stray request time to reach the portal; checking at once would find none even if one
    // were on its way.
    settle();
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/adinfo/list").empty());
    EXPECT_TRUE(requestsTo("/mgame/qg/v1/game/topGames").empty());
    // n7104, present in the cycle with ads on, is missing here: it is the ad item within the news
    // answer.
    EXPECT_EQ(namesOf(manager->newsDatas), (std::vector<std::string> { "n7101", "n7102", "n7103" }));
    EXPECT_TRUE(manager->bannerDatas.empty());
    EXPECT_EQ(screen->finishes, (std::vector<bool> { false }));
}

TEST_F(FirstDataManagerTest, FailedCycleKeepsTheListsAndSaysSo)
{
    Config::setEnableAD(false);
    manager->getData();
    ASSERT_TRUE(waitForFinish());
    // Added after a good cycle, so there are lists to lose: the three news items must survive the
    // 503 while the finish reports failure.
    addRoute(R"({"name": "news.down", "method": "GET", "path": "/content/cms/v3/rest/cont/todaysNews/list", "status": 503, "body": {}})");
    manager->getData();
    ASSERT_TRUE(waitForFinish(2));
    EXPECT_EQ(screen->finishes, (std::vector<bool> { false, true }));
    EXPECT_EQ(manager->newsDatas.size(), 3u);

    // An empty TOP10 answer keeps the games shown.
    Config::setFirst_Top10(true);
    // The news still fails in this cycle, yet the TOP10 list is filled: each answer is applied by
    // itself, whatever becomes of the others.
    manager->getData();
    ASSERT_TRUE(waitForFinish(3));
    ASSERT_EQ(manager->topDatas.size(), 3u);
    // A successful answer with no games, unlike the failed news above, must leave the old list
    // alone too.
    addRoute(R"({"name": "top.empty", "method": "GET", "path": "/mgame/qg/v1/game/topGames", "body": {"errno": 0, "data": {"list": []}}})");
    manager->getData();
    ASSERT_TRUE(waitForFinish(4));
    EXPECT_EQ(manager->topDatas.size(), 3u);
}

TEST_F(FirstDataManagerTest, AnEarlierCyclesLateAnswerCountsOnlyForItsOwnCycle)
{
    Config::setEnableAD(false);
    Config::setFirst_Top10(true);
    // The news is held (the first cycle's, dropped, may or may not reach
    // the portal); answers come only once the loop runs, so the first
    // cycle's TOP10 comes during the next cycle, which asks only the news.
    ASSERT_TRUE(portal().setFault("content.todaysNews", PortalFault { .kind = PortalFault::Kind::Hold, .times = 2 }));
    // This cycle awaits the news and the TOP10. Switching the TOP10 off before the second call
    // makes the next cycle await the news alone.
    manager->getData();
    Config::setFirst_Top10(false);
    manager->getData();
    // The count is set anew for each cycle and not added to: 1, not 3.
    EXPECT_EQ(manager->requestCount, 1);
    // The late TOP10 shows without finishing the cycle.
    ASSERT_TRUE(runUntil([&] { return manager->topDatas.size() == 3u; }));
    // Were the late TOP10 counted here, it would use up the single answer this cycle awaits and
    // finish it before its news had come.
    EXPECT_TRUE(screen->finishes.empty());
    // One release for each news request that may be held, so the second cycle's reply is let go
    // whether or not the first one's arrived.
    portal().releaseHeldReply();
    portal().releaseHeldReply();
    ASSERT_TRUE(waitForFinish());
    EXPECT_EQ(namesOf(manager->newsDatas), (std::vector<std::string> { "n7101", "n7102", "n7103" }));
    // Leaves time for a second finish to show itself: the first cycle's news must not end the
    // later cycle again.
    settle();
    EXPECT_EQ(screen->finishes, (std::vector<bool> { false }));
}
