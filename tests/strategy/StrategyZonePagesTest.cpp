/*
 * Opens the live, news and picture pages that belong to a game or a zone and checks their titles,
 * read marks and contents. A page is either made by the route registry from a route's fields or
 * built directly and given its properties before it is pushed. Lists fill in asynchronously, so
 * the tests poll until the rows are there before they judge a title or a colour. The static
 * helpers turn a title view or a table cell into its label.
 */
#include "StrategyScreenTest.h"

#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsListView.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "Controller/Picture/PicPhotosTableView.h"
#include "Controller/Strategy/PopGameNewsListViewController.h"
#include "Controller/Strategy/StrategyLiveViewController.h"
#include "Controller/Strategy/StrategyPICImageViewController.h"
#include "Controller/Video/LiveTableView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/RouteScreenRegistry.h"

namespace {

class StrategyZonePagesTest : public StrategyScreenTest {
protected:
    static std::string titleOf(UIViewController& page)
    {
        // A title view that is missing or is not a label reads as an empty string, so the
        // comparison fails and the test does not crash.
        auto* label = dynamic_cast<UILabel*>(page.navigationItem()->titleView().get());
        return label ? label->text() : std::string();
    }

    // The title label of a news row the list shows.
    static std::shared_ptr<UILabel> newsTitleLabel(UITableViewCell* cell)
    {
        if (auto* pictured = dynamic_cast<NewsOnePicCell*>(cell))
            return pictured->titleLabel();
        if (auto* text = dynamic_cast<NewsTextCell*>(cell))
            return text->titleLabel();
        return nullptr;
    }
};

TEST_F(StrategyZonePagesTest, ALivePageFromAGameTakesTheTitleOfItsList)
{
    // The route asks for content id 1001, which becomes the end of this path. The page's later
    // title comes from "gameName" in the row.
    addContentRoute("test.lives", "rest/ops/live/list/1001", R"({"result": {"rowCount": 1, "more": 0, "content": [{"id": 501, "liveId": 501,
        "liveTitle": "一号房", "liveImg": "{{portal}}/pictures/photo.png", "nickname": "主播", "viewSum": 12, "gameName": "天涯明月", "gameCode": 1001,
        "liveType": 1, "liveStatus": 1}]}})");
    auto screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::StrategyLiveViewController, .contentId = 1001, .showHomepage = true });
    auto* page = dynamic_cast<StrategyLiveViewController*>(screen.get());
    ASSERT_TRUE(page);
    push(screen);
    layOut();
    // The reply may already be in at this point, and the title replaced with it. The fallback
    // title is therefore checked only while the list is still empty.
    if (page->liveTableView()->livesList().empty()) {
        EXPECT_EQ(titleOf(*page), "直播列表");
    }
    ASSERT_TRUE(waitFor([&] { return titleOf(*page) == "天涯明月"; }));
    EXPECT_EQ(page->titleString(), "天涯明月");
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItem());
}

TEST_F(StrategyZonePagesTest, ALivePageFromAZoneKeepsItsMenusName)
{
    auto page = std::make_shared<StrategyLiveViewController>();
    page->setGameCode(1001);
    page->setTitleString("直播");
    page->setIsPushFromStrategy(true);
    push(page);
    // The list arriving is the moment at which a page opened from a game would change its title.
    // Checking any earlier would pass even if the zone's title were about to be overwritten.
    ASSERT_TRUE(waitFor([&] { return !page->liveTableView()->livesList().empty(); }));
    settle();
    EXPECT_EQ(titleOf(*page), "直播");
}

TEST_F(StrategyZonePagesTest, ANewsRowShowsAsReadOnceItsArticleHasLoaded)
{
    auto screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PopGameNewsListViewController, .contentId = 1001,
        .title = "天涯明月", .sourceType = 2 });
    auto* page = dynamic_cast<PopGameNewsListViewController*>(screen.get());
    ASSERT_TRUE(page);
    push(screen);
    auto& table = *page->newsListView()->newsListTableView();
    // Laying out on every poll is what gives the table its cells. The test uses row 1, so it needs
    // at least two rows, and that row has to be a news cell.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return table.numberOfRowsInSection(0) > 1 && newsTitleLabel(table.cellForRowAtIndexPath(NSIndexPath(0, 1)).get());
    }));
    auto row = table.cellForRowAtIndexPath(NSIndexPath(0, 1));
    auto unread = colorWithHexString("#48423c");
    ASSERT_EQ(newsTitleLabel(row.get())->textColor(), unread);
    ASSERT_TRUE(driver.tap(row));
    // The article screen is on top before its content has loaded, hence two waits: the row is
    // marked by the load, not by the push.
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<NewsDetialViewController*>(topScreen()) != nullptr; }));
    auto* article = dynamic_cast<NewsDetialViewController*>(topScreen());
    ASSERT_TRUE(waitFor([&] { return article->newsDetail() != nullptr; }));
    // The list heard of the load and drew the row anew, in its read colour,
    // while the article covers it.
    auto redrawn = table.visibleCells();
    ASSERT_FALSE(redrawn.empty());
    auto shown = std::find_if(redrawn.begin(), redrawn.end(), [&](const auto& cell) { return table.indexPathForCell(*cell) == NSIndexPath(0, 1); });
    ASSERT_NE(shown, redrawn.end());
    EXPECT_EQ(newsTitleLabel(shown->get())->textColor(), colorWithHexString("#797979"));
}

TEST_F(StrategyZonePagesTest, TheCompactPicturePageListsNothingOfItsOwn)
{
    auto page = std::make_shared<StrategyPICImageViewController>();
    page->setTitleString("图片");
    push(page);
    layOut();
    EXPECT_EQ(topScreen(), page.get());
    // The page makes no table by itself. One exists only after it has been handed in through the
    // setter, as done below.
    EXPECT_FALSE(page->picPhotoTableView());
    EXPECT_FALSE(driver.findWhere([](UIView& view) { return dynamic_cast<PicPhotosTableView*>(&view) != nullptr; }));
    auto table = std::make_shared<PicPhotosTableView>();
    page->setPicPhotoTableView(table);
    EXPECT_EQ(page->picPhotoTableView(), table);
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItem());
}

} // namespace
