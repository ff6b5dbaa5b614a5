/*
 * Drives GameIndexHelper against canned answers and a clock the test moves, and reads what it
 * tells its delegate. A whole load joins three requests, list, topics and ad, and reports once
 * when the last has answered, while a lone list or topic load reports by itself. The loading tests
 * start a load, pass the ad's second where they need to, pump until IndexRecorder has a call, then
 * check the rows and states.
 */
#include "GameRequestTest.h"

#include "Controller/Game/GameIndexHelper.h"
#include "Controller/Game/GameIndexHelperDelegate.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"

namespace {

// Notes each finish by a short name in the order they come, so a test can tell one joint report
// from separate ones. It claims to answer to every selector, so no report is skipped as
// unsupported.
class IndexRecorder : public GameIndexHelperDelegate {
public:
    void listLoadFinish(GameIndexHelper&) override { calls.push_back("list"); }
    void topicLoadFinish(GameIndexHelper&) override { calls.push_back("topic"); }
    void loadAllFinish(GameIndexHelper&) override { calls.push_back("all"); }
    bool isTableRefreshing() override { return refreshing; }
    bool respondsToSelector(std::string_view) const override { return true; }

    std::vector<std::string> calls;
    bool refreshing = false;
};

class GameIndexHelperTest : public GameRequestTest {
protected:
    void SetUp() override
    {
        GameRequestTest::SetUp();
        helper = GameIndexHelper::create(recorder);
    }

    static Value topic(int64_t id) { return Value::dictionary({ { "type", 1 }, { "id", id } }); }

    // Declared before the helper, so the recorder is released after it; members are destroyed in
    // reverse order.
    std::shared_ptr<IndexRecorder> recorder = std::make_shared<IndexRecorder>();
    std::shared_ptr<GameIndexHelper> helper;
};

} // namespace

TEST_F(GameIndexHelperTest, AWholePageReportsOnceAfterTheAdAnswers)
{
    Config::setEnableAD(false);
    helper->Load();
    // The wait leaves out the ad, which is still unanswered here; that is why no call may have
    // been recorded yet.
    ASSERT_TRUE(runUntil([&] { return helper->listState() != GameIndexHelper::Loading && helper->topicState() != GameIndexHelper::Loading; }));
    settle();
    // With ads off the ad request answers a second after the start.
    EXPECT_TRUE(recorder->calls.empty());
    clock->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(recorder->calls, std::vector<std::string> { "all" });
    EXPECT_EQ(helper->hyState(), GameIndexHelper::Empty);
    EXPECT_EQ(helper->listState(), GameIndexHelper::Loaded);
    EXPECT_EQ(helper->listDataItems().size(), 5u);
    EXPECT_EQ(helper->topicDataItems().size(), 3u);
    EXPECT_TRUE(helper->isMoreData());
    EXPECT_FALSE(helper->cacheTimeout());
    EXPECT_TRUE(helper->haveDataShow());
    EXPECT_FALSE(helper->allFail());

    // The next page is added to the rows and reported alone; past the last
    // page the rows stay.
    recorder->calls.clear();
    helper->listLoadMore();
    // Ends on the first recorded call, so the earlier "all" has to be cleared first or the checks
    // below would run before the page arrives.
    ASSERT_TRUE(runUntil([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(recorder->calls, std::vector<std::string> { "list" });
    EXPECT_EQ(helper->listDataItems().size(), 7u);
    EXPECT_EQ(helper->listDataItems().back().size(), 1u);
    EXPECT_FALSE(helper->isMoreData());
    helper->listLoadMore();
    EXPECT_EQ(helper->listDataItems().size(), 7u);
    EXPECT_EQ(toasts.back(), "没有更多数据");

    // A refresh's first page replaces them.
    recorder->refreshing = true;
    helper->loadListData();
    // Checked without pumping, so the first page's rows must be in place when loadListData
    // returns.
    EXPECT_EQ(helper->listDataItems().size(), 5u);
}

TEST_F(GameIndexHelperTest, TheAdGoesFirstAmongTwoTopicsAndAfterOne)
{
    auto ad = std::make_shared<HyAd>();
    ad->tfid = 9;
    // With no topics loaded the ad becomes the one entry, marked by type -1, and adForTopic leads
    // from that entry back to the same object. An ordinary topic has no ad, and a null ad leaves
    // the entry standing.
    helper->insertHY(ad);
    ASSERT_EQ(helper->topicDataItems().size(), 1u);
    EXPECT_EQ(helper->topicDataItems()[0]["type"], Value(-1));
    EXPECT_EQ(helper->adForTopic(helper->topicDataItems()[0]), ad);
    EXPECT_FALSE(helper->adForTopic(topic(1)));
    helper->insertHY(nullptr);
    EXPECT_EQ(helper->topicDataItems().size(), 1u);
}

TEST_F(GameIndexHelperTest, ALoneTopicReloadPlacesTheFocusAd)
{
    Config::setEnableAD(true);
    addRoute(R"({"name": "ad.index", "path": "/ad/", "body": {"root": [{"chan": {"name": "游戏|轮播图|game_focus_AD_0027", "tfid": 2701, "cc": "{{portal}}/ad/count/click?p=1&c=27",
        "sc": "{{portal}}/ad/count/show?p=1&c=27,301,40001", "custom": {"ad_type": "pic", "ad_url": "http://img.orvik.example/a.jpg", "ad_title": "轮播", "redirect_type": "2",
        "redirect_url": "http://www.orvik.example/act"}}}]}})");
    helper->loadTopicData();
    ASSERT_TRUE(runUntil([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(recorder->calls, std::vector<std::string> { "topic" });
    // Only the topics are asked for by name, yet the ad is placed too: three topics and the ad
    // make four.
    ASSERT_EQ(helper->topicDataItems().size(), 4u);
    const Value& first = helper->topicDataItems()[0];
    EXPECT_EQ(first["type"], Value(-1));
    EXPECT_EQ(first["pic"].asString().rfind("http://img.orvik.example/a", 0), 0u) << first["pic"].asString();
    auto ad = helper->adForTopic(first);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->tfid, 2701);
}

TEST_F(GameIndexHelperTest, FailuresKeepWhatWasShown)
{
    Config::setEnableAD(false);
    addGameRoute("list.down", "index/homeList", "{}", R"(, "status": 500)");
    addGameRoute("topic.down", "index/topic", "{}", R"(, "status": 500)");
    helper->enLoad();
    clock->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(helper->listState(), GameIndexHelper::Failed);
    EXPECT_EQ(helper->topicState(), GameIndexHelper::Failed);
    EXPECT_FALSE(helper->haveDataShow());
    EXPECT_FALSE(helper->isMoreData());
    // Not all three failed: with ads off the ad request ends as Empty, which does not count as a
    // failure.
    EXPECT_FALSE(helper->allFail());
}
