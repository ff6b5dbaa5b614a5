/*
 * Runs the reporting facade's calls and checks what they leave in two places: the group library's
 * stored log, and a recorder that catches calls to the outside service. The fixture installs the
 * recorder, starts the reporter and then empties the recorder, so a test sees only what it caused
 * itself. Tables of closures go through one helper that returns the log records a closure added.
 * Other tests cover the start, the outside calls, and page durations on a clock moved by hand.
 */
#include "AnalyticsTest.h"

#include "platform/foundation/NSUserDefaults.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Analytics/StatsRecorder.h"

#include <functional>

using Call = StatsRecorder::Call;

// A screen class, whose name names the outside service's pages.
class AnalyticsTestScreen { };

// The facade over both sinks: the group library's log (no network, so the
// records stay) and the recorder standing in for the outside service.
class DataReporterTest : public AnalyticsTest {
protected:
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        // The recorder has to be in place before the start, because startWithParams already calls
        // the shared service.
        StatsService::setShared(stats);
        DataReporter::startWithParams({ { "StatsAppID", "3B7E2A91C4D05F68E1A9B2C3D4E5F607" },
            { "StatsCPAAppID", "8d2f4b6a1c3e5d7f9a0b2c4d6e8f1a3b" }, { "BIAppID", "5f1c9e0a7b3d4c2e8a6f0b1d3e5c7a92" },
            { "appChannelID", "orvik000001" }, { "unused", "x" } });
        // Starting leaves four calls behind, as the first test lists. Tests that expect an empty
        // recorder or compare its whole list would fail if these stayed.
        stats->clearCalls();
    }

    void TearDown() override
    {
        StatsService::setShared(nullptr);
        AnalyticsTest::TearDown();
    }

    // The records one report added to the log.
    Array recordsOf(const std::function<void()>& report)
    {
        // Counting first lets the helper run many times in one test: with 5 records before and 7
        // after, it returns the last two. It relies on the log only growing, as a shorter log
        // would make the range invalid.
        size_t before = stored().size();
        report();
        Array records = stored();
        return Array(records.begin() + before, records.end());
    }

    std::shared_ptr<StatsRecorder> stats = std::make_shared<StatsRecorder>();
};

TEST_F(DataReporterTest, StartStartsBothSinks)
{
    // This is a second start over the one in SetUp, so the expected values also show that later
    // parameters win over the earlier channel and key.
    DataReporter::startWithParams({ { "StatsAppID", "S" }, { "StatsCPAAppID", "C" }, { "BIAppID", "B" }, { "appChannelID", "orvik000002" } });
    // Comparing whole vectors fixes the order too: both switches are set to NO before either
    // start, and the one channel id goes to both starts.
    EXPECT_EQ(stats->calls(), (std::vector<Call> { { "setLogEnabled", { "NO" }, {} }, { "setCrashReportEnabled", { "NO" }, {} },
                                  { "startWithAppId_channelId", { "S", "orvik000002" }, {} },
                                  { "startAdTrackingWithAppId_channelId", { "C", "orvik000002" }, {} } }));
    auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults->stringForKey("ZRAAppKey"), "B");
    EXPECT_EQ(defaults->stringForKey("ZRAChannelId"), "orvik000002");
    EXPECT_EQ(defaults->integerForKey("ZRAReportPolicy"), 0);
    EXPECT_TRUE(FileSystem::exists(logPath()));
}

TEST_F(DataReporterTest, EventsReachTheGroupLibraryByTheirExactNames)
{
    struct Case {
        std::function<void()> report;
        const char* kind;
        const char* name;
        // JSON of "params"; null when the record has none.
        const char* params;
    };
    // The two tab names are joined directly: 头条 and 推荐 give 2级tab-头条推荐. Parameters depend on which
    // texts are empty. For the special position, empty content drops them even when a game name is
    // given, C alone gives C under the key C, and C with G gives C_G. An empty Top10 position
    // leaves an empty string as the parameters, not null.
    const Case cases[] = {
        { [] { DataReporter::trackEventFirstTabTapHeadline(); }, "define", "1级tab头条", nullptr },
        { [] { DataReporter::trackEventFirstTabTapMy(); }, "define", "1级Tab我的", nullptr },
        { [] { DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", "推荐"); }, "define", "2级tab-头条推荐", nullptr },
        { [] { DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("a", "b", "c"); }, "define", "3级tab-abc", nullptr },
        { [] { DataReporter::trackEventUpdateWithType(2); }, "define", "新版本立即更新", nullptr },
        { [] { DataReporter::trackEventTapUgcUploadSaveCraft(false); }, "define", "2级Tab-首页原创中心-是否保存数据-否", nullptr },
        { [] { DataReporter::trackEvent_BI_EventID("自定义"); }, "define", "自定义", nullptr },
        { [] { DataReporter::trackEventStrategyDownloadorOpenOperation("打开"); }, "activity", "", nullptr },
        { [] { DataReporter::trackEventShowShoppingWithGoods_withGoodID("金币", ""); }, "define", "商城购买金额-金币", R"({"具体ID": ""})" },
        { [] { DataReporter::trackEventSearchCategory("视频"); }, "define", "搜索词-搜索类别-视频", R"({"具体类别": "视频"})" },
        { [] { DataReporter::trackEventSearchCategory_keyword("视频", "剑"); }, "define", "搜索词-搜索类别视频", R"({"具体词": "剑"})" },
        { [] { DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName("P", "", "G"); }, "define", "特殊推荐位点击-P", nullptr },
        { [] { DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName("P", "C", ""); }, "define", "特殊推荐位点击-P", R"({"C": "C"})" },
        { [] { DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName("P", "C", "G"); }, "define", "特殊推荐位点击-P", R"({"C": "C_G"})" },
        { [] { DataReporter::trackEventMasterWithIsSubscribe_withMasterID_withIsShow(false, "77", true); }, "define", "主播订阅-秀场主播订阅",
            R"({"具体主播ID": "77"})" },
        { [] { DataReporter::trackEventSettingWithOperationName_withPlatform("清除缓存", ""); }, "define", "应用设置-清除缓存", nullptr },
        { [] { DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条", ""); }, "define", "Top10-头条", R"("")" },
        { [] { DataReporter::trackEvenTOP10WithPageName_withGamecode_wihtPositon("头条", "12", "3"); }, "define", "Top10-头条-12",
            R"({"具体位置": "3"})" },
        { [] { DataReporter::trackEventLiveListTapWithContent_title("任意", "房间"); }, "define", "直播相关点击-直播点击", R"({"具体标题": "房间"})" },
        { [] { DataReporter::trackEventPersonalTapWithContent_title("分享攻略成功了", "微信"); }, "define", "个人中心相关点击-分享攻略成功了",
            R"({"分享平台": "微信"})" },
        { [] { DataReporter::trackEventPersonalTapWithContent_title("退出登录", ""); }, "define", "个人中心相关点击-退出登录", nullptr },
        { [] { DataReporter::trackEventCarouselTapWithIndex_withTitle(2, "T"); }, "define", "首页轮播图-第2位", R"({"第2位": "T"})" },
        { [] { DataReporter::trackEventGameCarouselTapWithIndex_withTitle(0, ""); }, "define", "游戏首页轮播图-第0位", R"({"第0位": ""})" },
        { [] { DataReporter::trackEventAskStrategyOrGift_withGameName("求攻略", "剑侠"); }, "define", "求攻略", R"({"具体游戏": "剑侠"})" },
        { [] { DataReporter::trackEvent_BI_eventAction_params("原样", { { "k", 3 } }); }, "define", "原样", R"({"k": 3})" },
    };
    for (const auto& [report, kind, name, params] : cases) {
        SCOPED_TRACE(name);
        Array records = recordsOf(report);
        // This has to be an ASSERT, since the lines below index the first record. It ends the
        // whole test, so later rows don't run after a failure.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["currevent"], Value(kind));
        EXPECT_EQ(records[0]["defineid"], Value(name));
        EXPECT_EQ(records[0]["params"], params ? JSON::parseOrNull(params) : Value());
    }
    // The recorder is not cleared inside the loop, so this one check covers all the rows.
    EXPECT_TRUE(stats->calls().empty());
}

TEST_F(DataReporterTest, AMissingRequiredTextReportsNothing)
{
    // What counts as missing differs by event. Besides empty text, the update types 4 and -1 have
    // no event, and gift data may not be a plain string. A title is needed for 分享绑定成功 although
    // 退出登录 is reported without one. The carousel refuses an empty title, while the game carousel
    // accepts it but refuses an absent one.
    const std::function<void()> reports[] = {
        [] { DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", ""); },
        [] { DataReporter::trackEventTapGoToSearchWithPageName(""); },
        [] { DataReporter::trackEventUpdateWithType(4); },
        [] { DataReporter::trackEventUpdateWithType(-1); },
        [] { DataReporter::trackEventStrategyDownloadorOpenOperation(""); },
        [] { DataReporter::trackEventSearchKeyword(""); },
        [] { DataReporter::trackEventSpecialRecommedPositon_withContent_withGameName("", "C", "G"); },
        [] { DataReporter::trackEventPersonalTapWithContent_title("分享绑定成功", ""); },
        [] { DataReporter::trackEventCarouselTapWithIndex_withTitle(1, ""); },
        [] { DataReporter::trackEventGameCarouselTapWithIndex_withTitle(1, std::nullopt); },
        [] { DataReporter::trackEventShowEnterIntoRoomWithRoomName_withRoomId_withUserId("房间", "", "u"); },
        [] { DataReporter::trackEventShowGiveGiftWithRoomName_withRoomId_withUserId_withGiftData("房间", "1", "u", Value("礼物")); },
        [] { DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon("12", "", true, "P"); },
        [] { DataReporter::trackEventPushNotificationWithMessageTilet_withPushType("标题", ""); },
        [] { DataReporter::trackEventWithVideoPlayOrStopWithView(""); },
        [] { DataReporter::trackEventAdvertisementWithPageName_withPosition_advertisementName("页", "", "广告"); },
    };
    for (size_t index = 0; index < std::size(reports); ++index)
        EXPECT_TRUE(recordsOf(reports[index]).empty()) << index;
    // The log check alone is not enough. The advertisement call with a page name writes no log
    // record even when complete, so it is this check that shows an empty position holding it back.
    EXPECT_TRUE(stats->calls().empty());
}

TEST_F(DataReporterTest, ModuleEventsCarryIndentedJSON)
{
    struct Case {
        std::function<void()> report;
        const char* moduleId;
        const char* content;
    };
    // Flags come out as words: false gives display for an ad, app for a download and cancel for a
    // subscription.
    const Case cases[] = {
        { [] { DataReporter::trackEventShowEnterIntoRoomWithRoomName_withRoomId_withUserId("房间", "8", "u1"); }, "show",
            R"({"action": "enter", "homeid": "8", "homename": "房间", "userid": "u1"})" },
        { [] {
             // Gift values keep their types: giftID 5 stays a number and giftCount "2" stays text.
             // The empty giftName leaves no key at all.
             DataReporter::trackEventShowGiveGiftWithRoomName_withRoomId_withUserId_withGiftData("房间", "8", "u1",
                 JSON::parseOrNull(R"({"giftID": 5, "giftName": "", "giftCount": "2"})"));
         },
            "show", R"({"action": "gift", "homeid": "8", "homename": "房间", "userid": "u1", "giftid": 5, "giftnum": "2"})" },
        { [] { DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, "9", "广告", "home_banner"); }, "distribute",
            R"({"action": "ad", "adpos": "home_banner", "adid": "9", "adname": "广告", "adact": "display"})" },
        { [] { DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon("12", "剑侠", false, "详情"); }, "distribute",
            R"({"action": "dist", "distid": "12", "distname": "剑侠", "disttype": "app", "distpos": "详情", "distact": "click"})" },
        { [] { DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon("12", "剑侠", false, "详情"); },
            "distribute", R"({"action": "sub", "subid": "12", "subname": "剑侠", "subpos": "详情", "subact": "cancel"})" },
    };
    for (const auto& [report, moduleId, content] : cases) {
        SCOPED_TRACE(content);
        Array records = recordsOf(report);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["currevent"], Value("module"));
        EXPECT_EQ(records[0]["moduleid"], Value(moduleId));
        const std::string& text = records[0]["modulecnt"].stringValue();
        EXPECT_EQ(JSON::parseOrNull(text), JSON::parseOrNull(content));
        // Writing the parsed value again with indentation on must give the same text, which fixes
        // the layout without spelling it out in the table.
        EXPECT_EQ(text, JSON::write(JSON::parseOrNull(text), true));
    }
}

TEST_F(DataReporterTest, SomeEventsReachTheOutsideService)
{
    // Eight reports share one closure because the order of the outside calls across them is
    // checked as well. Only the push and video events also reach the log, hence two records
    // against nine outside calls.
    Array records = recordsOf([] {
        DataReporter::trackEventPushNotificationWithMessageTilet_withPushType("新版本", "3");
        DataReporter::trackEventWithVideoPlayOrStopWithView("暂停");
        DataReporter::trackEventAdvertisementWithPageName_withPosition_advertisementName("头条", "位置1", "广告A");
        DataReporter::trackEvent_Stats_EventID("e");
        DataReporter::trackEvent_Stats_eventAction_label("a", "l");
        DataReporter::trackEvent_Stats_eventAction_label_params(std::nullopt, "l", { { "k", "v" } });
        DataReporter::trackEventPageBeginWithViewClass(typeid(AnalyticsTestScreen));
        DataReporter::trackEventPageEndWithViewClass(typeid(AnalyticsTestScreen));
    });
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["defineid"], Value("PUSH点击-3-新版本"));
    EXPECT_EQ(records[1]["defineid"], Value("视频暂停键-暂停"));
    std::string page = "orvikgl@ls2.0-AnalyticsTestScreen";
    // With no action given, the label serves as the action too, so l appears twice. Beginning a
    // page first ends that same page, which puts a trackPageEnd before the trackPageBegin; the
    // last entry comes from the explicit end.
    EXPECT_EQ(stats->calls(), (std::vector<Call> { { "trackEvent_label", { "PUSH点击-", "3" }, {} },
                                  { "trackEvent_label", { "视频暂停键-", "暂停" }, {} },
                                  { "trackEvent_label_parameters", { "广告类统计", "头条" }, { { "位置1", "广告A" } } },
                                  { "trackEvent", { "e" }, {} }, { "trackEvent_label", { "a", "l" }, {} },
                                  { "trackEvent_label_parameters", { "l", "l" }, { { "k", "v" } } }, { "trackPageEnd", { page }, {} },
                                  { "trackPageBegin", { page }, {} }, { "trackPageEnd", { page }, {} } }));
}

TEST_F(DataReporterTest, APageStartedTwiceIsRecordedOnce)
{
    // In seconds, 头条 starts at 0 and again at 4, then 视频 starts at 10 and ends at 11. The record
    // for 头条 carries the 4 seconds up to its repeated start; the next 6 appear in no record, and
    // its late end adds none.
    Array records = recordsOf([&] {
        DataReporter::trackEventPageStartWithPageName("头条");
        clock->advance(4);
        DataReporter::trackEventPageStartWithPageName("头条");
        clock->advance(6);
        DataReporter::trackEventPageStartWithPageName("视频");
        DataReporter::trackEventPageEndWithPageName("头条");
        clock->advance(1);
        DataReporter::trackEventPageEndWithPageName("视频");
    });
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["pageid"], Value("头条"));
    EXPECT_EQ(records[0]["pagedur"], Value("4"));
    EXPECT_EQ(records[1]["pageid"], Value("视频"));
    EXPECT_EQ(records[1]["prepageid"], Value("头条"));
    EXPECT_EQ(records[1]["pagedur"], Value("1"));
}
