/*
 * Exercises two views of the picture viewer in a test window: the zoomable page and the strip of
 * thumbnails. The page holds back a tap until it can rule out a second one, so the first test
 * moves time forward in small steps. The strip sets up only the thumbnails near the visible range,
 * and the second test watches its setup counter while it scrolls, then taps a thumbnail to see the
 * selection reach the delegate.
 */
#include "tests/uihelper/WidgetTestCase.h"

#include "Controller/Picture/ZRImageGalleryThumbnailScrollView.h"
#include "Controller/Picture/ZRImageZoomableView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// A view that counts the touches reaching it from a subview.
class TouchCounter : public UIView {
public:
    using UIView::UIView;
    // The base class is not called, so a touch ends here and is counted once.
    void touchesBegan_withEvent(const UITouchSet&, const UIEvent*) override { ++began; }
    void touchesEnded_withEvent(const UITouchSet&, const UIEvent*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

// Serves as data source and delegate at once, with 20 images, and records the chosen indexes in
// order.
struct Thumbnails : ZRImageGalleryThumbnailScrollViewDatasource, ZRImageGalleryThumbnailScrollViewDelegate {
    long numberOfImagesInThumbnailScrollView(ZRImageGalleryThumbnailScrollView&) override { return 20; }
    std::string thumbnailScrollView_imageNameAtInex(ZRImageGalleryThumbnailScrollView&, long index) override { return "图" + std::to_string(index); }
    void thumbnailScrollView_imageSelectedAtIndex(ZRImageGalleryThumbnailScrollView&, long index) override { selected.push_back(index); }
    std::vector<long> selected;
};

}

class PictureStripTest : public WidgetTestCase { };

TEST_F(PictureStripTest, AZoomPagePassesATapsTouchesOnAfterTheWaitUnlessASecondTapFollows)
{
    auto holder = std::make_shared<TouchCounter>(CGRectMake(0, 0, 375, 647));
    // The page covers its holder completely, so a tap in the window lands on the page. The holder
    // sees it only if the page passes it on.
    auto page = std::make_shared<ZRImageZoomableView>(holder->bounds());
    holder->addSubview(page);
    window->addSubview(holder);

    driver.tapAt(CGPointMake(180, 300));
    EXPECT_EQ(holder->began, 0);
    // After 0.2 seconds the tap is still held back. By 0.4 seconds both its begin and its end have
    // arrived.
    advance(0.2);
    EXPECT_EQ(holder->began, 0);
    advance(0.2);
    EXPECT_EQ(holder->began, 1);
    EXPECT_EQ(holder->ended, 1);

    // The second tap cancels the passing on, so both counts stay at 1 even after a full second.
    driver.doubleTapAt(CGPointMake(180, 300));
    advance(1);
    EXPECT_EQ(holder->began, 1);
    EXPECT_EQ(holder->ended, 1);
}

TEST_F(PictureStripTest, AScrollWithinTheVisibleRangeSetsUpNothing)
{
    auto source = std::make_shared<Thumbnails>();
    auto strip = std::make_shared<ZRImageGalleryThumbnailScrollView>(CGRectMake(0, 100, 375, 90));
    window->addSubview(strip);
    strip->setDatasource(source);
    strip->setSelectionDelegate(source);
    // Each thumbnail takes 95 points, so 20 of them need 1900.
    EXPECT_EQ(strip->contentSize().width, 20 * 95);
    // The thumbnails on screen and two more to the right.
    EXPECT_EQ(strip->getFirstVisibleIndex(), 0);
    long setUp = strip->setupCount();
    // The range starts at index 0 and each thumbnail is set up once, so the count is the last
    // index plus one.
    EXPECT_EQ(setUp, strip->getLastVisibleIndex() + 1);
    EXPECT_TRUE(strip->isShowingPageForIndex(strip->getLastVisibleIndex()));

    // Less than a thumbnail further, nothing enters or leaves the range.
    long last = strip->getLastVisibleIndex();
    strip->setContentOffset(CGPointMake(3, 0));
    ASSERT_EQ(strip->getLastVisibleIndex(), last);
    EXPECT_EQ(strip->setupCount(), setUp);

    // An offset of 475 puts index 5 at the left edge. Index 8 starts at 760, inside the 375 points
    // on view, while index 1 ended at 190 and is gone.
    strip->setContentOffset(CGPointMake(95 * 5, 0));
    EXPECT_GT(strip->setupCount(), setUp);
    EXPECT_TRUE(strip->isShowingPageForIndex(8));
    EXPECT_FALSE(strip->isShowingPageForIndex(1));

    // A thumbnail can be found by its tag only while it is set up, which is why the strip is
    // scrolled before index 6 is looked for.
    auto* thumbnail = strip->viewWithTag(ZRImageGalleryThumbnailScrollView::tagForIndex(6));
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_TRUE(driver.tap(thumbnail->sharedView()));
    advance(1);
    EXPECT_EQ(source->selected, std::vector<long> { 6 });
}
