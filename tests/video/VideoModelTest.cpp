/*
 * Checks the video models, the stored rows behind them and the placing of an ad in a list. Plain
 * TEST cases build objects from JSON or call static helpers and compare the results in memory.
 * TEST_F cases share the VideoTableTest fixture: they write rows through the models, read them
 * back by id, and advance a test clock wherever the order of rows matters. Because rows are found
 * by id, a fresh object made by video(id) sees what an earlier object with that id stored.
 */
#include "tests/video/VideoTestSupport.h"

#include "Controller/Video/ListAdPlacement.h"
#include "Controller/Video/MiscHelper.h"
#include "Controller/Video/VideoFeature.h"
#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Model/Video/LiveSection.h"
#include "Model/Video/VideoInfo.h"
#include "Model/Video/VideoInfoList.h"
#include "Model/Video/VideoList.h"
#include "Model/Video/Vloger.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "shell/Config.h"
#include "shell/Model/AdvertisementList.h"
#include "shell/Model/HyAd.h"

namespace {

// Keeps the order of the rows, so one comparison checks both which videos came back and how they
// were sorted.
std::vector<int32_t> idsOf(const Video::Videos& videos)
{
    std::vector<int32_t> ids;
    for (const auto& video : videos)
        ids.push_back(video->videoID);
    return ids;
}

} // namespace

// JSON keys and field names differ: "vts" fills videoTimeStamp and "hasLive" fills liveCount. Text
// such as "77" is converted for an integer field, and a key the model does not know is passed
// over.
TEST(VideoModel, FillsFromTheServerKeys)
{
    auto video = ModelBase::createWithJson<Video>(R"({"id": "77", "videoUrl": "http://p/77.html", "author": 9,
        "vts": 1432990000000, "hasLive": 2, "duration": "03:10", "orderts": 12.5, "source": 1,
        "m3u8Info": [{"url": "http://v/a-1.m3u8", "quality": "1"}, {"url": "http://v/a-4.m3u8", "quality": "x"},
                     {"url": "http://v/movie.m3u8"}],
        "strategyInfo": {"id": 31, "name": "攻略"}, "unknown": 1})");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->videoID, 77);
    EXPECT_EQ(video->videoPageURL, "http://p/77.html");
    EXPECT_EQ(video->authorID, 9);
    // The key "author" carries the id and goes to authorID, so the text field of the same name
    // stays empty.
    EXPECT_EQ(video->author, "");
    EXPECT_DOUBLE_EQ(video->videoTimeStamp, 1432990000000);
    EXPECT_EQ(video->liveCount, 2);
    // This text is derived from the id inside strategyInfo; the JSON has no key for it.
    EXPECT_EQ(video->strStrategyId, "31");
    ASSERT_TRUE(video->m3u8Info);
    ASSERT_EQ(video->m3u8Info->count(), 3u);
    EXPECT_EQ(video->m3u8Info->objectAtIndex<VideoInfo>(0)->quality(), "1");
    // A code the server did not send as one of the three comes from the name.
    EXPECT_EQ(video->m3u8Info->objectAtIndex<VideoInfo>(1)->quality(), "4");
    // Neither a code nor a number in the name is available here, so the default "2" applies.
    EXPECT_EQ(video->m3u8Info->objectAtIndex<VideoInfo>(2)->quality(), "2");
    EXPECT_EQ(video->videoUrl(), "http://v/a-1.m3u8");
    EXPECT_EQ(video->urlStringWithDefinition(2), "http://v/a-4.m3u8");
    // Levels are matched by the address, not by the quality code. movie.m3u8 has quality "2", but
    // its name lacks the "-2" ending, so a request for level 1 finds nothing and gives no value.
    EXPECT_EQ(video->urlStringWithDefinition(1), std::nullopt);
}

// The setter parses its text as a number and stores empty text for zero or for anything that is
// not a number, so a non-empty strStrategyId can be used as an id.
TEST(VideoModel, StrategyIdTextKeepsOnlyPositiveIds)
{
    Video video;
    video.setStrStrategyId("12");
    EXPECT_EQ(video.strStrategyId, "12");
    video.setStrStrategyId("0");
    EXPECT_EQ(video.strStrategyId, "");
    video.setStrStrategyId("abc");
    EXPECT_EQ(video.strStrategyId, "");
    auto zone = std::make_shared<StrategyBasicInfo>();
    zone->ID = 5;
    // Setting the object also rewrites the text id, which was empty after the step before, so the
    // two agree.
    video.setStrategyInfo(zone);
    EXPECT_EQ(video.strStrategyId, "5");
    // Without any stream the answer is no value at all, not an empty address.
    EXPECT_FALSE(Video().videoUrl());
}

// The level comes from a hyphen and one digit directly before ".m3u8": "-2" gives 1 and "-4" gives
// 2. Everything else gives 0, including "-12", a digit without a hyphen and another file type.
// Level 0 therefore means either "-1" or not recognised, and a caller cannot tell these apart.
TEST(VideoModel, DefinitionOfAStreamAddress)
{
    struct Case {
        const char* url;
        int level;
    } cases[] = {
        { "http://v/abc-2.m3u8", 1 },
        { "http://v/abc-4.m3u8", 2 },
        { "http://v/abc-1.m3u8", 0 },
        { "http://v/abc-12.m3u8", 0 },
        { "http://v/abc2.m3u8", 0 },
        { "http://v/abc-2.mp4", 0 },
        { "http://v/abc-x.m3u8", 0 },
        { "", 0 },
    };
    // The address is added to the failure message because all cases share one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(Video::definitionWithURLString(c.url), c.level) << c.url;
    // When two streams have the same level, the earlier one in the list wins.
    auto twice = ModelBase::createWithJson<Video>(R"({"m3u8Info": [{"url": "a-2.m3u8"}, {"url": "b-2.m3u8"}]})");
    EXPECT_EQ(twice->urlStringWithDefinition(1), "a-2.m3u8");
}

TEST(MiscHelper, DefinitionsAndUnits)
{
    // The factor is 1000 and the fraction is cut off, not rounded: 1.9999 becomes 1999.9 and then
    // 1999. Negative values pass through with their sign.
    EXPECT_EQ(MiscHelper::convertToMicroseconds(1.9999), 1999);
    EXPECT_EQ(MiscHelper::convertToMicroseconds(-0.5), -500);
    EXPECT_DOUBLE_EQ(MiscHelper::convertToSeconds(1500), 1.5);
    EXPECT_EQ(MiscHelper::getDefinitionByVideoUrl("http://v/movie_4.m3u8"), "4");
    // An ending of 3 is not among the codes this helper returns, so it falls back to "2", as do a
    // name without a number and an empty address.
    EXPECT_EQ(MiscHelper::getDefinitionByVideoUrl("http://v/movie_3.m3u8"), "2");
    // The query is left out of the search: the 4 after "?" does not count, and the "_1" of the
    // file name decides.
    EXPECT_EQ(MiscHelper::getDefinitionByVideoUrl("http://v/movie_1.m3u8?x=4"), "1");
    EXPECT_EQ(MiscHelper::getDefinitionByVideoUrl("http://v/movie.m3u8"), "2");
    EXPECT_EQ(MiscHelper::getDefinitionByVideoUrl(""), "2");
    EXPECT_EQ(MiscHelper::getVideoDefinitionNameByType("1"), "标清");
    // Code "3" still has a display name, even though getDefinitionByVideoUrl never answered "3"
    // for the "_3" address above.
    EXPECT_EQ(MiscHelper::getVideoDefinitionNameByType("3"), "高清");
    EXPECT_EQ(MiscHelper::getVideoDefinitionNameByType("4"), "超清");
    EXPECT_EQ(MiscHelper::getVideoTypeByDefinitionName("超清"), "4");
    EXPECT_EQ(MiscHelper::getVideoTypeByDefinitionName(""), "2");
}

TEST_F(VideoTableTest, StoredVideoReadsBack)
{
    auto stored = video(5, R"("gameName": "游戏", "strStrategyId": "44", "m3u8Info": [{"url": "http://v/a-2.m3u8", "quality": "2"}], "vts": 99)");
    Video::insertItem(stored);
    // Inserting the same id twice must leave one row, which the size check below confirms.
    Video::insertItem(stored);
    Video::insertItem(video(6));
    auto rows = Video::favoritedVideoRecord(5);
    // An ASSERT stops the test here if the row is missing, before rows[0] would index an empty
    // vector.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->title, "视频5");
    EXPECT_EQ(rows[0]->gameName, "游戏");
    EXPECT_EQ(rows[0]->strStrategyId, "44");
    EXPECT_DOUBLE_EQ(rows[0]->videoTimeStamp, 99);
    ASSERT_TRUE(rows[0]->m3u8Info);
    EXPECT_EQ(rows[0]->videoUrl(), "http://v/a-2.m3u8");
    // No streams are stored as empty text and read back as none.
    auto plain = Video::favoritedVideoRecord(6);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_TRUE(!plain[0]->m3u8Info || plain[0]->m3u8Info->count() == 0);
    // Reads the column directly, because the model gives the same answer for a missing list and an
    // empty one.
    EXPECT_EQ(query(subscriptionDatabase(), "SELECT m3u8Info FROM Videos WHERE id=6"), std::vector<std::string> { "" });
    Video::deleteItem(stored);
    EXPECT_TRUE(Video::favoritedVideoRecord(5).empty());
}

TEST_F(VideoTableTest, FavouritesPageNewestFirstAndNotify)
{
    int posted = 0;
    // The observer holds a reference to the local counter, so it has to be removed before this
    // test returns.
    auto observer = NSNotificationCenter::defaultCenter().addObserver(Video::favoriteChangedNotification, nullptr,
        [&](const NSNotification&) { ++posted; });
    for (int32_t id = 1; id <= 25; ++id) {
        video(id)->setFavorite_channelID(true, 3);
        // Gives every favourite its own time; with equal times, newest first would not define an
        // order.
        clock->advance(1);
    }
    EXPECT_EQ(posted, 25);
    EXPECT_EQ(Video::favoriteVideoCount(), 25);
    // The argument is the number of rows to skip, and a page holds up to 20. Of 25 rows, 0 gives
    // ids 25 down to 6, 20 gives the remaining 5 down to 1, and 25 gives an empty page.
    auto page = Video::favoritedChannels(0);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page.front()->videoID, 25);
    EXPECT_EQ(page.back()->videoID, 6);
    EXPECT_EQ(idsOf(Video::favoritedChannels(20)), (std::vector<int32_t> { 5, 4, 3, 2, 1 }));
    EXPECT_TRUE(Video::favoritedChannels(25).empty());
    EXPECT_TRUE(Video::isFavoriteForVideoID(7));
    video(7)->setFavorite_channelID(false, 3);
    EXPECT_FALSE(Video::isFavoriteForVideoID(7));
    // Removing a favourite posts the notification as well: 25 additions and one removal make 26.
    EXPECT_EQ(posted, 26);
    Video::clearFavorite();
    EXPECT_EQ(Video::favoriteVideoCount(), 0);
    observer.remove();
}

TEST_F(VideoTableTest, HistoryKeepsTheSixtyNewest)
{
    auto column = std::make_shared<Column>();
    column->columnId = 8;
    column->name = "栏目";
    // Stored up front so that the column row exists when videoColumnInHistory looks for it below.
    Column::insertItem(column);
    // One play more than the limit of 60, so the oldest entry, id 1, has to drop out.
    for (int32_t id = 1; id <= 61; ++id) {
        video(id)->addHistoryWithColumn_playedTime(column, id);
        clock->advance(1);
    }
    EXPECT_EQ(Video::historyCount(), 60);
    // The object is newly built, so the answer can come from nothing but the stored rows.
    EXPECT_FALSE(video(1)->isInHistory());
    auto history = Video::historyVideo();
    ASSERT_EQ(history.size(), 60u);
    EXPECT_EQ(history.front()->videoID, 61);

    // Playing a listed video again moves it to the top and adds no row.
    auto replayed = video(2);
    replayed->addHistoryWithColumn_playedTime(column, 33.5);
    EXPECT_EQ(Video::historyCount(), 60);
    EXPECT_EQ(Video::historyVideo().front()->videoID, 2);
    EXPECT_DOUBLE_EQ(replayed->lastPlayDuration(), 33.5);
    replayed->setLastPlayDuration(12.25);
    EXPECT_DOUBLE_EQ(replayed->lastPlayDuration(), 12.25);
    replayed->saveVideoDuration("05:00");
    EXPECT_EQ(replayed->videoDuration(), "05:00");
    auto found = replayed->videoColumnInHistory();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "栏目");
    // A video without a history row answers 0 and no column, so callers need not check for the row
    // first.
    EXPECT_DOUBLE_EQ(video(999)->lastPlayDuration(), 0);
    EXPECT_FALSE(video(999)->videoColumnInHistory());
    Video::deletePlayHistoryItem(replayed);
    EXPECT_EQ(Video::historyCount(), 59);
    Video::clearVideoHistory();
    EXPECT_TRUE(Video::historyVideo().empty());
}

TEST_F(VideoTableTest, ClearingTheCacheEmptiesThePlayHistory)
{
    // Hooks the video history into Config, which is how clearCache below reaches rows that belong
    // to the video model.
    registerVideoFeature();
    auto column = ModelBase::createWithJson<Column>(R"({"id": 3, "name": "栏目"})");
    video(1)->addHistoryWithColumn_playedTime(column, 10);
    video(2)->addHistoryWithColumn_playedTime(column, 20);
    ASSERT_EQ(Video::historyCount(), 2);
    Config::clearCache();
    EXPECT_EQ(Video::historyCount(), 0);
    // The clearer is held by Config beyond this test, so it is reset here to keep later tests from
    // running it.
    Config::setVideoHistoryClearer({});
}

TEST_F(VideoTableTest, DownloadRows)
{
    // A video without a row reports DownloadWaiting and progress 0, the same as a real state
    // could. Use isInDownloadQueueWithVideoID to find out whether a row exists.
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(9), Video::DownloadWaiting);
    EXPECT_DOUBLE_EQ(Video::videoDownloadProgressWithVideoID(9), 0);
    EXPECT_FALSE(Video::m3u8PathWithVideoID(9));
    // The single-precision readers answer 0 without a row.
    EXPECT_FLOAT_EQ(Video::getDownloadStateWithWithVideoID(9), 0);
    EXPECT_FLOAT_EQ(Video::getProgressWithWithVideoID(9), 0);

    auto first = video(9, R"("channel": {"id": 4, "name": "频道"})");
    // The flag chooses the first state of the new row: true stores it as paused.
    first->addToDownloadDBWithIsPause(true);
    EXPECT_TRUE(Video::isInDownloadQueueWithVideoID(9));
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(9), Video::DownloadPaused);
    // A second add changes nothing, not even the state.
    first->addToDownloadDBWithIsPause(false);
    EXPECT_EQ(Video::videoDownloadStateWithVideoID(9), Video::DownloadPaused);
    EXPECT_EQ(Video::cacheVideoCount(), 1);

    Video::updateDownloadState_videoID(Video::Downloading, 9);
    EXPECT_TRUE(Video::isHaveDownloadingVideo());
    Video::updateDownloadProgress_videoID(0.5, 9);
    Video::updateEstimateFileSize_videoID(2048, 9);
    Video::updateDownloadM3U8Path_videoID("/x/9.m3u8", 9);
    Video::updateVideoDirectory_videoID("/x", 9);
    first->updateDownloadURL("http://v/a-2.m3u8");
    // An empty address is ignored; downloadURLString below still gives the one set before.
    first->updateDownloadURL("");
    EXPECT_DOUBLE_EQ(Video::videoDownloadProgressWithVideoID(9), 0.5);
    // 0.5 is exact in both precisions, so the double and float readers can be compared with the
    // same number.
    EXPECT_FLOAT_EQ(Video::getProgressWithWithVideoID(9), 0.5F);
    EXPECT_FLOAT_EQ(Video::getDownloadStateWithWithVideoID(9), static_cast<float>(Video::Downloading));
    // This second updater changes the same stored state as updateDownloadState_videoID, so pausing
    // through it also ends the downloading answer.
    Video::updateDownloadState_withVideoID(Video::DownloadPaused, 9);
    EXPECT_FALSE(Video::isHaveDownloadingVideo());
    Video::updateDownloadState_videoID(Video::Downloading, 9);
    EXPECT_FALSE(first->videoDocumentsURL());
    EXPECT_DOUBLE_EQ(Video::estimateFileSizeForVideoID(9), 2048);
    EXPECT_EQ(Video::m3u8PathWithVideoID(9), "/x/9.m3u8");
    EXPECT_EQ(Video::videoDirectoryWithVideoID(9), "/x");
    EXPECT_EQ(first->downloadURLString(), "http://v/a-2.m3u8");
    // The download address is known by now, but the local one is not: its path and the complete
    // state are set further down.
    EXPECT_FALSE(first->videoLocalURLString());

    clock->advance(1);
    auto second = video(10);
    second->addToDownloadDBWithIsPause(false);
    // True asks for the unfinished downloads. Video 9 is downloading and video 10 was just added,
    // so both are listed.
    EXPECT_EQ(Video::downloadVideosWithUnComplete(true).size(), 2u);
    Video::updateDownloadLocalPath_videoID("http://127.0.0.1:1/9/9.m3u8", 9);
    Video::updateDownloadState_videoID(Video::DownloadComplete, 9);
    EXPECT_EQ(first->videoLocalURLString(), "http://127.0.0.1:1/9/9.m3u8");
    // Completing video 9 moves it from the unfinished list to the finished one; the two calls
    // split the rows without overlap.
    EXPECT_EQ(idsOf(Video::downloadVideosWithUnComplete(false)), std::vector<int32_t> { 9 });
    EXPECT_EQ(idsOf(Video::downloadVideosWithUnComplete(true)), std::vector<int32_t> { 10 });
    auto column = first->videoColumnInCache();
    EXPECT_FALSE(column); // the column row was never stored
    Video::clearDownloadVideos();
    // Clearing downloads spares finished ones: video 10 goes and video 9 stays, until
    // clearCompleteDownloadVideos removes it too.
    EXPECT_EQ(Video::cacheVideoCount(), 1);
    Video::clearCompleteDownloadVideos();
    EXPECT_EQ(Video::cacheVideoCount(), 0);
}

// Where two keys could fill one field, one has priority: "id" 3 beats "columnId" 4, and "isSubs" 0
// beats "enableSubscribe" 1. The nested column has no "id", so there "columnId" is used and its
// text "7" becomes a number.
TEST(ColumnModel, FillsFromItsOwnKeys)
{
    auto column = ModelBase::createWithJson<Column>(R"({"id": 3, "columnId": 4, "name": "游戏", "isSubs": 0,
        "enableSubscribe": 1, "subColumnTimeStamp": 0, "parentId": null, "column": [{"columnId": "7", "name": "子"}],
        "video": [{"id": 1}, {"id": 2}], "isMark": true})");
    ASSERT_TRUE(column);
    EXPECT_EQ(column->columnId, 3);
    EXPECT_EQ(column->enableSubscribe, 0);
    EXPECT_FALSE(column->hasSubColumn());
    // The server cannot set this mark: the JSON says true, but the field keeps its default.
    EXPECT_FALSE(column->isMark);
    ASSERT_TRUE(column->column);
    EXPECT_EQ(column->column->objectAtIndex<Column>(0)->columnId, 7);
    ASSERT_TRUE(column->video);
    EXPECT_EQ(column->video->count(), 2u);
    // A non-zero time stamp is what makes hasSubColumn true here; with the 0 from the JSON it was
    // false.
    column->subColumnTimeStamp = 5;
    EXPECT_TRUE(column->hasSubColumn());
    column->setHasSubColumn(true);
    EXPECT_TRUE(column->hasSubColumn());
    // The setter has the last word: the answer is false although the time stamp was set to 5
    // earlier.
    column->setHasSubColumn(false);
    EXPECT_FALSE(column->hasSubColumn());
}

TEST_F(VideoTableTest, ColumnRowsAndSubscriptions)
{
    auto column = ModelBase::createWithJson<Column>(R"({"id": 12, "name": "一", "picUrl": "http://p/1.png", "isSubs": 1,
        "typeId": 2, "count": 5, "videoTimeStamp": 77})");
    Column::insertItem(column);
    column->name = "二";
    Column::insertItem(column);
    EXPECT_EQ(query(subscriptionDatabase(), "SELECT count(*) FROM Columns WHERE id=12"), std::vector<std::string> { "1" });
    auto read = Column::selectMutiItem_Args("id=?", { "12" });
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->name, "二");
    EXPECT_EQ(read[0]->enableSubscribe, 1);
    EXPECT_EQ(read[0]->typeId, 2);
    EXPECT_FALSE(read[0]->isMark);
    EXPECT_EQ(read[0]->strategyId, 0);
    // A stored row starts without a video time stamp.
    EXPECT_DOUBLE_EQ(column->videoTimeStamp(), 0);
    column->updateVideoTimeStamp(88);
    EXPECT_DOUBLE_EQ(column->videoTimeStamp(), 88);
    // Storing the column again keeps its video time stamp.
    column->name = "再";
    Column::insertItem(column);
    EXPECT_DOUBLE_EQ(column->videoTimeStamp(), 88);
    EXPECT_EQ(Column::selectMutiItem_Args("id=?", { "12" })[0]->name, "再");
    // Values come only as bound texts: a condition carrying SQL of its own
    // selects nothing.
    EXPECT_EQ(Column::selectMutiItem_Args("typeId = ? AND count>?", { "2", "1" }).size(), 1u);
    // These fail by their shape: a literal value, an added OR, a second statement, LIKE, and no
    // condition at all. The matching argument "12" is passed each time, so an empty result is not
    // due to the value.
    for (const char* condition : { "id=12", "id=? OR 1=1", "id=?; DELETE FROM Columns", "name LIKE ?", "" })
        EXPECT_TRUE(Column::selectMutiItem_Args(condition, { "12" }).empty()) << condition;
    // The row is still there, so the DELETE in the list above was not run.
    EXPECT_EQ(query(subscriptionDatabase(), "SELECT count(*) FROM Columns WHERE id=12"), std::vector<std::string> { "1" });

    int posted = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(Column::subscribeStateChangedNotification, nullptr,
        [&](const NSNotification&) { ++posted; });
    column->setSubscrib(true);
    clock->advance(1);
    auto other = ModelBase::createWithJson<Column>(R"({"id": 13, "name": "三"})");
    other->setSubscrib(true);
    clock->advance(1);
    auto recommended = ModelBase::createWithJson<Column>(R"({"id": 14, "name": "四"})");
    recommended->setRecomandState(1);
    // The two setSubscrib calls post the notification; setRecomandState does not.
    EXPECT_EQ(posted, 2);
    EXPECT_TRUE(Column::subscribeStateForColumnId(12));
    EXPECT_EQ(Column::recommendStaetForColumnId(14), 1);
    std::vector<int64_t> order;
    for (const auto& subscribed : Column::subscribedColumns())
        order.push_back(subscribed->columnId);
    // The recommended column 14 comes first although it was stored last. The subscribed ones
    // follow in the order they were subscribed, 12 before 13, which is why the clock was advanced
    // between them.
    EXPECT_EQ(order, (std::vector<int64_t> { 14, 12, 13 }));
    column->setSubscrib(false);
    EXPECT_FALSE(Column::subscribeStateForColumnId(12));
    // With 12 unsubscribed, 13 and the recommended 14 remain, so a recommended column counts here
    // without a subscription.
    EXPECT_EQ(Column::mySubscribedColumns().size(), 2u);
    observer.remove();
}

// The live keys are mapped to other field names: "nickname" fills userName, "cover" fills userImg
// and "liveStatus" fills isLive. The text "12" of viewSum becomes a number, and liveStartDate
// stays unset because no key supplies it.
TEST(LiveModels, FillFromTheLiveSiteKeys)
{
    auto live = ModelBase::createWithJson<LiveDetail>(R"({"id": 4, "nickname": "主播", "cover": "http://p/c.png",
        "liveUrl": "rtmp://l/1", "createTime": 1500, "liveStatus": 1, "liveRoomId": "r1", "viewSum": "12"})");
    EXPECT_EQ(live->ID, 4);
    EXPECT_EQ(live->userName, "主播");
    EXPECT_EQ(live->userImg, "http://p/c.png");
    EXPECT_EQ(live->url, "rtmp://l/1");
    EXPECT_DOUBLE_EQ(live->addTime, 1500);
    EXPECT_EQ(live->isLive, 1);
    EXPECT_EQ(live->viewSum, 12);
    EXPECT_FALSE(live->liveStartDate);
    auto section = ModelBase::createWithJson<LiveSection>(R"({"gameId": 9, "gameName": "游戏"})");
    EXPECT_EQ(section->gameId, 9);
    auto author = ModelBase::createWithJson<Vloger>(R"({"id": 2, "name": "作者", "weixin": "w"})");
    EXPECT_EQ(author->logerID, 2);
    EXPECT_EQ(author->weixin, "w");
}

TEST_F(VideoTableTest, LiveWatchHistoryOfTheDevice)
{
    PersonalDatabaseManager::sharePersonalDatabaseManager()->handleOldHistory();
    auto first = ModelBase::createWithJson<LiveDetail>(R"({"liveRoomId": "a", "liveTitle": "一"})");
    auto second = ModelBase::createWithJson<LiveDetail>(R"({"liveRoomId": "b", "liveTitle": "二"})");
    first->addHistroy();
    clock->advance(1);
    second->addHistroy();
    clock->advance(1);
    first->liveTitle = "一改";
    // The room id identifies an entry. Adding room "a" again leaves two rows, moves "a" to the
    // front and replaces the stored title with the changed one.
    first->addHistroy();
    auto history = LiveDetail::getLiveHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]->liveRoomId, "a");
    EXPECT_EQ(history[0]->liveTitle, "一改");
    second->deleteHistory();
    EXPECT_EQ(LiveDetail::getLiveHistory().size(), 1u);
    LiveDetail::clearHistory();
    EXPECT_TRUE(LiveDetail::getLiveHistory().empty());
}

TEST_F(VideoTableTest, ListAdsGoWhereTheStoredPositionsSayAndAPlaceOfNoneOrBelowAppends)
{
    // Builds a list of videos with ids from 1 to count and no ad in it.
    auto items = [](size_t count) {
        ListAdPlacement::Items list;
        for (size_t index = 0; index < count; ++index)
            list.push_back(ModelBase::createWithJson<Video>(R"({"id": )" + std::to_string(index + 1) + "}"));
        return list;
    };
    // Videos and ads share one list through a common base type, so the ad is found by its dynamic
    // type; -1 means there is none.
    auto adIndex = [](const ListAdPlacement::Items& list) {
        for (size_t index = 0; index < list.size(); ++index) {
            if (dynamic_cast<HyAd*>(list[index].get()))
                return static_cast<long>(index);
        }
        return -1L;
    };
    struct Case {
        long place;
        size_t count;
        long index;
    };
    // Places count from 1, so place 3 of 20 items is index 2. A place beyond the end is held to
    // the end: place 3 in an empty list gives index 0. Zero and negative places append, giving
    // index 5 for five items.
    for (auto [place, count, index] : { Case { 3, 20, 2 }, Case { 3, 2, 2 }, Case { 3, 0, 0 }, Case { 1, 5, 0 }, Case { 0, 5, 5 }, Case { -2, 5, 5 } }) {
        auto list = items(count);
        ListAdPlacement::insertAd(list, std::make_shared<HyAd>(), place);
        EXPECT_EQ(adIndex(list), index) << place << " of " << count;
        EXPECT_EQ(list.size(), count + 1);
        // A list holds one ad at most.
        ListAdPlacement::insertAd(list, std::make_shared<HyAd>(), 1);
        EXPECT_EQ(list.size(), count + 1);
    }

    // The place comes from the last stored row of the position key; 1 without one.
    EXPECT_EQ(ListAdPlacement::storedPlaceForPosition("video_banner_AD_0017"), 1);
    // Two rows share one key on purpose, with 5 first and 0 last, to show which of them counts.
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value::dictionary({ { "adList", Array {
        Value::dictionary({ { "adNums", "video_banner_AD_0017" }, { "sequence", 5 } }),
        Value::dictionary({ { "adNums", "newsDS_banner_AD_0014" }, { "sequence", 2 } }),
        Value::dictionary({ { "adNums", "video_banner_AD_0017" }, { "sequence", 0 } }) } } }), "kHyAdPosition");
    // A stored 0 is returned as it is and not replaced by the default 1; insertAd then takes it as
    // a request to append.
    EXPECT_EQ(ListAdPlacement::storedPlaceForPosition("video_banner_AD_0017"), 0);
    EXPECT_EQ(ListAdPlacement::storedPlaceForPosition("newsDS_banner_AD_0014"), 2);
}
