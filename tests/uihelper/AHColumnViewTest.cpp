/*
 * Checks that a sideways pager keeps pages only for the columns in view and uses parked pages
 * again. The fake data source and delegate records which columns were asked for, which page each
 * request got from the pager, and how often a page was parked. The tests move the pager by offset,
 * by swipe or by reloading and compare those records with its layout. Pages change during layout,
 * so a test that sets the offset itself must call layoutIfNeeded before it looks.
 */
#include "WidgetTestCase.h"

#include "UIHelper/AHColumnView.h"
#include "platform/ui/UILabel.h"

#include <map>

namespace {

// A channel screen: one page per column, each with its title, made or
// dequeued with one identifier; it hears its pages being parked.
class Channels : public AHColumnViewDataSource, public AHColumnViewDelegate, public AHColumnViewCellDelegate,
                 public std::enable_shared_from_this<Channels> {
public:
    // Only parking is answered with yes, so any other optional method the pager asks about counts
    // as absent.
    bool respondsToSelector(std::string_view selector) const override { return selector == "prepareForReuse"; }

    long numberOfColumns(AHColumnView&) override { return columns; }
    double widthForColumn(AHColumnView&) override { return 320; }
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override
    {
        asked.push_back(index);
        auto page = pager.dequeueReusableCellWithIdentifier("channel");
        // A null is recorded too when nothing could be reused, so that entries here line up with
        // those in `asked`.
        dequeued.push_back(page.get());
        if (!page) {
            page = std::make_shared<AHColumnViewCell>("channel");
            // weak_from_this gives a usable pointer only while a shared_ptr owns this object,
            // which is why the fixture creates it with make_shared.
            page->setDelegate(weak_from_this());
            page->addSubview(std::make_shared<UILabel>(CGRectMake(20, 20, 200, 30)));
        }
        // The label is the only subview the code above adds to a page, and the cast relies on its
        // being first. The title is set on reused pages as well, since they still carry their
        // former column's number.
        std::static_pointer_cast<UILabel>(page->subviews().front())->setText("频道 " + std::to_string(index));
        return page;
    }
    void prepareForReuse(AHColumnViewCell& page) override { ++parked[&page]; }

    long columns { 3 };
    std::vector<long> asked;
    std::vector<AHColumnViewCell*> dequeued;
    std::map<AHColumnViewCell*, int> parked;
};

}

class AHColumnViewTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        // The screen, the pager and each column are all 320 wide, so one page fills the view and
        // column n begins at n * 320.
        UIScreen::mainScreen().setBounds(CGRectMake(0, 0, 320, 568));
        window->setFrame(UIScreen::mainScreen().bounds());
        pager = std::make_shared<AHColumnView>(CGRectMake(0, 64, 320, 460));
        pager->setPagingEnabled(true);
        pager->setBounces(false);
        pager->setShowsHorizontalScrollIndicator(false);
        pager->setColumnViewDataSource(channels);
        pager->setColumnViewDelegate(channels);
        window->addSubview(pager);
        pager->layoutIfNeeded();
    }

    std::shared_ptr<Channels> channels = std::make_shared<Channels>();
    std::shared_ptr<AHColumnView> pager;
};

TEST_F(AHColumnViewTest, OnlyThePagesInViewExistAndOthersAreParked)
{
    EXPECT_EQ(channels->asked, (std::vector<long> { 0 }));
    // Three columns of 320 make 960. The height of 0 leaves nothing to scroll vertically.
    EXPECT_EQ(pager->contentSize(), CGSizeMake(960, 0));
    auto first = pager->viewForItemAtIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame(), CGRectMake(0, 0, 320, 460));
    EXPECT_FALSE(pager->viewForItemAtIndex(1));

    // At offset 100 the view spans 100 to 420 and so touches columns 0 and 1; column 0 stays and
    // only column 1 is asked for.
    pager->setContentOffset({ 100, 0 });
    pager->layoutIfNeeded();
    EXPECT_EQ(channels->asked, (std::vector<long> { 0, 1 }));
    EXPECT_EQ(pager->visibleRange(), NSMakeRange(0, 2));
    EXPECT_EQ(pager->viewForItemAtIndex(1)->frame(), CGRectMake(320, 0, 320, 460));

    // The view now spans 320 to 640. Column 0 ends exactly at 320, which no longer counts as in
    // view, so its page is parked once and taken out of the pager.
    pager->setContentOffset({ 320, 0 });
    pager->layoutIfNeeded();
    EXPECT_EQ(channels->parked[first.get()], 1);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(pager->indexForView(*first), AHColumnView::kNotFound);
    EXPECT_EQ(pager->indexForView(*pager->viewForItemAtIndex(1)), 1u);
    EXPECT_FALSE(pager->dequeueReusableCellWithIdentifier("never parked"));
}

TEST_F(AHColumnViewTest, SwipingReusesThePageThatLeft)
{
    // The finger moves 240 points to the left, less than a page, and paging settles the offset on
    // the next multiple of 320.
    driver.drag({ 280, 300 }, { 40, 300 }, 10, 0.2);
    playFrames(1);
    EXPECT_EQ(pager->contentOffset().x, 320);
    EXPECT_TRUE(driver.findByText("频道 1"));
    driver.drag({ 280, 300 }, { 40, 300 }, 10, 0.2);
    playFrames(1);
    EXPECT_EQ(pager->contentOffset().x, 640);
    // Column 2 got the page that column 0 left.
    EXPECT_EQ(channels->asked, (std::vector<long> { 0, 1, 2 }));
    EXPECT_NE(channels->dequeued.back(), nullptr);
    EXPECT_TRUE(driver.findByText("频道 2"));
    EXPECT_FALSE(driver.findByText("频道 0"));
}

TEST_F(AHColumnViewTest, ReloadingAsksAgainForEveryShownPage)
{
    auto first = pager->viewForItemAtIndex(0);
    pager->reloadData();
    EXPECT_EQ(channels->asked, (std::vector<long> { 0, 0 }));
    // Reloading parks the shown page before it asks again, so the request gets that same page
    // back.
    EXPECT_EQ(channels->dequeued.back(), first.get());
    EXPECT_EQ(pager->viewForItemAtIndex(0), first);

    // Reloading a column out of view also scrolls to it: 2 * 320 is 640.
    pager->reloadColumnAtIndex(2);
    EXPECT_EQ(pager->contentOffset().x, 640);
    EXPECT_EQ(channels->asked.back(), 2);
    EXPECT_EQ(pager->visibleRange(), NSMakeRange(2, 1));
    EXPECT_TRUE(pager->viewForItemAtIndex(2));
}

TEST_F(AHColumnViewTest, NoColumnsMeanNoPages)
{
    auto first = pager->viewForItemAtIndex(0);
    channels->columns = 0;
    // The count is read again during layout, without a reload. The shown page goes and the data
    // source is asked for no further page.
    pager->setNeedsLayout();
    pager->layoutIfNeeded();
    EXPECT_EQ(pager->contentSize(), CGSizeMake(0, 0));
    EXPECT_EQ(pager->visibleRange(), NSMakeRange(0, 0));
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(channels->asked.size(), 1u);
    EXPECT_TRUE(pager->indexesForItemsInRect(CGRectMake(0, 0, 320, 460)).empty());
}
