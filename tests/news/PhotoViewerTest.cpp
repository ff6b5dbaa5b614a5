/*
 * Drives the picture viewer and its zoomable pages in a test window. Most viewer tests push a
 * viewer built from addresses or Picture objects, then tap it, or set the scroll offset and call
 * the scroll delegate methods by hand, and read back counter, captions, pages and the navigation
 * stack. Pages are 375 points wide, so the offset divided by 375 gives the picture's index. Toast
 * messages land in a list that the tests can compare.
 */
#include "tests/foundation/DatabaseTestSupport.h"
#include "tests/uihelper/WidgetTestCase.h"

#include "Controller/Picture/PhotoViewController.h"
#include "Controller/Picture/ZRImageZoomableView.h"
#include "Model/Picture/Picture.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/GifImageView.h"
#include "foundation/imageloader/KVImageCache.h"
#include "platform/foundation/FileSystem.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"

#include <algorithm>

namespace {

// Makes distinct addresses numbered from 0, so the number in an address equals the picture's index
// in the viewer: addresses(3) holds 0, 1 and 2.
std::vector<std::string> addresses(int count, const char* extension = ".jpg")
{
    std::vector<std::string> list;
    for (int index = 0; index < count; ++index)
        list.push_back("http://shots.orvik.test/" + std::to_string(index) + extension);
    return list;
}

// Sorts the indexes, so the tests do not depend on the order in which the viewer keeps its pages.
std::vector<long> pageIndexes(const PhotoViewController& viewer)
{
    std::vector<long> indexes;
    for (const auto& page : viewer.shownPages())
        indexes.push_back(page->index());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace

// Puts a navigation controller over a plain root screen, so that a viewer closing itself shows up
// as a change of the top screen.
class PhotoViewerTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        resetDatabaseSandbox();
        // The presenter captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        ToastPresenter::setPresenter([this](const std::string& message) { toasts.push_back(message); });
        root = std::make_shared<UIViewController>();
        navigation = std::make_shared<UINavigationController>(root);
        window->setRootViewController(navigation);
        driver.runUntilIdle();
    }

    void TearDown() override
    {
        ToastPresenter::setPresenter({});
        // The shared connection is closed here so that it does not stay open into the next test,
        // whose SetUp resets the database sandbox.
        DBConnection::closeSharedDatabase();
        WidgetTestCase::TearDown();
    }

    std::shared_ptr<PhotoViewController> push(std::shared_ptr<PhotoViewController> viewer)
    {
        navigation->pushViewController_animated(viewer, false);
        driver.runUntilIdle();
        return viewer;
    }

    // Compares addresses only. The test's own shared pointer keeps a popped viewer alive, so
    // asking about it after it has closed is valid.
    bool isOnTop(const std::shared_ptr<PhotoViewController>& viewer) const { return navigation->topViewController() == viewer.get(); }

    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UINavigationController> navigation;
    std::vector<std::string> toasts;
};

TEST_F(PhotoViewerTest, OpensAtTheChosenPictureWithItsNeighbours)
{
    // The counter is one more than the index, and the pages are the chosen picture with its direct
    // neighbours. For index 3 of 5 that gives "4/5", pages 2 to 4 and an offset of 3 * 375 = 1125.
    // At either end one neighbour is missing, which leaves two pages.
    struct Case {
        long selected;
        const char* counter;
        std::vector<long> pages;
    };
    const Case cases[] = {
        { 3, "4/5", { 2, 3, 4 } },
        // The first picture is its own previous one.
        { 0, "1/5", { 0, 1 } },
        { 4, "5/5", { 3, 4 } },
    };
    for (const auto& c : cases) {
        auto viewer = push(std::make_shared<PhotoViewController>(addresses(5), c.selected, "截图", false));
        EXPECT_EQ(viewer->countLabel()->text(), c.counter) << c.selected;
        EXPECT_EQ(pageIndexes(*viewer), c.pages) << c.selected;
        EXPECT_DOUBLE_EQ(viewer->imageScrollView()->contentOffset().x, 375.0 * c.selected);
        navigation->popViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

TEST_F(PhotoViewerTest, TheBackButtonStandsOutOnTheBlackBar)
{
    auto viewer = push(std::make_shared<PhotoViewController>(addresses(1), 0, "截图", false));
    std::shared_ptr<UIView> back;
    for (const auto& view : viewer->navigationView()->subviews()) {
        // The viewer is not asked for its back button; it is found as the button in the bar that
        // is not the save button.
        if (dynamic_cast<UIButton*>(view.get()) && view != viewer->saveButton())
            back = view;
    }
    ASSERT_TRUE(back);
    const CGImage& frame = driver.render();
    // Pixels per point: a frame 750 pixels wide over a 375 point window gives 2. The button's area
    // is in points and has to be multiplied by this before pixels are read.
    double scale = frame.width() / window->bounds().size.width;
    CGRect area = back->convertRect_toView(back->bounds(), nullptr);
    int brightest = 0;
    for (int y = static_cast<int>(CGRectGetMinY(area) * scale); y < static_cast<int>(CGRectGetMaxY(area) * scale); ++y) {
        for (int x = static_cast<int>(CGRectGetMinX(area) * scale); x < static_cast<int>(CGRectGetMaxX(area) * scale); ++x) {
            CGPixel pixel = frame.pixelAt(x, y);
            // The smallest channel tells how near to white a pixel is. Pure red (255, 0, 0) counts
            // as 0, so a strongly coloured button would not pass as a light one.
            int grey = std::min({ pixel.red, pixel.green, pixel.blue });
            brightest = std::max(brightest, grey);
        }
    }
    // The chevron is light on the bar's black, as the counter is.
    EXPECT_GT(brightest, 200);
}

TEST_F(PhotoViewerTest, PicturesShowTheirCaptionsAndGifsCannotBeSaved)
{
    auto first = std::make_shared<Picture>();
    first->title = "开局一把刀";
    first->content = "装备全靠打";
    first->bigUrl = "http://p.orvik.test/1.jpg";
    // Has neither title nor content, and its address ends in .gif; the checks after the scroll
    // rest on both.
    auto second = std::make_shared<Picture>();
    second->bigUrl = "http://p.orvik.test/2.gif";
    auto viewer = push(std::make_shared<PhotoViewController>(std::vector<std::shared_ptr<Picture>> { first, second }, 0, "组图"));
    EXPECT_EQ(viewer->titleLabel()->text(), "开局一把刀");
    EXPECT_EQ(viewer->detailLabel()->text(), "装备全靠打");
    EXPECT_TRUE(viewer->saveButton()->isUserInteractionEnabled());

    viewer->imageScrollView()->setContentOffset(CGPointMake(375, 0));
    // Setting the offset alone stands for the movement; this call tells the viewer that scrolling
    // has come to rest. 375 / 375 = 1, so the second picture becomes current.
    viewer->scrollViewDidEndDecelerating(*viewer->imageScrollView());
    EXPECT_EQ(viewer->countLabel()->text(), "2/2");
    // A picture without a title shows the viewer's.
    EXPECT_EQ(viewer->titleLabel()->text(), "组图");
    EXPECT_FALSE(viewer->saveButton()->isUserInteractionEnabled());
}

TEST_F(PhotoViewerTest, ASwipeToTheRightClosesOnlyASinglePicture)
{
    // With several pictures the same swipe must leave the viewer open, so it is popped by hand
    // before the single one is pushed.
    auto several = push(std::make_shared<PhotoViewController>(addresses(3), 0, "", false));
    several->gesturesSwipeRightAction();
    driver.runUntilIdle();
    EXPECT_TRUE(isOnTop(several));
    navigation->popViewControllerAnimated(false);

    auto single = push(std::make_shared<PhotoViewController>(addresses(1), 0, "", false));
    single->gesturesSwipeRightAction();
    driver.runUntilIdle();
    EXPECT_FALSE(isOnTop(single));
}

TEST_F(PhotoViewerTest, PullingThePastTheFirstPictureClosesOnce)
{
    auto viewer = push(std::make_shared<PhotoViewController>(addresses(3), 0, "", false));
    // A negative offset is a pull beyond the first picture. Coming to rest at -60 leaves the
    // viewer open, and the next rest at -80 closes it.
    viewer->imageScrollView()->setContentOffset(CGPointMake(-60, 0));
    viewer->scrollViewDidEndDecelerating(*viewer->imageScrollView());
    EXPECT_TRUE(isOnTop(viewer));
    viewer->imageScrollView()->setContentOffset(CGPointMake(-80, 0));
    viewer->scrollViewDidEndDecelerating(*viewer->imageScrollView());
    driver.runUntilIdle();
    EXPECT_FALSE(isOnTop(viewer));
}

TEST_F(PhotoViewerTest, DraggingPastTheLastPictureClosesWhenAsked)
{
    for (bool tapLastPops : { false, true }) {
        auto viewer = push(std::make_shared<PhotoViewController>(addresses(2), 1, "", tapLastPops));
        // 435 is 60 points beyond the last page at 375. The offset is back at 375 before the
        // scroll ends, so the viewer has to notice the overshoot when deceleration begins; at the
        // end nothing of it is left to see.
        viewer->imageScrollView()->setContentOffset(CGPointMake(375 + 60, 0));
        viewer->scrollViewWillBeginDecelerating(*viewer->imageScrollView());
        viewer->imageScrollView()->setContentOffset(CGPointMake(375, 0));
        viewer->scrollViewDidEndDecelerating(*viewer->imageScrollView());
        driver.runUntilIdle();
        EXPECT_EQ(isOnTop(viewer), !tapLastPops);
        // Where the viewer stayed open, it is removed so that the next round starts from the root
        // screen again.
        if (isOnTop(viewer))
            navigation->popViewControllerAnimated(false);
    }
}

TEST_F(PhotoViewerTest, ASingleTapTogglesTheChromeAfterTheWait)
{
    auto viewer = push(std::make_shared<PhotoViewController>(addresses(2), 0, "", false));
    auto page = viewer->pageForIndex(0);
    ASSERT_TRUE(page);
    // Converting to a null view gives window coordinates, which the driver's taps use.
    CGPoint middle = page->convertPoint_toView(CGPointMake(180, 300), nullptr);
    driver.tapAt(middle);
    advance(0.2);
    // The tap takes effect only after a wait that lets a second tap arrive: the description is
    // still there after 0.2 and gone after 0.4 in total.
    EXPECT_TRUE(viewer->isShowingDescription());
    advance(0.2);
    EXPECT_FALSE(viewer->isShowingDescription());
    // The bar is moved out above the top edge, so its lower end has a negative y.
    EXPECT_LT(CGRectGetMaxY(viewer->navigationView()->frame()), 0);

    // A double tap is no single tap.
    driver.doubleTapAt(middle);
    // The chrome is hidden at this point, so a double tap mistaken for a single one would bring it
    // back.
    advance(1);
    EXPECT_FALSE(viewer->isShowingDescription());
}

TEST_F(PhotoViewerTest, SavingWaitsForThePictureAndWritesItToTheAlbum)
{
    auto viewer = push(std::make_shared<PhotoViewController>(addresses(1), 0, "", false));
    viewer->saveButtonClicked();
    // Comparing the whole list also proves that no second toast came with the refusal.
    EXPECT_EQ(toasts, (std::vector<std::string> { "请等待图片下载完成再保存" }));

    // The picture is stored under its own address, the key by which the viewer finds it. This
    // takes the place of a finished download.
    KVImageCache::sharedImageCache()->storeImage_forKey_toDisk(imageWithColor_andSize(UIColor::redColor(), CGSizeMake(8, 8)), addresses(1)[0], false);
    viewer->saveButtonClicked();
    // Saving finishes later on the run loop, so the second toast is awaited before the album
    // directory is read.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return toasts.size() == 2; }, 10));
    EXPECT_EQ(toasts.back(), "图片保存成功");
    EXPECT_FALSE(FileSystem::contentsOfDirectory(PhotoAlbum::albumDirectory()).value_or(std::vector<std::string> {}).empty());
}

TEST_F(PhotoViewerTest, StrategyPicturesAskForTheScreensSizeVariant)
{
    // The two image stores' markers are settings; a CDN address has neither.
    EXPECT_EQ(ZRImageZoomableView::sizedStrategyPictureAddress("http://cdn.orvik.test/a.jpg"), "http://cdn.orvik.test/a.jpg!a-3-604x.jpg");
    // Here the size goes before the extension, so c.jpg becomes c_604.jpg. Without an extension
    // there is no place to insert it, and the result is empty, as the next check shows.
    EXPECT_EQ(ZRImageZoomableView::sizedStrategyPictureAddress("http://imgs.orvik.example/b/c.jpg"), "http://imgs.orvik.example/b/c_604.jpg");
    EXPECT_EQ(ZRImageZoomableView::sizedStrategyPictureAddress("http://imgs.orvik.example/b/c"), std::nullopt);
    // An address holding both markers gets the suffix form, not the inserted one.
    EXPECT_EQ(ZRImageZoomableView::sizedStrategyPictureAddress("http://imgs.orvik.example/imgw.orvik.example/c.png"),
        "http://imgs.orvik.example/imgw.orvik.example/c.png!a-3-604x.jpg");
}

class ZoomablePageTest : public WidgetTestCase { };

// Until a picture is there, a double tap leaves the scale at 1 although the maximum is already 3.
// Afterwards one double tap goes to the maximum and the next returns to 1.
TEST_F(ZoomablePageTest, DoubleTapZoomsOnlyOnceAPictureHasLoaded)
{
    auto page = std::make_shared<ZRImageZoomableView>(CGRectMake(0, 0, 375, 647));
    window->addSubview(page);
    page->displayMobileGameImage("http://shots.orvik.test/never.jpg");
    EXPECT_DOUBLE_EQ(page->maximumZoomScale(), 3);
    driver.doubleTapAt(CGPointMake(180, 300));
    advance(1);
    EXPECT_DOUBLE_EQ(page->zoomScale(), 1);

    // Hands the picture over directly, without the loader. It is 200 points wide and is stretched
    // to the page's width of 375.
    page->loadImageFinish(imageWithColor_andSize(UIColor::blueColor(), CGSizeMake(200, 100)));
    EXPECT_DOUBLE_EQ(page->imageView()->frame().size.width, 375);
    driver.doubleTapAt(CGPointMake(180, 300));
    advance(1);
    EXPECT_DOUBLE_EQ(page->zoomScale(), 3);
    driver.doubleTapAt(CGPointMake(180, 300));
    advance(1);
    EXPECT_DOUBLE_EQ(page->zoomScale(), 1);

    // A page narrower than the screen zooms to 2 at most.
    auto narrow = std::make_shared<ZRImageZoomableView>(CGRectMake(0, 0, 300, 200));
    // No picture is displayed on this page, so the limits are worked out by calling the method
    // directly.
    narrow->setMaxMinZoomScalesForCurrentBounds();
    EXPECT_DOUBLE_EQ(narrow->maximumZoomScale(), 2);
}
