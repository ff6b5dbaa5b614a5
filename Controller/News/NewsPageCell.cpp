/*
 * Shows a row of pages that can be turned endlessly in both directions, using three slots side by
 * side in a scroll view. At rest the current page is in the middle slot with its neighbours around
 * it. Scroll events go to m_motion, which reports a step; the index then moves, the pages change
 * slots and the offset returns to the middle. pageCellLoadData starts all this, so the data source
 * and delegate have to be set before it, and it has to run again when the items change. With fewer
 * than two pages a single slot is filled and scrolling is off.
 */
#include "Controller/News/NewsPageCell.h"

#include "UIHelper/YellowColorPageControl.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>

namespace {

constexpr CGFloat kTitleBandHeight = 26;
constexpr CGFloat kDotRightMargin = 7;
// The promotion badge of a page the cell makes itself, at its top right.
constexpr CGFloat kBadgeRightInset = 32;
constexpr CGFloat kBadgeTop = 7;
constexpr CGSize kBadgeSize { 25, 14 };

CGFloat screenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

// Looks at direct children only and keeps their order, so the first match is the one furthest
// back. Views nested deeper are not found.
template<typename T>
std::vector<std::shared_ptr<T>> directSubviews(const UIView& view)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& subview : view.subviews()) {
        if (auto match = std::dynamic_pointer_cast<T>(subview))
            found.push_back(std::move(match));
    }
    return found;
}

} // namespace

NewsPageCell::NewsPageCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_pageScrollView(std::make_shared<UIScrollView>())
    , m_pageControl(std::make_shared<YellowColorPageControl>(CGRectMake(0, 0, 0, 7)))
    , m_pageTitle(std::make_shared<UILabel>())
    , m_motion(
          m_pageScrollView, kTurnInterval,
          [this](long step) {
              // May step outside the range for a moment: on the last of five pages, 4 + 1 gives 5,
              // which loadItemViews wraps to 0 before anything reads it.
              m_currentIndex += step;
              scrollToPageIndex(1);
          },
          [this] { return superview() && pages() > 1; })
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_pageScrollView->setPagingEnabled(true);
    m_pageScrollView->setShowsHorizontalScrollIndicator(false);
    m_pageScrollView->setShowsVerticalScrollIndicator(false);
    // UIKit ignores a tap on the status bar when several scroll views claim it, so this one steps
    // aside for the table around it.
    m_pageScrollView->setScrollsToTop(false);
    m_pageTitle->setFont(UIFont::systemFontOfSize(15));
    m_pageTitle->setTextColor(UIColor::whiteColor());
    m_pageTitle->setShadowColor(UIColor::colorWithWhite_alpha(0, 0.6));
    m_pageTitle->setShadowOffset(CGSizeMake(0, 1));
    // Added first so that the title and the dots are drawn over the pictures.
    contentView()->addSubview(m_pageScrollView);
    contentView()->addSubview(m_pageTitle);
    contentView()->addSubview(m_pageControl);
}

NewsPageCell::~NewsPageCell() = default;

void NewsPageCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGSize size = pageCellSize();
    m_pageScrollView->setFrame(CGRectMake(0, 0, size.width, size.height));
    CGRect title = m_pageTitle->frame();
    m_pageTitle->setFrame(CGRectMake(10, size.height - kTitleBandHeight, title.size.width, kTitleBandHeight));
    CGRect dots = m_pageControl->frame();
    // Centres the dots in the title band: at height 160 and dots 7 high, the top is 160 - 16.5 =
    // 143.5. Their x and width stay as pageCellLoadData set them.
    m_pageControl->setFrame(CGRectMake(dots.origin.x, size.height - (kTitleBandHeight + dots.size.height) / 2, dots.size.width, dots.size.height));
}

CGSize NewsPageCell::pageCellSize()
{
    auto listener = delegate.lock();
    // The size is optional for the delegate. Without it the cell is twice as wide as high, such as
    // 320 by 160.
    if (listener && listener->respondsToSelector("sizeForPageCell"))
        return listener->sizeForPageCell(*this);
    return CGSizeMake(screenWidth(), screenWidth() / 2);
}

long NewsPageCell::pages()
{
    auto source = dataSource.lock();
    // Without a data source the count is 1, which leads to one blank page that does not scroll.
    return source ? source->numberOfPageInScrollView(*this) : 1;
}

// Brings an index one step outside back to the other end: with five pages -1 becomes 4 and 5
// becomes 0. It is no modulo, so 7 also becomes 0. With no pages the max keeps the result at 0
// instead of -1.
long NewsPageCell::wrapped(long index)
{
    long count = pages();
    if (index < 0)
        return std::max(0L, count - 1);
    if (index >= count)
        return 0;
    return index;
}

std::string NewsPageCell::newsTitleWithIndex(long index)
{
    auto source = dataSource.lock();
    return source ? source->pageTitle_cellForItemAtIndex(*this, index) : std::string();
}

void NewsPageCell::pageCellLoadData()
{
    // Stops the timed turning first, so that no turn is due while the pages and the index are
    // being replaced.
    autoScrollStop();
    m_recycledPages.clear();
    for (auto& page : m_slotPages) {
        if (page)
            recycle(page);
    }
    // No shared pointer to the cell exists until its constructor has returned, so the delegate is
    // set here. A weak one keeps the scroll view, which the cell owns, from owning the cell in
    // turn.
    std::weak_ptr<UIScrollViewDelegate> self = std::dynamic_pointer_cast<NewsPageCell>(sharedView());
    m_pageScrollView->setDelegate(self);
    CGSize size = pageCellSize();
    m_pageScrollView->setFrame(CGRectMake(0, 0, size.width, size.height));
    m_pageScrollView->setContentSize(CGSizeMake(size.width * 3, size.height));
    // Unanimated, which also cuts short a turn under way.
    m_pageScrollView->setContentOffset_animated(CGPointZero, false);
    m_currentIndex = 0;

    long count = pages();
    m_pageControl->setNumberOfPages(count);
    m_pageControl->setCurrentPage(0);
    CGRect dots = m_pageControl->frame();
    // Five pages give 47 points, so on a screen 320 wide the dots start at 320 - 7 - 47 = 266.
    CGFloat dotsWidth = static_cast<CGFloat>(count * 10 - 3);
    m_pageControl->setFrame(CGRectMake(screenWidth() - kDotRightMargin - dotsWidth, dots.origin.y, dotsWidth, dots.size.height));
    m_pageTitle->setText(newsTitleWithIndex(0));
    setPageFrame();

    // An empty source also ends here and is still asked for item 0, as it was for the title above,
    // so it has to cope with that index.
    if (count < 2) {
        m_pageScrollView->setScrollEnabled(false);
        m_slotPages[0] = setupPageForIndex_withFrame(0, CGRectMake(0, 0, size.width, size.height));
        return;
    }
    m_pageScrollView->setScrollEnabled(true);
    autoScrollStart();
    // Moves page 0 to the middle slot, so the last page is already waiting at its left.
    scrollToPageIndex(1);
}

void NewsPageCell::setPageFrame()
{
    long count = pages();
    CGFloat width = pageCellSize().width;
    m_pageControl->setHidden(count <= 1);
    CGRect title = m_pageTitle->frame();
    // Leaves room for the dots: with five pages and a width of 320 the title is 230 wide and ends
    // at 240, before the dots at 266. A lone page has no dots, so its title keeps just 10 points
    // free at either side.
    CGFloat titleWidth = count > 1 ? width - 15 * count - 15 : width - 20;
    m_pageTitle->setFrame(CGRectMake(title.origin.x, title.origin.y, titleWidth, title.size.height));
}

void NewsPageCell::scrollToPageIndex(long slot)
{
    CGFloat width = pageCellSize().width;
    // The jump and the reshuffle below happen in one go. After a forward turn the page seen in
    // slot 2 moves to slot 1 together with the offset, so nothing appears to move.
    m_pageScrollView->setContentOffset(CGPointMake(slot * width, 0));
    loadItemViews();
    // Has to follow loadItemViews, which wraps m_currentIndex into range.
    m_pageControl->setCurrentPage(m_currentIndex);
    m_pageTitle->setText(newsTitleWithIndex(m_currentIndex));
}

void NewsPageCell::loadItemViews()
{
    m_currentIndex = wrapped(m_currentIndex);
    // With five pages, going from index 0 to 1 changes the wanted set from 4, 0, 1 to 0, 1, 2.
    // Pages 0 and 1 just change slots, and the one that showed 4 is refilled with 2.
    const long wanted[3] = { getPreviouIndex(), m_currentIndex, getNextIndex() };
    std::array<std::shared_ptr<UIView>, 3> kept;
    // A page showing an index still wanted keeps showing it, in its new slot.
    for (auto& page : m_slotPages) {
        if (!page)
            continue;
        for (int slot = 0; slot < 3; ++slot) {
            // With two pages the same index is wanted on both sides, as in 1, 0, 1. Testing for a
            // free slot lets two pages with equal tags take one side each.
            if (!kept[slot] && page->tag() == wanted[slot]) {
                // Emptying the old slot keeps the recycling step below from taking away a page
                // that stays in use.
                kept[slot] = std::exchange(page, nullptr);
                break;
            }
        }
        if (page)
            recycle(std::exchange(page, nullptr));
    }
    CGSize size = pageCellSize();
    for (int slot = 0; slot < 3; ++slot) {
        CGRect frame = CGRectMake(slot * size.width, 0, size.width, size.height);
        if (kept[slot]) {
            kept[slot]->setFrame(frame);
            m_slotPages[slot] = kept[slot];
        } else {
            m_slotPages[slot] = setupPageForIndex_withFrame(wanted[slot], frame);
        }
    }
}

void NewsPageCell::recycle(const std::shared_ptr<UIView>& page)
{
    // No item has index -1, so a page put aside cannot be mistaken for one still showing an item;
    // 0 would be a real index.
    page->setTag(-1);
    page->removeFromSuperview();
    m_recycledPages.push_back(page);
}

std::shared_ptr<UIView> NewsPageCell::dequeueRecycledPage()
{
    if (m_recycledPages.empty()) {
        auto page = std::make_shared<UIView>(m_pageScrollView->bounds());
        page->setTag(-1);
        return page;
    }
    auto page = m_recycledPages.back();
    m_recycledPages.pop_back();
    return page;
}

std::shared_ptr<UIView> NewsPageCell::setupPageForIndex_withFrame(long index, const CGRect& frame)
{
    auto page = dequeueRecycledPage();
    // A picture view marks a page that was used before and needs new content only. A bare view
    // from dequeueRecycledPage is dropped, and a page is built in its place.
    if (!directSubviews<UIImageView>(*page).empty()) {
        fillPage(*page, index);
    } else {
        page = newPage(index, frame.size);
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
        button->setBackgroundColor(UIColor::clearColor());
        button->setTag(index);
        // Reads the tag at the moment of the tap, so a reused page only needs its button retagged;
        // a captured index would still open the first item.
        button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { scrollImageClieked(sender.tag()); },
            UIControlEventTouchUpInside);
        page->addSubview(button);
    }
    page->setFrame(frame);
    // loadItemViews recognises the page by this tag at the next turn.
    page->setTag(index);
    m_pageScrollView->addSubview(page);
    return page;
}

std::shared_ptr<UIView> NewsPageCell::newPage(long index, const CGSize& size)
{
    auto source = dataSource.lock();
    auto page = source ? source->pageView_cellForItemAtIndex(*this, index) : nullptr;
    if (!page)
        page = blankPage(size);
    // A page whose picture view its owner left empty shows the item's
    // picture all the same, as a first page or one never recycled must.
    auto images = directSubviews<UIImageView>(*page);
    // A page without a direct picture view is left as the data source made it, since fillPage
    // needs one.
    if (!images.empty() && !images.front()->image())
        fillPage(*page, index);
    return page;
}

std::shared_ptr<UIView> NewsPageCell::blankPage(const CGSize& size)
{
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
    page->setBackgroundColor(UIColor::blackColor());
    auto picture = std::make_shared<UIImageView>(page->bounds());
    picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    page->addSubview(picture);
    // On a page 320 wide the badge spans 288 to 313, leaving 7 points at the right, the same as
    // above it.
    auto badge = std::make_shared<UILabel>(CGRectMake(size.width - kBadgeRightInset, kBadgeTop, kBadgeSize.width, kBadgeSize.height));
    badge->setClipsToBounds(true);
    page->addSubview(badge);
    return page;
}

void NewsPageCell::fillPage(UIView& page, long index)
{
    auto source = dataSource.lock();
    std::string address = source ? source->pageImageURL_cellForItemAtIndex(*this, index) : std::string();
    // The page must have at least one direct picture view, because front() is called unchecked;
    // both callers test for it first.
    setImageWithURL_placeholderImage(*directSubviews<UIImageView>(page).front(), address, UIImage::imageNamed(kPlaceholderName));
    for (const auto& button : directSubviews<UIButton>(page))
        button->setTag(index);
    auto badge = source ? source->pageSmallImageURL_cellForItemAtIndex(*this, index) : std::nullopt;
    auto picture = badge && !badge->empty() ? UIImage::imageNamed(*badge) : nullptr;
    // No badge, an empty name and a name without an image all end in a clear background, which
    // also wipes the badge a reused page had before.
    for (const auto& label : directSubviews<UILabel>(page))
        label->setBackgroundColor(picture ? UIColor::colorWithPatternImage(picture) : UIColor::clearColor());
}

void NewsPageCell::scrollImageClieked(long index)
{
    // A touch that stopped the moving row only stops it.
    if (m_pageScrollView->touchStoppedScrolling())
        return;
    if (auto listener = delegate.lock())
        listener->pageCell_didSelectAtIndex(*this, index);
}

void NewsPageCell::autoScrollStart()
{
    m_motion.scheduleTurn();
}

void NewsPageCell::autoScrollStop()
{
    m_motion.cancelTurn();
}

void NewsPageCell::autoScroll()
{
    m_motion.turn();
}

// UIKit sends this after an animated scroll started by code, while a drag with momentum ends in
// scrollViewDidEndDecelerating. Both are forwarded so that m_motion learns of either ending.
void NewsPageCell::scrollViewDidEndScrollingAnimation(UIScrollView&)
{
    m_motion.didEndScrollingAnimation();
}

void NewsPageCell::scrollViewWillBeginDragging(UIScrollView&)
{
    m_motion.willBeginDragging();
}

// The deceleration flag is not passed on, so m_motion cannot tell from this call whether the row
// is still gliding.
void NewsPageCell::scrollViewDidEndDragging_willDecelerate(UIScrollView&, bool)
{
    m_motion.didEndDragging();
}

void NewsPageCell::scrollViewDidEndDecelerating(UIScrollView&)
{
    m_motion.didEndDecelerating();
}
