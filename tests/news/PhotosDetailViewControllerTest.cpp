/*
 * Drives the picture group screen from outside: open() pushes it for a group ID, the test portal
 * answers its requests, and the checks read its table, its flags and the recorded requests.
 * Loading runs in steps, so a test waits with runUntil() before it reads results. The pictures and
 * the comments come from two separate requests, which is why an archived group can skip the first
 * and still make the second. The failing group and the share sheet are covered with the same
 * helper, and the last test only asks the route registry for screens.
 */
#include "tests/news/NewsTestSupport.h"

#include "Controller/News/NewsFeature.h"
#include "Controller/News/NewsListViewController.h"
#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Picture/PhotosDetailViewController.h"
#include "Controller/Picture/PhotosViewController.h"
#include "Controller/Picture/PictureCell.h"
#include "Model/Comment/Comment.h"
#include "Model/Comment/CommentList.h"
#include "Model/Picture/Photos.h"
#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "UIHelper/PullTableView.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/ShareActinSheetView.h"

#include <gmock/gmock.h>

class PhotosDetailViewControllerTest : public NewsScreenTest {
protected:
    // Gives the screen its group and both titles before push(), so that they are in place when its
    // view appears. It returns without waiting, and the caller decides which state to wait for.
    std::shared_ptr<PhotosDetailViewController> open(int32_t id)
    {
        auto group = std::make_shared<Photos>();
        group->ID = id;
        group->title = "今日囧图";
        auto screen = std::make_shared<PhotosDetailViewController>();
        screen->setCurPhotos(group);
        screen->setHeaderTitle("今日囧图");
        screen->setNavTitle("内涵囧图");
        push(screen);
        return screen;
    }

    // Both conditions are needed. A group that failed to load also takes touches again, so only a
    // comment count above zero shows that the comments have arrived as well.
    static bool loaded(PhotosDetailViewController& screen) { return screen.view()->isUserInteractionEnabled() && screen.commCount() > 0; }

    UITestDriver driver;
};

TEST_F(PhotosDetailViewControllerTest, PicturesThenTheTopicsCommentsAndTheCount)
{
    auto screen = open(3001);
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
    ASSERT_TRUE(runUntil([&] { return loaded(*screen); }));
    EXPECT_EQ(lastQuery("/content/api/photos/detail"), "photosID=3001&platCode=IOS");
    auto lookup = requestsTo("/comment/api/2/topic/load");
    ASSERT_EQ(lookup.size(), 1u);
    // The topic is looked up by a source ID that begins with the group's ID, here 3001.
    EXPECT_EQ(lookup[0].queryValue("topic_source_id"), "3001_1_10009");
    EXPECT_EQ(lookup[0].queryValue("page_size"), "5");

    auto& table = *screen->picsTableView();
    EXPECT_EQ(table.numberOfSections(), 2);
    // Three pictures make four rows, because row 0 comes before them. Picture n is therefore at
    // row n, and the third one is read from row 3 below.
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    // The rows are the comments loaded so far, while commCount() is the larger total of the topic:
    // 3 rows against 23.
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    EXPECT_EQ(screen->commCount(), 23u);

    // The third picture is animated and shows 3/3.
    auto third = std::dynamic_pointer_cast<PictureCell>(screen->tableView_cellForRowAtIndexPath(table, NSIndexPath(0, 3)));
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->gifImageView()->isHidden());
    EXPECT_EQ(third->tipLabel()->text(), "3/3");

    // A comment written here shows first at once; blanks add nothing.
    screen->sendButtonClickedWithString("   ");
    EXPECT_EQ(screen->commCount(), 23u);
    // The spaces around the text are trimmed. The count goes from 23 to 24 and the rows from 3 to
    // 4 without a turn of the run loop in between, so the screen does not wait for the service
    // here.
    screen->sendButtonClickedWithString(" 好图 ");
    EXPECT_EQ(screen->commCount(), 24u);
    auto written = std::dynamic_pointer_cast<Comment>(screen->commArray()->objectAtIndex(0));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->content, "好图");
    EXPECT_EQ(written->nickname, "orvik手机用户");
    EXPECT_EQ(table.numberOfRowsInSection(1), 4);

    // A tap on a picture opens the viewer.
    auto first = std::dynamic_pointer_cast<PictureCell>(table.cellForRowAtIndexPath(NSIndexPath(0, 1)));
    // A cell comes back only for a row the table is showing, so this must hold before the picture
    // can be tapped.
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(driver.tap(first->picImage()));
    driver.advance(0.4);
    auto* viewer = dynamic_cast<PhotoViewController*>(top());
    ASSERT_NE(viewer, nullptr);
}

TEST_F(PhotosDetailViewControllerTest, ArchivedPicturesAreNotAskedForAgainAndTheRouterOpensTheGroup)
{
    auto screen = open(3002);
    ASSERT_TRUE(runUntil([&] { return loaded(*screen); }));
    // The first visit has filled the archive for group 3002. Its screen leaves the stack before
    // the same group is opened again through the router.
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runUntilIdle();

    registerNewsFeature();
    auto routed = RouteScreenRegistry::shared().makeScreen(
        { .screen = RouteScreen::PhotosDetailViewController, .contentId = 3002, .title = "推送囧图", .navTitle = "内涵囧图" });
    // The registry is shared by the whole process, so the entries are removed as soon as the
    // screen is made. The screen itself is held by the pointer.
    RouteScreenRegistry::shared().clear();
    auto detail = std::dynamic_pointer_cast<PhotosDetailViewController>(routed);
    ASSERT_NE(detail, nullptr);
    push(detail);
    EXPECT_EQ(detail->curPhotos()->ID, 3002);
    // Nothing has run since push(), so these three pictures cannot have come from a new answer.
    // They were read from the archive.
    ASSERT_NE(detail->picsArray(), nullptr);
    EXPECT_EQ(detail->picsArray()->count(), 3u);
    // The comments are asked for once per visit, which makes two lookups, while the single detail
    // request below is still the one from the first visit.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/comment/api/2/topic/load").size() == 2; }));
    EXPECT_EQ(requestsTo("/content/api/photos/detail").size(), 1u);
}

TEST_F(PhotosDetailViewControllerTest, AFailedGroupShowsTheRetryPageAndTakesTouches)
{
    // The fault is used up by one request. It must be set before open(), since pushing the screen
    // starts the loading.
    PortalFault failOnce;
    failOnce.kind = PortalFault::Kind::Status;
    failOnce.times = 1;
    ASSERT_TRUE(portal().setFault("picture.photosDetail", failOnce));
    auto screen = open(3003);
    // loaded() would not do here, because it also waits for comments. The retry flag marks the end
    // of a failed load.
    ASSERT_TRUE(runUntil([&] { return screen->tapPageToRefreshWhenTableIsEmpty(); }));
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
    EXPECT_EQ(screen->tipMessage(), "加载失败，点击这里重新试试");
    EXPECT_THAT(screen->shareURL(), testing::HasSubstr("3003"));
}

TEST_F(PhotosDetailViewControllerTest, TheShareButtonOffersTheGroupWithItsFirstPicture)
{
    auto screen = open(3001);
    // With the group's title empty, the sheet has to take its title from elsewhere. The check
    // below finds the navigation title given in open(), not the header title.
    screen->curPhotos()->title.clear();
    ASSERT_TRUE(runUntil([&] { return loaded(*screen); }));
    driver.runUntilIdle();
    ASSERT_TRUE(driver.tap(screen->shareButton()));
    driver.runUntilIdle();
    std::shared_ptr<ShareActinSheetView> sheet;
    // The sheet is added straight to the screen's view, so a search of the direct subviews is
    // enough.
    for (const auto& view : screen->view()->subviews()) {
        if (auto found = std::dynamic_pointer_cast<ShareActinSheetView>(view))
            sheet = found;
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->dataType(), ShareActinSheetView::Picture);
    // The sheet carries a Photos object of its own. Its title and picture address are filled in
    // there, which is why the title of curPhotos() is still empty afterwards.
    auto shared = std::dynamic_pointer_cast<Photos>(sheet->dataSource());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->title, "内涵囧图");
    EXPECT_EQ(shared->bigUrl, screen->picsArray()->objectAtIndex<Picture>(0)->bigUrl);
    // The list's own record keeps its fields.
    EXPECT_TRUE(screen->curPhotos()->title.empty());
    EXPECT_THAT(sheet->shareUrl(), testing::HasSubstr("3001"));
}

TEST_F(PhotosDetailViewControllerTest, TheFrontPagesEntriesOpenTheNewsTabAndTheFunnyPictures)
{
    registerNewsFeature();
    auto news = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::NewsListViewController });
    auto pictures = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PhotosViewController });
    RouteScreenRegistry::shared().clear();
    EXPECT_NE(std::dynamic_pointer_cast<NewsListViewController>(news), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PhotosViewController>(pictures), nullptr);
}
