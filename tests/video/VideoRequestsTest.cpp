/*
 * Drives the video and live-room requests against the test portal and checks both ends: the
 * address, query or body the portal recorded, and the value, models or cached data the caller gets
 * back. Most tests go through the fixture's fetch, which starts a request, waits for its outcome
 * and hands over the result. The follow, play-log and live-state calls take success and fail
 * callbacks instead, so their tests collect replies in a vector and wait for it to grow. The
 * passport cookie provider and the service settings are shared by the whole process, so the tests
 * that change them put them back at the end. The last two tests go past the requests, to the
 * pre-roll ad address and to the screens that open for an ad link.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Video/MiscHelper.h"

#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Model/Video/LiveDetailList.h"
#include "Model/Video/LiveSectionList.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoList.h"
#include "Protocol/Video/BeautyGirlLiveListRequest.h"
#include "Protocol/Video/ColumnVideo.h"
#include "Protocol/Video/LiveDetailRequest.h"
#include "Protocol/Video/LiveListRequest.h"
#include "Protocol/Video/LivePlayHistoryRequest.h"
#include "Protocol/Video/LiveRoomDetailRequest.h"
#include "Protocol/Video/LiveSectionRequest.h"
#include "Protocol/Video/LiveSubscribeRequest.h"
#include "Protocol/Video/RelationVideo.h"
#include "Protocol/Video/VideoColumnRequest.h"
#include "Protocol/Video/VideoDetailRequest.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "player/NotifyDelegate.h"
#include "player/PlayerEvents.h"
#include "player/TavoADUtil.h"
#include "shell/AppDelegate.h"
#include "shell/Model/AdvertisementList.h"
#include "shell/NavigationController.h"

#include <atomic>

namespace {

// Gives an empty vector both for an empty list and for no list at all, so a test that must tell
// these apart also looks at modelForKey itself. The cast is unchecked: the list has to hold Video
// objects.
std::vector<int32_t> videoIds(const RequestResult& answer)
{
    std::vector<int32_t> ids;
    if (auto videos = answer.modelForKey<VideoList>("content")) {
        for (const auto& element : *videos)
            ids.push_back(static_cast<Video&>(*element).videoID);
    }
    return ids;
}

// Notes that the player's ad description has been read.
class AdDescriptionWaiter : public NotifyDelegate {
public:
    // Other events are ignored, so a wait on the flag ends at the end of the description and not
    // at an earlier step.
    void postEvent_arg1_arg2(int event, int, int) override
    {
        if (event == AD_DESCRIPTION_ENDED)
            ended = true;
    }

    // Atomic, so the event may be posted from another thread than the one that polls the flag in
    // runUntil.
    std::atomic<bool> ended { false };
};

} // namespace

// Requests of the video and live screens against the stand-in.
class VideoRequestTest : public NewsRequestTest {
protected:
    // Runs one call of a request to its end. The start function picks the method and its
    // arguments, so the same request object can be fetched with several times and keep its state
    // between calls. The checks are EXPECTs because gtest's ASSERT macros need a function that
    // returns void.
    template<typename Request, typename Start>
    RequestResult fetch(const std::shared_ptr<Request>& request, Start start, const char* expected = "success")
    {
        request->delegate = delegate;
        // Counted before the start: a request that fails at once, such as one without an address,
        // has its outcome recorded before start returns. Counted afterwards, that outcome would be
        // part of the base and the wait would look for a second one.
        size_t before = delegate->outcomes();
        start(*request);
        EXPECT_TRUE(waitForOutcomes(*delegate, before + 1));
        EXPECT_EQ(delegate->events.back(), expected);
        // After an expected failure the last recorded result may belong to an earlier successful
        // fetch, so an empty result is returned instead of that old one.
        return delegate->results.empty() || std::string(expected) != "success" ? RequestResult {} : delegate->results.back();
    }

    // One recorder serves all fetches of a test and its lists keep growing, which is why the
    // checks read the last entry of events, results and codes.
    std::shared_ptr<RecordingDelegate> delegate = makeDelegate();
};

TEST_F(VideoRequestTest, ColumnVideoPostsAPageAndKeepsTheFirst)
{
    auto request = std::make_shared<ColumnVideo>();
    RequestResult first = fetch(request, [](ColumnVideo& r) { r.columnVideoWithColumnId_VTS_Page(101, 0, 1); });
    auto bodies = bodiesTo("/content/cms/v3/rest/ops/column/101/video");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["id"].stringValue(), "101");
    EXPECT_EQ(bodies[0]["vts"].stringValue(), "0");
    EXPECT_EQ(bodies[0]["page"].stringValue(), "1");
    // The method called here takes no page size; 20 is what the request fills in by itself.
    EXPECT_EQ(bodies[0]["size"].stringValue(), "20");
    EXPECT_EQ(videoIds(first).size(), 10u);
    EXPECT_EQ(first.value["columnID"].stringValue(), "101");
    EXPECT_EQ(first.value["more"].intValue(), 1);
    // The videos come back as a model under "content" and are gone from the plain value, so
    // callers have to read them through modelForKey.
    EXPECT_FALSE(first.value.contains("content"));
    auto ads = first.modelForKey<AdvertisementList>("adList");
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->count(), 1u);

    // This reply does carry an ad entry, so the missing ad list checked below comes from how the
    // request treats an empty page, not from a reply without ads.
    answerContent("page2", "POST", "rest/ops/column/101/video", R"({"result": {"more": 0, "content": []}, "adList": [{"turn": 1}]})");
    // The time stamp goes out as a whole number: 1432990000000.4 is posted as 1432990000000.
    // Rounding and cutting off give the same here, so the test does not fix which of the two is
    // used.
    RequestResult second = fetch(request, [](ColumnVideo& r) { r.columnVideoWithColumnId_VTS_Page(101, 1432990000000.4, 2); });
    EXPECT_EQ(bodiesTo("/content/cms/v3/rest/ops/column/101/video").back()["vts"].stringValue(), "1432990000000");
    // An empty page: an empty list and no ads.
    ASSERT_TRUE(second.modelForKey<VideoList>("content"));
    EXPECT_TRUE(videoIds(second).empty());
    EXPECT_FALSE(second.modelForKey<AdvertisementList>("adList"));
    // Page 2 left the first page in the cache.
    EXPECT_EQ(videoIds(request->getCacheDataWithColumnID_source_menu(101, ColumnVideo::VideoColumn, 0)), videoIds(first));
}

TEST_F(VideoRequestTest, ColumnVideoOfGamesAndMenusAsksByCursor)
{
    auto request = std::make_shared<ColumnVideo>();
    RequestResult game = fetch(request, [](ColumnVideo& r) {
        r.columnVideoWithColumnId_VTS_Page_pageSize_source_menu(42, 1432990000000.4, 1, 20, ColumnVideo::PopularGame, 0);
    });
    // The page number passed in, 1, is not part of this query. The place in the list is given by
    // orderts, and the size by the argument: 20 here, 10 for the menu below.
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/popgame/42/video"), "orderts=1432990000000&size=20");
    EXPECT_EQ(request->cacheId, "PopGameVideoListRequestTS_42");
    fetch(request, [](ColumnVideo& r) {
        r.columnVideoWithColumnId_VTS_Page_pageSize_source_menu(42, 0, 1, 10, ColumnVideo::StrategyMenu, 8);
    });
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/strategy/42/menu/8/video"), "orderts=0&size=10");
    // The menu is part of the cache id, so the lists of two menus of strategy 42 do not overwrite
    // each other, nor the list of popular game 42.
    EXPECT_EQ(request->cacheId, "StrategyVideoListRequestTS_42_8");
    // The request's own cacheId now names the strategy menu, yet the game's list is found: the
    // lookup works from the arguments and not from the last call. Column 43 was not fetched, and
    // its lookup gives an empty result.
    EXPECT_EQ(videoIds(request->getCacheDataWithColumnID_source_menu(42, ColumnVideo::PopularGame, 0)), videoIds(game));
    EXPECT_TRUE(videoIds(request->getCacheDataWithColumnID_source_menu(43, ColumnVideo::PopularGame, 0)).empty());

    // A source the operation does not serve fails like a request without an address.
    fetch(request, [](ColumnVideo& r) { r.columnVideoWithColumnId_VTS_Page_pageSize_source(1, 0, 1, 20, 2); }, "failure");
    EXPECT_EQ(delegate->codes.back(), -300);
}

TEST_F(VideoRequestTest, ColumnVideoWithoutAResultAnswersNothing)
{
    answerContent("bare", "POST", "rest/ops/column/5/video", R"({"result": {}})");
    auto request = std::make_shared<ColumnVideo>();
    RequestResult answer = fetch(request, [](ColumnVideo& r) { r.columnVideoWithColumnId_VTS_Page(5, 0, 1); });
    // A result without content still counts as a success, so fetch expects the usual event.
    // Callers learn that nothing came from the null value and the empty models.
    EXPECT_TRUE(answer.value.isNull());
    EXPECT_TRUE(answer.modelsByKey.empty());
}

TEST_F(VideoRequestTest, FeaturedColumnsAndTheirTimeStamp)
{
    // The flag is static and speaks for the whole class, not for one request object. It has to be
    // read before the first fetch, which turns it true.
    EXPECT_FALSE(VideoColumnRequest::haveRequestSuccessed());
    auto request = std::make_shared<VideoColumnRequest>();
    RequestResult answer = fetch(request, [](VideoColumnRequest& r) { r.getColumn(); });
    auto body = bodiesTo("/content/cms/v3/rest/ops/column/info/featuredVideo").back();
    EXPECT_EQ(body["ccts"].stringValue(), "0");
    // The same cmax and vmax pair is nested three levels deep. The comparison is made on the
    // written text, so it fixes the order of the keys as well.
    EXPECT_EQ(JSON::write(body["param"]).value_or(""),
        R"({"column":{"cmax":100,"vmax":0,"column":{"cmax":100,"vmax":0,"column":{"cmax":100,"vmax":0}}}})");
    EXPECT_TRUE(VideoColumnRequest::haveRequestSuccessed());
    auto columns = answer.modelAs<ColumnList>();
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->count(), 3u);
    auto hot = columns->objectAtIndex<Column>(0);
    // Only the first column and the first of its sub-columns are expected to be marked; their
    // neighbours at index 1 are not.
    EXPECT_TRUE(hot->isMark);
    EXPECT_TRUE(hot->column->objectAtIndex<Column>(0)->isMark);
    EXPECT_FALSE(hot->column->objectAtIndex<Column>(1)->isMark);
    EXPECT_FALSE(columns->objectAtIndex<Column>(1)->isMark);
    EXPECT_EQ(request->getCacheData().size(), 3u);

    // A reply without a time stamp keeps the last one.
    answerContent("nostamp", "POST", "rest/ops/column/info/featuredVideo", R"({"result": {"column": []}})");
    // Two fetches are needed. The first still sends the old stamp and receives the reply without
    // one; the second shows which stamp is left after that reply. Had the reply cleared it, ccts
    // would be back at 0.
    fetch(request, [](VideoColumnRequest& r) { r.getColumn(); });
    fetch(request, [](VideoColumnRequest& r) { r.getColumn(); });
    EXPECT_EQ(bodiesTo("/content/cms/v3/rest/ops/column/info/featuredVideo").back()["ccts"].stringValue(), "1432990000000");
}

TEST_F(VideoRequestTest, SubscribedColumnsKeepTheirDataButNotTheMark)
{
    auto column = ModelBase::createWithJson<Column>(R"({"id": 9, "name": "自选", "picUrl": "http://p/9.png",
        "subColumnTimeStamp": 3, "column": [{"id": 91, "name": "子"}], "video": [{"id": 5, "title": "片"}]})");
    // Set by hand before saving, so that the false read after loading shows the mark was left out
    // of the saved data and not just unset from the start.
    column->isMark = true;
    VideoColumnRequest request;
    EXPECT_TRUE(request.loadSubscribedColumns().empty());
    request.saveSubscribedColumns({ column });
    auto loaded = request.loadSubscribedColumns();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->columnId, 9);
    EXPECT_EQ(loaded[0]->name, "自选");
    EXPECT_EQ(loaded[0]->picUrl, "http://p/9.png");
    EXPECT_DOUBLE_EQ(loaded[0]->subColumnTimeStamp, 3);
    ASSERT_TRUE(loaded[0]->column);
    EXPECT_EQ(loaded[0]->column->objectAtIndex<Column>(0)->columnId, 91);
    ASSERT_TRUE(loaded[0]->video);
    EXPECT_EQ(loaded[0]->video->objectAtIndex<Video>(0)->title, "片");
    EXPECT_FALSE(loaded[0]->isMark);
}

TEST_F(VideoRequestTest, DetailBySource)
{
    auto request = std::make_shared<VideoDetailRequest>();
    RequestResult strategy = fetch(request, [](VideoDetailRequest& r) {
        r.VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(1007, 45, VideoDetailRequest::StrategyVideo, 12.4);
    });
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/strategy/video/1007"), "vts=12");
    auto video = strategy.modelAs<Video>();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->content, "视频的介绍");
    EXPECT_FALSE(video->advertisementList);

    // The time stamp passed in counts for the strategy type, where 12.4 is sent as 12. For the
    // column and game types the request sends 0, whatever the caller gives: 99 here and 77 below.
    // The column id is posted for the column type, and only this reply brings an advertisement
    // list.
    RequestResult column = fetch(request, [](VideoDetailRequest& r) {
        r.VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(1007, 45, VideoDetailRequest::ColumnVideoType, 99);
    });
    auto body = bodiesTo("/content/cms/v3/rest/ops/video/1007").back();
    EXPECT_EQ(body["vts"], Value("0"));
    EXPECT_EQ(body["columnId"], Value("45"));
    ASSERT_TRUE(column.modelAs<Video>()->advertisementList);

    fetch(request, [](VideoDetailRequest& r) {
        r.VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(1007, 45, VideoDetailRequest::PCGameVideo, 77);
    });
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/cont/popgame/video/1007"), "vts=0");

    // A reply without a video object answers no video.
    int32_t id = 5;
    // Covers a null result, a missing one, an array, a string and a reply that is not an object at
    // all. Each gets its own video id, 5 to 9, and so its own route, which keeps one reply from
    // answering for another.
    for (const char* reply : { R"({"result": null, "adList": []})", R"({"adList": []})", R"({"result": [1, 2]})", R"({"result": "视频"})", "[]" }) {
        std::string path = "rest/ops/video/" + std::to_string(id);
        answerContent("noresult" + std::to_string(id), "POST", path, reply);
        RequestResult none = fetch(request, [id](VideoDetailRequest& r) {
            r.VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(id, 1, VideoDetailRequest::ColumnVideoType, 0);
        });
        EXPECT_FALSE(none.model) << reply;
        ++id;
    }
    answerContent("noads", "POST", "rest/ops/video/16", R"({"result": {"id": 16}, "adList": []})");
    RequestResult noAds = fetch(request, [](VideoDetailRequest& r) {
        r.VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(16, 1, VideoDetailRequest::ColumnVideoType, 0);
    });
    // An empty ad array leaves the list unset instead of giving an empty one, so a check for null
    // is enough to know that there are no ads.
    EXPECT_FALSE(noAds.modelAs<Video>()->advertisementList);
    fetch(request, [](VideoDetailRequest& r) { r.VideoDetailWithVideoID_columnID_videoType_videoTimeStamp(6, 1, 9, 0); }, "failure");
    EXPECT_EQ(delegate->codes.back(), -300);
}

TEST_F(VideoRequestTest, RelatedVideos)
{
    auto request = std::make_shared<RelationVideo>();
    RequestResult related = fetch(request, [](RelationVideo& r) { r.relationVideosWithVideoIDForNew(1001); });
    EXPECT_EQ(related.value["result"].asArray().size(), 6u);
    fetch(request, [](RelationVideo& r) { r.relationVideosInStrategyWithVideoID_gameCode(1001, 33); });
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/search/video/1001/morelike"), "gamecode=33");
    fetch(request, [](RelationVideo& r) { r.relationVideosInPopGameWithVideoID(1001); });
    // The strategy and game variants share one address and differ in the query alone, so the
    // portal tells them apart by gamecode and popgame.
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/search/video/1001/morelike"), "popgame=1");

    answerContent("noresult", "GET", "rest/tools/relatedVideo/7", R"({"other": 1})");
    EXPECT_TRUE(fetch(request, [](RelationVideo& r) { r.relationVideosWithVideoIDForNew(7); }).value.isNull());

    size_t before = delegate->outcomes();
    portal().clearRequests();
    // An id of 0 is dropped silently: no request goes out and the delegate hears neither success
    // nor failure. That is why fetch cannot be used here, as it would wait for an outcome that
    // does not come. A caller must not count on an answer for id 0.
    request->relationVideosWithVideoIDForNew(0);
    settle();
    EXPECT_EQ(delegate->outcomes(), before);
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/tools/relatedVideo/0").empty());
}

TEST_F(VideoRequestTest, LiveListsByGame)
{
    auto request = std::make_shared<LiveListRequest>();
    RequestResult tab = fetch(request, [](LiveListRequest& r) {
        // Source 1 posts the page in a body to the address of the game; source 2 below puts page
        // and size in the query of another address. The game id and the page may be given as
        // numbers or as text, and the calls in this test mix both.
        r.LivesListWithParams_source(Dictionary { { "gameId", 0 }, { "pageIndex", 2 } }, 1);
    });
    auto body = bodiesTo("/content/cms/v3/rest/ops/live/0/list").back();
    EXPECT_EQ(body["page"].intValue(), 2);
    auto rooms = tab.modelForKey<LiveDetailList>("list");
    ASSERT_TRUE(rooms);
    EXPECT_EQ(rooms->count(), 10u);
    EXPECT_EQ(tab.value["total"].intValue(), 45);
    // Nothing is kept under game 0 after its second page was fetched, while the first page of game
    // 123 is found below, together with its total.
    EXPECT_TRUE(request->getCacheDataByCacheId("0").modelsByKey.empty());

    fetch(request, [](LiveListRequest& r) {
        r.LivesListWithParams_source(Dictionary { { "gameId", "123" }, { "pageIndex", 1 } }, 2);
    });
    EXPECT_EQ(lastQuery("/content/cms/v3/rest/ops/live/list/123"), "page=1&size=20");
    EXPECT_EQ(request->cacheId, "123");
    auto cached = request->getCacheDataByCacheId("123");
    ASSERT_TRUE(cached.modelForKey<LiveDetailList>("list"));
    EXPECT_EQ(cached.value["total"].intValue(), 45);

    answerContent("nocontent", "POST", "rest/ops/live/5/list", R"({"result": {"content": null}})");
    RequestResult none = fetch(request, [](LiveListRequest& r) {
        r.LivesListWithParams_source(Dictionary { { "gameId", "5" }, { "pageIndex", "1" } }, 1);
    });
    EXPECT_TRUE(none.modelsByKey.empty());
    answerContent("nocount", "POST", "rest/ops/live/6/list", R"({"result": {"content": [{"id": 1}]}})");
    RequestResult noCount = fetch(request, [](LiveListRequest& r) {
        r.LivesListWithParams_source(Dictionary { { "gameId", 6 }, { "pageIndex", 1 } }, 1);
    });
    // One room came but no count, so the total reads 0. It cannot be taken as the number of rooms
    // in the list.
    EXPECT_EQ(noCount.value["total"].intValue(), 0);
}

TEST_F(VideoRequestTest, LiveSectionsArchiveEveryReplyWhole)
{
    auto request = std::make_shared<LiveSectionRequest>();
    // With nothing archived yet the cache answers an empty list and not null, so it can be counted
    // without a check.
    EXPECT_EQ(request->getCacheData()->count(), 0u);
    RequestResult sections = fetch(request, [](LiveSectionRequest& r) { r.getSectionList(); });
    ASSERT_EQ(requestsTo("/content/cms/v3/rest/ops/live/column").back().method, "POST");
    auto list = std::dynamic_pointer_cast<LiveSectionList>(sections.model);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->objectAtIndex<LiveSection>(1)->gameId, 7);
    EXPECT_EQ(list->objectAtIndex<LiveSection>(1)->gameName, "群英战盟");
    // Read through a new request object, which shows that the archive outlives the request that
    // filled it.
    EXPECT_EQ(std::make_shared<LiveSectionRequest>()->getCacheData()->count(), 3u);

    // An empty answer is archived too; one without an array reads as empty.
    answerContent("empty", "*", "rest/ops/live/column", R"({"result": []})");
    fetch(request, [](LiveSectionRequest& r) { r.getSectionList(); });
    EXPECT_EQ(request->getCacheData()->count(), 0u);
    answerContent("odd", "*", "rest/ops/live/column", R"({"result": {"gameId": 3}})");
    RequestResult odd = fetch(request, [](LiveSectionRequest& r) { r.getSectionList(); });
    EXPECT_EQ(std::dynamic_pointer_cast<LiveSectionList>(odd.model)->count(), 0u);
}

TEST_F(VideoRequestTest, LiveRoomDetails)
{
    auto content = std::make_shared<LiveDetailRequest>();
    RequestResult room = fetch(content, [](LiveDetailRequest& r) { r.LiveDetailWithLiveRoomId("room301"); });
    EXPECT_EQ(bodiesTo("/content/cms/v3/rest/ops/live/info").back()["liveRoomId"].stringValue(), "room301");
    ASSERT_TRUE(room.modelAs<LiveDetail>());
    EXPECT_EQ(room.modelAs<LiveDetail>()->userName, "主播301");
    answerContent("noroom", "POST", "rest/ops/live/info", R"({"other": {}})");
    EXPECT_FALSE(fetch(content, [](LiveDetailRequest& r) { r.LiveDetailWithLiveRoomId("x"); }).model);

    auto site = std::make_shared<LiveRoomDetailRequest>();
    RequestResult info = fetch(site, [](LiveRoomDetailRequest& r) { r.RoomDetailWithRoomId("room301"); });
    EXPECT_EQ(info.value["live"]["masterId"].stringValue(), "master301");
    // A room the site does not hold answers its "not found" code: no room.
    EXPECT_TRUE(fetch(site, [](LiveRoomDetailRequest& r) { r.RoomDetailWithRoomId("room 302"); }).value.isNull());
    // The space in the id reaches the portal as part of one value, so the id has to be escaped
    // when the address is built.
    EXPECT_EQ(requestsTo("/live/live/l_jsonData.action").back().queryItems.front().second, "room 302");
    // The reply does name a liveInfo object, though an empty one. The code decides whether there
    // is a room, before the object counts.
    addRoute(R"({"name": "badcode", "path": "/live/live/l_jsonData.action", "body": {"code": "100001", "obj": {"liveInfo": {}}}})");
    EXPECT_TRUE(fetch(site, [](LiveRoomDetailRequest& r) { r.RoomDetailWithRoomId("room301"); }).value.isNull());
}

TEST_F(VideoRequestTest, FollowServiceAddressesAndReplies)
{
    // The provider is static and shared by the live site requests, so it is emptied first to have
    // the logged-out case whatever ran before.
    LiveSiteRequest::setPassportCookieProvider({});
    auto request = std::make_shared<LiveSubscribeRequest>();
    std::vector<Value> replies;
    auto success = [&](RequestHelper&, const RequestResult& result) { replies.push_back(result.value); };
    // A failure adds an entry too. The waits below go by the number of replies, so they end at
    // once and the check of the content shows what went wrong, instead of the wait running out.
    auto fail = [&](RequestHelper&, const std::string&) { replies.push_back("failed"); };
    request->subScrbieLiveReporterWithId_IsSubscribe_Susess_Fail("m&1", true, success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 1; }));
    auto follow = requestsTo("/live/live/sub/sub.action").back().queryItems;
    ASSERT_EQ(follow.size(), 4u);
    // Logged out: the passport values are empty; the id stays one value.
    EXPECT_EQ(follow[0], (std::pair<std::string, std::string> { "ppinf", "" }));
    // The ampersand must be escaped. Sent as it is, it would split "m&1" into two parameters, and
    // the count of four above would not hold.
    EXPECT_EQ(follow[3], (std::pair<std::string, std::string> { "subid", "m&1" }));
    EXPECT_EQ(replies[0]["code"].stringValue(), "000000");

    LiveSiteRequest::setPassportCookieProvider([] {
        // The cookie names differ from the parameter names: ppinforvik is sent as ppinf. The value
        // holds a plus and an equals sign on purpose, since an unescaped plus in a query is
        // commonly read as a space.
        return Dictionary { { "ppinforvik", "i+1=" }, { "ppmdigorvik", "m" }, { "pprdigorvik", "r" } };
    });
    request->querySubscribeStateByReporterID_Susess_Fail("m2", success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));
    auto state = requestsTo("/live/live/sub/subInfo.action").back().queryItems;
    ASSERT_EQ(state.size(), 4u);
    EXPECT_EQ(state[0].first, "subid");
    EXPECT_EQ(state[1], (std::pair<std::string, std::string> { "ppinf", "i+1=" }));
    EXPECT_EQ(replies[1]["obj"]["subStatus"].stringValue(), "1");

    request->querySubscribedList_Fail(success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies[2]["obj"][0]["dataList"].asArray().size(), 2u);

    // Passing false goes to unsub.action instead of sub.action. A body that is an array and not an
    // object still ends in the success callback, with a null value; the fail callback would have
    // left the text "failed".
    addRoute(R"({"name": "array", "path": "/live/live/sub/unsub.action", "body": [1, 2]})");
    request->subScrbieLiveReporterWithId_IsSubscribe_Susess_Fail("m", false, success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 4; }));
    EXPECT_TRUE(replies[3].isNull());
    LiveSiteRequest::setPassportCookieProvider({});
}

TEST_F(VideoRequestTest, PlayLogAndLiveStateOfRooms)
{
    LiveSiteRequest::setPassportCookieProvider([] {
        return Dictionary { { "ppinforvik", "i" }, { "ppmdigorvik", "m" }, { "pprdigorvik", "r" } };
    });
    auto request = std::make_shared<LivePlayHistoryRequest>();
    std::vector<Value> replies;
    auto success = [&](RequestHelper&, const RequestResult& result) { replies.push_back(result.value); };
    auto fail = [&](RequestHelper&, const std::string& code) { replies.push_back("failed " + code); };

    request->queryPlayHistroy_Fail(success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0]["obj"].asArray().size(), 2u);
    EXPECT_EQ(requestsTo("/live/live/l_playLog.action").back().queryItems[2], (std::pair<std::string, std::string> { "ppinf", "i" }));

    request->deletePlayHistroyByRoomIds_Susess_Fail("p1,p2", success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[1]["code"].stringValue(), "000000");
    auto deleted = requestsTo("/live/live/index/deletePlayLog.action").back().queryItems;
    // Several ids travel as one value joined by commas, followed by the three passport parameters,
    // which makes four items in all.
    EXPECT_EQ(deleted[0], (std::pair<std::string, std::string> { "playLogIds", "p1,p2" }));
    EXPECT_EQ(deleted.size(), 4u);

    request->queryLiveHistoryLiveStateByRoomIds_success_Fail("room301,room302,room303", success, fail);
    ASSERT_TRUE(runUntil([&] { return replies.size() == 3; }));
    auto state = requestsTo("/live/live/index/liveData.action").back().queryItems;
    // No passport parameters go with the live state.
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].second, "room301,room302,room303");
    // The live state is keyed by room id, so a caller looks a room up by its id and not by its
    // place in the list it asked for.
    EXPECT_TRUE(replies[2]["obj"]["room301"].boolValue());
    LiveSiteRequest::setPassportCookieProvider({});
}

TEST_F(VideoRequestTest, ShowRoomListHasNoAddress)
{
    auto request = std::make_shared<BeautyGirlLiveListRequest>();
    fetch(request, [](BeautyGirlLiveListRequest& r) { r.GetBeautyGirlLiveList(1); }, "failure");
    EXPECT_EQ(delegate->codes.back(), -300);
}

TEST_F(VideoRequestTest, PreRollAdAddressAsksTheAdServerForAStartAndAPauseAd)
{
    std::string address = MiscHelper::preRollAdAddress();
    std::string prefix = ServiceSettings::shared().serviceAddress("adServer") + "main/s?";
    // Has to be an ASSERT: the substr below throws when the prefix is longer than the address.
    ASSERT_TRUE(address.starts_with(prefix)) << address;
    auto parameters = Base64::decode(address.substr(prefix.size()));
    ASSERT_TRUE(parameters);
    EXPECT_EQ(std::string(parameters->begin(), parameters->end()), "user=||VideoDetail_AD_Group&db=orvik&border=0&local=list&kv=p|iOS;&t=129");

    TavoADUtil ads;
    auto waiter = std::make_shared<AdDescriptionWaiter>();
    ads.startRequest_andDelegate(URL(address), waiter);
    // The ad addresses and the jump type come from the description, so they can be read once its
    // end has been reported and not right after the start.
    ASSERT_TRUE(runUntil([&] { return waiter->ended.load(); }));
    EXPECT_EQ(ads.startAdUrl(), URL(url("/media/player/clip.mp4")));
    EXPECT_EQ(ads.startAdJumpType(), 2);
    EXPECT_EQ(ads.pauseAdUrl(), URL(url("/playerad/pictures/pause_580_390.jpg")));
}

TEST_F(VideoRequestTest, AdWebPagesOpenInTheAppOnlyForWebAddresses)
{
    FileSystem::writeFileAtomically(Sandbox::homeDirectory() + "/settings.json", std::string(R"({"loopbackPort": 0})"));
    std::string error;
    ASSERT_TRUE(ServiceSettings::shared().loadStandardFiles(error)) << error;
    // Comes after the settings are loaded and before the app launches, so that the launch already
    // works with the portal's address.
    ASSERT_TRUE(ServiceSettings::shared().setPortal(portal().baseURL()));
    auto app = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication().setDelegate(app);
    UIApplication::sharedApplication().finishLaunchingWithOptions({});
    RunLoop::main().runUntilIdle();
    auto navigation = app->navigationConroller();
    ASSERT_TRUE(navigation);
    // Taken after the loop has gone idle, so screens pushed during launch are in the count and are
    // not mistaken for pages opened by a link.
    size_t screens = navigation->viewControllers().size();

    // Both types are tried with five links that are not web addresses, the empty one included. All
    // ten calls must leave the navigation stack as it was. The loop runs before the count, since a
    // page might be pushed later than the call itself.
    for (int32_t type : { 2, 3 }) {
        for (const char* link : { "app.orvik://video?id=1", "file:///etc/passwd", "javascript:alert(1)", "ftp://www.orvik.example/a", "" })
            MiscHelper::gotoVudUvAdvertisementWithType_Link_Title_AppName_AndAppIcon(type, link, "广告", "", "");
    }
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), screens);

    // The spaces around the address are deliberate: a link padded like this still has to open as a
    // web page.
    MiscHelper::gotoVudUvAdvertisementWithType_Link_Title_AppName_AndAppIcon(3, " https://www.orvik.example/activity/3001 ", "广告", "", "");
    RunLoop::main().runUntilIdle();
    auto page = dynamic_cast<ActivityViewController*>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->message(), "精彩内容加载中～");
    EXPECT_EQ(page->title(), "广告");

    // The application lets go of the delegate before the app object is released, and the loop then
    // runs once more so that work still queued finishes inside this test.
    UIApplication::sharedApplication().setDelegate(nullptr);
    app.reset();
    UIWindow::hideAllWindows();
    RunLoop::main().runUntilIdle();
    FileSystem::remove(Sandbox::homeDirectory() + "/settings.json");
    // Loaded again after the file is removed, so the settings written for this test do not stay in
    // the shared object for the tests that follow.
    ServiceSettings::shared().loadStandardFiles(error);
}
