/*
 * Checks the favourites screen against stored favourites: marking and deleting news, clearing a
 * page, leaving edit mode by a swipe, an empty page, and the player a video opens in. SetUp()
 * stores two news items, a video and a picture group, and the helpers act through touches and lay
 * out afterwards, so a test can check the views and the stored counts right after them. The last
 * test needs no screen and checks only how addresses map to source numbers.
 */
#include "MyScreenTest.h"

#include "Controller/Personal/Collect/CollectGridCell.h"
#include "Controller/Personal/Collect/CollectNewsView.h"
#include "Controller/Personal/Collect/CollectVideosView.h"
#include "Controller/Personal/Collect/InformationCollectViewController.h"
#include "Controller/Video/NewsVideoViewController.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Video.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "platform/ui/UIImage.h"

namespace {

class FavouritesScreenTest : public MyScreenTest {
protected:
    void SetUp() override
    {
        MyScreenTest::SetUp();
        // The news items get the ids 101 and 102 and the titles "新闻1" and "新闻2".
        for (int32_t id : { 1, 2 }) {
            auto news = std::make_shared<NewsDetail>();
            news->newsId = 100 + id;
            news->title = "新闻" + std::to_string(id);
            news->setFavorite(true);
        }
        auto video = std::make_shared<Video>();
        video->videoID = 7;
        video->title = "视频";
        Video::insertItem(video);
        video->setFavorite_channelID(true, 0);
        auto group = std::make_shared<StrategyImageGrp>();
        group->picGroupId = 9;
        group->title = "图册";
        PersonalDatabaseManager::sharePersonalDatabaseManager()->setFavorited_withPhotoGroup(true, group);
    }

    // Pushes a new screen on each call. Tests that need other favourites change the store before
    // calling it.
    std::shared_ptr<InformationCollectViewController> openFavourites()
    {
        auto screen = std::make_shared<InformationCollectViewController>();
        push(screen);
        layOut();
        return screen;
    }

    void showPage(const std::string& title)
    {
        ASSERT_TRUE(driver.tap(driver.findByText(title)));
        layOut();
    }

    void tapEditButton()
    {
        // The edit button is recognised by its image, and either of the two names matches. This
        // relies on imageNamed() giving an equal value each time it is asked for the same name.
        auto button = driver.findWhere([](UIView& view) {
            auto* candidate = dynamic_cast<UIButton*>(&view);
            if (!candidate)
                return false;
            auto image = candidate->imageForState(UIControlStateNormal);
            return image && (image == UIImage::imageNamed("nav_delete") || image == UIImage::imageNamed("nav_complete"));
        });
        ASSERT_TRUE(button);
        ASSERT_TRUE(driver.tap(button));
        layOut();
    }

    void tapNewsRow(InformationCollectViewController& screen, long row)
    {
        auto* table = screen.currentPage()->dataTableView().get();
        // The row's rectangle is converted from the table's coordinates to the window's (null
        // target), because tapAt() takes a point there. A row at (0, 160) of 320 by 80 is tapped
        // at its middle, (160, 200).
        CGRect frame = table->convertRect_toView(table->rectForRowAtIndexPath(NSIndexPath(0, row)), nullptr);
        driver.tapAt({ frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2 });
        layOut();
    }

    // Returns whether the tap succeeded instead of asserting it, so the calling test can stop
    // itself with its own ASSERT_TRUE.
    bool answer(const std::string& title)
    {
        bool tapped = driver.tap(driver.findByText(title));
        layOut();
        return tapped;
    }
};

} // namespace

TEST_F(FavouritesScreenTest, MarkedNewsTitleTheDeleteButton)
{
    auto screen = openFavourites();
    showPage("新闻");
    // Makes sure the news page is current before its rows are tapped by number.
    ASSERT_TRUE(std::dynamic_pointer_cast<CollectNewsView>(screen->currentPage()));
    tapEditButton();
    ASSERT_TRUE(screen->currentPage()->isEditing());
    EXPECT_FALSE(screen->deleteView()->isHidden());
    EXPECT_EQ(screen->deleteBtn()->titleForState(UIControlStateNormal), "删除");
    // With nothing marked, the title has no number and the button is disabled.
    EXPECT_FALSE(screen->deleteBtn()->isEnabled());
    tapNewsRow(*screen, 0);
    tapNewsRow(*screen, 1);
    EXPECT_EQ(screen->deleteBtn()->titleForState(UIControlStateNormal), "删除(2)");
    EXPECT_TRUE(screen->deleteBtn()->isEnabled());
    // A second tap on the same row takes its mark away, so the count falls from 2 to 1 and only
    // row 0 stays marked.
    tapNewsRow(*screen, 1);
    EXPECT_EQ(screen->deleteBtn()->titleForState(UIControlStateNormal), "删除(1)");

    ASSERT_TRUE(driver.tap(screen->deleteBtn()));
    layOut();
    // Deleting asks first; the test goes on only if the answer could be tapped.
    ASSERT_TRUE(answer("是"));
    // Two were stored and one was marked, so one is left.
    EXPECT_EQ(NewsDetail::getFavoriteCount(), 1);
    EXPECT_FALSE(screen->currentPage()->isEditing());
    EXPECT_EQ(screen->deleteBtn()->titleForState(UIControlStateNormal), "删除");
}

TEST_F(FavouritesScreenTest, ClearingTheNewsKeepsTheVideosAndPictureGroups)
{
    auto screen = openFavourites();
    showPage("新闻");
    tapEditButton();
    ASSERT_TRUE(driver.tap(driver.findByText("清空")));
    layOut();
    ASSERT_TRUE(driver.findByText("是否清空收藏？"));
    ASSERT_TRUE(answer("是"));
    EXPECT_EQ(NewsDetail::getFavoriteCount(), 0);
    // The video and the picture group from SetUp() must survive, since clearing concerns the
    // current page only.
    EXPECT_EQ(Video::favoriteVideoCount(), 1);
    EXPECT_EQ(PersonalDatabaseManager::sharePersonalDatabaseManager()->getFavoritePhotoGroupCount(), 1);
}

TEST_F(FavouritesScreenTest, SwipingToAnotherPageLeavesEditMode)
{
    auto screen = openFavourites();
    // The screen opens on the videos page, so no showPage() is needed here; the cast fails the
    // test if that changes.
    auto videos = std::dynamic_pointer_cast<CollectVideosView>(screen->currentPage());
    ASSERT_TRUE(videos);
    ASSERT_EQ(videos->dataArray().size(), 1u);
    tapEditButton();
    ASSERT_TRUE(videos->isEditing());
    // A drag of 260 points to the left at constant height moves to the next page. The frames
    // played after it let the page change take effect before the checks.
    driver.drag({ 300, 400 }, { 40, 400 }, 10, 0.2);
    playFrames(1);
    EXPECT_FALSE(videos->isEditing());
    EXPECT_TRUE(screen->deleteView()->isHidden());
    EXPECT_TRUE(screen->deleteArray().empty());
}

TEST_F(FavouritesScreenTest, AnEmptyPageCannotBeEdited)
{
    // Only the video favourites are emptied, which is enough because the screen opens on their
    // page. Tapping the edit button must then leave the page out of edit mode.
    Video::clearFavorite();
    auto screen = openFavourites();
    tapEditButton();
    EXPECT_FALSE(screen->currentPage()->isEditing());
    EXPECT_TRUE(driver.findByText("亲，您还没有收藏过哦~"));
}

TEST_F(FavouritesScreenTest, AFavouriteVideoPlaysInThePlayerItsGameCalls)
{
    struct Case {
        std::string gameName;
        bool articlePlayer;
    };
    // Both cases use the same id and address, so the game name alone decides: an empty one expects
    // NewsVideoViewController, "游戏" expects VideoPlayerViewController.
    for (const auto& [gameName, articlePlayer] : { Case { "", true }, Case { "游戏", false } }) {
        // Removes the favourite of SetUp() or of the previous pass, so exactly one cell is found
        // below.
        Video::clearFavorite();
        auto video = std::make_shared<Video>();
        video->videoID = 8;
        video->title = "收藏的视频";
        video->gameName = gameName;
        video->uri = "/ops/video/";
        Video::insertItem(video);
        video->setFavorite_channelID(true, 0);
        auto screen = openFavourites();
        auto cells = driver.findAll<CollectGridCell>();
        ASSERT_EQ(cells.size(), 1u);
        ASSERT_TRUE(driver.tap(cells.front()));
        if (articlePlayer) {
            auto* player = dynamic_cast<NewsVideoViewController*>(topScreen());
            ASSERT_TRUE(player) << "no article-video player";
            // The stored id 8 reaches this player as the string "8".
            EXPECT_EQ(player->vedioID(), "8");
        } else {
            auto* player = dynamic_cast<VideoPlayerViewController*>(topScreen());
            ASSERT_TRUE(player) << "no video screen";
            // It plays the stored entry: it asks the detail of that video.
            EXPECT_TRUE(waitFor([&] {
                // The list is held in a local so that begin() and end() belong to the same one.
                // The check is repeated by waitFor() because the request may come after the tap
                // has returned.
                auto requests = portal().requests();
                return std::any_of(requests.begin(), requests.end(), [](const RecordedRequest& request) { return request.path.ends_with("/video/8"); });
            }));
        }
        // Going back to the root without animation keeps this pass's player from being the top
        // screen in the next one.
        navigation().popToRootViewControllerAnimated(false);
        layOut();
    }
}

TEST(FavouriteVideoSourceTest, TheAddressOfAVideoWithAGamePicksThePlayerSource)
{
    EXPECT_EQ(CollectVideosView::sourceTypeOfUri("/ops/video/"), 12);
    EXPECT_EQ(CollectVideosView::sourceTypeOfUri("/cont/strategy/video/"), 14);
    EXPECT_EQ(CollectVideosView::sourceTypeOfUri("/cont/popgame/video/"), 13);
    // A known address followed by more text does not match: the extra "1" turns 14 into 0.
    EXPECT_EQ(CollectVideosView::sourceTypeOfUri("/cont/strategy/video/1"), 0);
}
