/*
 * Fills the play history through the Video model and checks how the history screen orders, lays
 * out, edits and replays it. The play helper uses the test clock to give each video its own time,
 * openHistory shows the screen, and cells are found by video id, so a test need not know where a
 * video sits. Deletions go through the same confirmation a user answers, and are then checked both
 * in the screen's data and in the stored history.
 */
#include "MyScreenTest.h"

#include "Controller/Personal/History/HistoryGrideCell.h"
#include "Controller/Personal/History/HistoryViewController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class HistoryScreenTest : public MyScreenTest {
protected:
    // Plays the videos in order, the last one most recently; each stopped at
    // `position` seconds.
    void play(std::initializer_list<int32_t> ids, double position = 30)
    {
        for (int32_t id : ids) {
            auto video = std::make_shared<Video>();
            video->videoID = id;
            video->title = "视频" + std::to_string(id);
            video->gameName = "游戏";
            video->addHistoryWithColumn_playedTime(nullptr, position);
            // Moves the clock on after each video, so no two share a time and newest first has
            // only one possible order.
            clock->advance(1);
        }
    }

    std::shared_ptr<HistoryViewController> openHistory()
    {
        auto history = std::make_shared<HistoryViewController>();
        push(history);
        layOut();
        return history;
    }

    static std::vector<int32_t> shownIds(const HistoryViewController& history)
    {
        std::vector<int32_t> ids;
        for (const auto& video : history.dataSource())
            ids.push_back(video->videoID);
        return ids;
    }

    // Skips cells that hold no video, and returns null when no cell shows the id, so callers must
    // check the result.
    std::shared_ptr<HistoryGrideCell> cellOf(int32_t videoId)
    {
        for (const auto& cell : driver.findAll<HistoryGrideCell>()) {
            if (cell->videoInfo() && cell->videoInfo()->videoID == videoId)
                return cell;
        }
        return nullptr;
    }

    // Looks the cell up again for every tap, since a reload may have given an earlier cell to
    // another video.
    void tapCell(int32_t videoId)
    {
        auto cell = cellOf(videoId);
        ASSERT_TRUE(cell) << videoId;
        ASSERT_TRUE(driver.tap(cell->btn()));
        layOut();
    }

    // Compares only the end of the path. The leading slash in an argument like /video/3 keeps it
    // from matching /video/13.
    bool asked(const std::string& pathEnd)
    {
        // Keeps the list in a local, so that begin and end belong to the same container.
        auto requests = portal().requests();
        return std::any_of(requests.begin(), requests.end(), [&](const RecordedRequest& request) { return request.path.ends_with(pathEnd); });
    }

    // Reports the tap's result instead of asserting, so that the calling test can stop by itself
    // when the button is not there.
    bool answer(const std::string& title)
    {
        bool tapped = driver.tap(driver.findByText(title));
        layOut();
        return tapped;
    }
};

} // namespace

TEST_F(HistoryScreenTest, AnEmptyHistoryShowsItsEmptyPageAndNoEditButton)
{
    auto history = openHistory();
    EXPECT_TRUE(history->dataSource().empty());
    EXPECT_FALSE(history->navigationItem()->rightBarButtonItem());
    EXPECT_TRUE(driver.findByText("亲，您还没有播放记录哦~"));
}

TEST_F(HistoryScreenTest, TwoVideosARowNewestFirstAtTheScreensScale)
{
    play({ 1, 2, 3 });
    auto history = openHistory();
    EXPECT_THAT(shownIds(*history), ElementsAre(3, 2, 1));
    auto& table = *history->tableViews();
    // Three videos at two a row fill one row and half of a second.
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    // The expected sizes are whole numbers times 1.171875: 131 gives 153.515625, 167 gives
    // 195.703125, 149 gives 174.609375 and 120 gives 140.625.
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(NSIndexPath(0, 0)).size.height, 153.515625);
    // Video 2 is the second newest, so it takes the right half of the first row.
    auto right = cellOf(2);
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->frame().origin.x, 195.703125);
    EXPECT_DOUBLE_EQ(right->frame().size.width, 174.609375);
    EXPECT_DOUBLE_EQ(right->frame().size.height, 140.625);
    EXPECT_EQ(right->buttonImg(), "history-play");
}

TEST_F(HistoryScreenTest, TickedVideosAreDeletedAndClearingEmptiesTheHistory)
{
    play({ 1, 2, 3 });
    auto history = openHistory();
    // This only enters edit mode; nothing is deleted until videos are ticked and the question is
    // answered.
    history->deleteVideo();
    layOut();
    EXPECT_FALSE(history->footView()->isHidden());
    EXPECT_FALSE(history->cancelButton()->isEnabled());
    tapCell(3);
    tapCell(2);
    EXPECT_EQ(history->cancelButton()->titleForState(UIControlStateNormal), "删除(2)");
    EXPECT_TRUE(history->cancelButton()->isEnabled());
    // A second tap on a ticked video takes the tick away, so the count falls from 2 to 1 and only
    // video 3 stays chosen.
    tapCell(2);
    EXPECT_EQ(history->cancelButton()->titleForState(UIControlStateNormal), "删除(1)");

    // Against what the names suggest, cancelButton deletes the ticked videos and sureButton clears
    // the whole history.
    ASSERT_TRUE(driver.tap(history->cancelButton()));
    layOut();
    ASSERT_TRUE(answer("是"));
    EXPECT_THAT(shownIds(*history), ElementsAre(2, 1));
    EXPECT_EQ(Video::historyVideo().size(), 2u);
    // Deleting some of the videos keeps edit mode on, with no ticks left; clearing everything
    // below ends it.
    EXPECT_TRUE(history->isEditing());
    EXPECT_FALSE(history->cancelButton()->isEnabled());

    ASSERT_TRUE(driver.tap(history->sureButton()));
    layOut();
    ASSERT_TRUE(answer("是"));
    EXPECT_TRUE(history->dataSource().empty());
    EXPECT_TRUE(Video::historyVideo().empty());
    EXPECT_FALSE(history->isEditing());
    EXPECT_TRUE(history->footView()->isHidden());
    EXPECT_FALSE(history->navigationItem()->rightBarButtonItem());
}

TEST_F(HistoryScreenTest, AVideoPlayedAgainMovesFirstAndATapPlaysTheStoredEntry)
{
    play({ 1, 2, 3 });
    // Stopped at 0 seconds, this video gets the replay image, where one stopped at 30 gets the
    // play image.
    play({ 4 }, 0);
    auto history = openHistory();
    EXPECT_EQ(cellOf(4)->buttonImg(), "history-replay");
    // The screen is open with 4, 3, 2, 1. Playing 2 again moves its entry to the front without
    // doubling it, while 9, which is not in the list, adds no entry to the open screen. The result
    // is 2, 4, 3, 1.
    play({ 2 });
    play({ 9 });
    layOut();
    EXPECT_THAT(shownIds(*history), ElementsAre(2, 4, 3, 1));

    // The video screen plays the stored entry: it asks the detail of that
    // video (which the plain stand-in answers with its one fixture video).
    auto cell = cellOf(3);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->btn()));
    auto* player = dynamic_cast<VideoPlayerViewController*>(topScreen());
    ASSERT_TRUE(player);
    // The request goes out some time after the tap, so it is waited for.
    EXPECT_TRUE(waitFor([&] { return asked("/video/3"); }));
    EXPECT_EQ(player->sourceType(), HistoryViewController::kPlayerSourceType);
}
