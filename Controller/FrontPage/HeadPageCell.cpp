/*
 * An endless carousel built from a scroll view just three slots wide. The current page sits in the
 * middle slot with its neighbours on either side; after each step m_currentIndex changes, the
 * offset jumps back to the middle and the pages are laid out again around it. A page view's tag
 * holds its page index, which is how views are found, kept or recycled. Content comes from the
 * data source, taps go to the delegate, and PageRingMotion handles the timing. pageCellLoadData
 * must run after the data changes, since it resets the index and the tags.
 */
#include "Controller/FrontPage/HeadPageCell.h"

#include "Controller/FrontPage/HeadPageCellDataSource.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "UIHelper/PageRingMotion.h"
#include "UIHelper/YellowColorPageControl.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"


HeadPageCell::HeadPageCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    double width = UIScreen::mainScreen().bounds().size.width;
    double height = static_cast<double>(HeadPageDataModel::scaled(125));
    m_pageScrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, width, height));
    m_pageScrollView->setShowsHorizontalScrollIndicator(false);
    m_pageScrollView->setShowsVerticalScrollIndicator(false);
    m_pageScrollView->setPagingEnabled(true);
    m_pageControl = std::make_shared<YellowColorPageControl>(CGRectMake(0, height - 13, width, 7));
    m_adMark = std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang"));
    // The mark is 25 wide and starts 32 from the right, which leaves a 7-point margin.
    m_adMark->setFrame(CGRectMake(width - 32, 7, 25, 14));
    m_motion = std::make_unique<PageRingMotion>(
        m_pageScrollView, kAutoScrollDelay,
        [this](long step) {
            // The step may take the index one past either end; scrollToPageIndex wraps it before
            // it is used.
            m_currentIndex += step;
            scrollToPageIndex(1);
        },
        [this] { return superview() && pages() > 1; });
    contentView()->addSubview(m_pageScrollView);
    contentView()->addSubview(m_pageControl);
    contentView()->addSubview(m_adMark);
}

// Defined here because unique_ptr needs the full PageRingMotion type to delete it.
HeadPageCell::~HeadPageCell() = default;

std::shared_ptr<HeadPageCell> HeadPageCell::loadFromXib()
{
    auto cell = std::make_shared<HeadPageCell>();
    // shared_from_this does not work inside the constructor, so the delegate is set here. A cell
    // made directly with make_shared has no scroll delegate and gets no drag events.
    cell->m_pageScrollView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(cell->shared_from_this()));
    return cell;
}

long HeadPageCell::pages() const
{
    auto source = dataSource.lock();
    // Without a data source the count is 1, which keeps the row still. The const_cast is there
    // because the source's interface takes a non-const cell.
    return source ? source->numberOfPageInScrollView(const_cast<HeadPageCell&>(*this)) : 1;
}

CGSize HeadPageCell::pageCellSize()
{
    if (auto listener = delegate.lock()) {
        if (auto size = listener->sizeForPageCell(*this))
            return *size;
    }
    double width = UIScreen::mainScreen().bounds().size.width;
    // The fallback keeps a 320 by 125 shape: a 375-point screen gives a height of about 146.5.
    return CGSizeMake(width, width / 320 * 125);
}

bool HeadPageCell::adMarkHiddenWithIndex(long index) const
{
    auto source = dataSource.lock();
    // The source's answer is read as "hide the mark", so true means no mark, as does a missing
    // source.
    return source ? source->pageAdMark_cellForItemAtIndex(const_cast<HeadPageCell&>(*this), index) : true;
}

long HeadPageCell::getPreviouIndex() const
{
    return m_currentIndex > 0 ? m_currentIndex - 1 : pages() - 1;
}

long HeadPageCell::getNextIndex() const
{
    // The ring closes here: with 5 pages, the one after 4 is 0, and getPreviouIndex takes 0 back
    // to 4.
    return m_currentIndex + 1 > pages() - 1 ? 0 : m_currentIndex + 1;
}

bool HeadPageCell::isShowingPageForIndex(long index) const
{
    for (const auto& page : m_pageScrollView->subviews()) {
        if (page->tag() == index)
            return true;
    }
    return false;
}

void HeadPageCell::pageCellLoadData()
{
    // The pending turn is cancelled first, so it cannot fire for the old pages.
    autoScrollStop();
    m_recycledViewSet.clear();
    // Pages stay in the scroll view until the next recycling pass.
    for (const auto& page : m_pageScrollView->subviews()) {
        // Clearing the tag matters: otherwise setupPageForIndex_withFrame would find the old page
        // by its index and just move it, leaving the old picture in place.
        page->setTag(-1);
        m_recycledViewSet.push_back(page);
    }
    long count = pages();
    CGSize size = pageCellSize();
    // Three slots are enough for any number of pages, and a height of 0 rules out vertical
    // scrolling.
    m_pageScrollView->setContentSize(CGSizeMake(3 * size.width, 0));
    m_pageScrollView->setContentOffset(CGPointMake(0, 0));
    m_currentIndex = 0;
    m_pageControl->setNumberOfPages(count);
    // Each dot takes 10 points: 5 pages on a 320-point row give a width of 50 from x 263, ending 7
    // points before the edge.
    m_pageControl->setFrame(CGRectMake(size.width - 7 - 10.0 * count, size.height - 13, 10.0 * count, 7));
    m_pageControl->setNeedsDisplay();
    m_pageControl->setCurrentPage(0);
    setAdMark(0);
    if (count < 2) {
        m_pageScrollView->setScrollEnabled(false);
        setupPageForIndex_withFrame(0, CGRectMake(0, 0, size.width, size.height));
        return;
    }
    // An earlier load with a single page may have switched scrolling off.
    m_pageScrollView->setScrollEnabled(true);
    autoScrollStart();
    scrollToPageIndex(1);
}

// The argument is a slot from 0 to 2, not a page index; callers set m_currentIndex first.
void HeadPageCell::scrollToPageIndex(int slot)
{
    CGSize size = pageCellSize();
    long count = pages();
    m_pageScrollView->setContentOffset(CGPointMake(slot * size.width, 0));
    // Wrapping comes before the layout because the neighbours are computed from this index. With 5
    // pages, 5 becomes 0 and -1 becomes 4.
    if (m_currentIndex < 0)
        m_currentIndex = count - 1;
    else if (m_currentIndex >= count)
        m_currentIndex = 0;
    // Recycling first frees the views that the next three calls can reuse. With 5 pages and index
    // 0, the slots then hold 4, 0 and 1.
    recycleImageViews();
    setupPageForIndex_withFrame(getPreviouIndex(), CGRectMake(0, 0, size.width, size.height));
    setupPageForIndex_withFrame(m_currentIndex, CGRectMake(size.width, 0, size.width, size.height));
    setupPageForIndex_withFrame(getNextIndex(), CGRectMake(2 * size.width, 0, size.width, size.height));
    m_pageControl->setCurrentPage(m_currentIndex);
    setAdMark(m_currentIndex);
}

void HeadPageCell::scrollNextPage()
{
    ++m_currentIndex;
    scrollToPageIndex(1);
}

void HeadPageCell::setAdMark(long index)
{
    bool hidden = adMarkHiddenWithIndex(index);
    // The animation block holds its own pointer to the mark, so it does not depend on the cell
    // staying alive.
    auto mark = m_adMark;
    UIView::animateWithDuration_animations(0.15, [mark, hidden] {
        mark->setAlpha(hidden ? 0 : 1);
        mark->setHidden(hidden);
    });
}

void HeadPageCell::recycleImageViews()
{
    long previous = getPreviouIndex();
    long next = getNextIndex();
    // The loop walks a copy, because removeFromSuperview changes the scroll view's own list.
    for (const auto& page : std::vector<std::shared_ptr<UIView>>(m_pageScrollView->subviews())) {
        long tag = page->tag();
        if (tag == m_currentIndex || tag == previous || tag == next)
            continue;
        m_recycledViewSet.push_back(page);
        page->removeFromSuperview();
    }
}

std::shared_ptr<UIView> HeadPageCell::dequeueRecycledPage()
{
    if (m_recycledViewSet.empty()) {
        // A new page has no subviews, which tells setupPageForIndex_withFrame that it still needs
        // its content built.
        auto page = std::make_shared<UIView>(m_pageScrollView->bounds());
        page->setTag(-1);
        return page;
    }
    auto page = m_recycledViewSet.back();
    m_recycledViewSet.pop_back();
    return page;
}

void HeadPageCell::setupPageForIndex_withFrame(long index, const CGRect& frame)
{
    for (const auto& page : m_pageScrollView->subviews()) {
        // A page already loaded is only moved, with no new picture and no second show call. Going
        // from 2 to 3 in a ring of 6 shifts pages 2 and 3 one slot left and loads just page 4.
        if (page->tag() == index) {
            page->setFrame(frame);
            return;
        }
    }
    auto source = dataSource.lock();
    auto page = dequeueRecycledPage();
    bool reused = false;
    for (const auto& subview : page->subviews()) {
        if (auto* picture = dynamic_cast<UIImageView*>(subview.get())) {
            reused = true;
            if (source)
                setImageWithURL_placeholderImage(*picture, source->pageImageURL_cellForItemAtIndex(*this, index),
                    UIImage::imageNamed("placeholder_640_250.png"));
        } else if (dynamic_cast<UIButton*>(subview.get())) {
            // The tap handler reads the index from the button's tag, so a reused page would report
            // its old index without this.
            subview->setTag(index);
        } else if (dynamic_cast<UILabel*>(subview.get())) {
            auto badge = source ? source->pageSmallImageURL_cellForItemAtIndex(*this, index) : std::nullopt;
            subview->setBackgroundColor(badge ? UIColor::colorWithPatternImage(UIImage::imageNamed(*badge)) : UIColor::clearColor());
        }
    }
    if (!reused) {
        if (!source)
            return;
        // The page built by the source replaces the empty one that was dequeued.
        page = source->pageView_cellForItemAtIndex(*this, index);
        if (!page)
            return;
        CGSize size = pageCellSize();
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(0, 0, size.width, size.height));
        button->setTag(index);
        // The weak pointer makes a tap do nothing once the cell is gone.
        std::weak_ptr<UIResponder> weakSelf = weak_from_this();
        button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = weakSelf.lock())
                static_cast<HeadPageCell&>(*self).scrollImageClieked(sender.tag());
        }, UIControlEventTouchUpInside);
        // Added last, the button lies above the page's content and receives the touches.
        page->addSubview(button);
    }
    page->setFrame(frame);
    page->setTag(index);
    m_pageScrollView->addSubview(page);
    // This runs when a page is loaded into a slot, so neighbours are announced before they scroll
    // into view.
    if (source)
        source->pageCell_willShowItemAtIndex(*this, index);
}

void HeadPageCell::scrollImageClieked(long index)
{
    // A touch that stopped the moving row only stops it.
    if (m_pageScrollView->touchStoppedScrolling())
        return;
    if (auto listener = delegate.lock())
        listener->pageCell_didSelectAtIndex(*this, index);
}

void HeadPageCell::autoScrollStart()
{
    m_motion->scheduleTurn();
}

void HeadPageCell::autoScrollStop()
{
    m_motion->cancelTurn();
}

// The drag and scroll callbacks are passed on to m_motion; page changes come back through the step
// callback given to it in the constructor.
void HeadPageCell::scrollViewWillBeginDragging(UIScrollView&)
{
    m_motion->willBeginDragging();
}

void HeadPageCell::scrollViewDidEndDragging_willDecelerate(UIScrollView&, bool)
{
    m_motion->didEndDragging();
}

void HeadPageCell::scrollViewDidEndDecelerating(UIScrollView&)
{
    m_motion->didEndDecelerating();
}

void HeadPageCell::scrollViewDidEndScrollingAnimation(UIScrollView&)
{
    m_motion->didEndScrollingAnimation();
}
