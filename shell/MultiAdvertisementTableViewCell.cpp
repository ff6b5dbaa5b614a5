/*
 * Shows a list of promotion items as side-by-side pages that advance by themselves.
 * updateAdvertisementArray rebuilds the cards and resets the strip, and the page control's current
 * page is the shared position that scrolling, button taps and the timer work from. Control taps,
 * finished swipes and timer ticks all end in pageControlValueChanged, which moves the strip and
 * arms the next one-shot timer. The cell must be owned by a shared_ptr before it is given items,
 * as callbacks and timer hold weak references to it.
 */
#include "shell/MultiAdvertisementTableViewCell.h"

#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewAnimator.h"
#include "shell/Config.h"
#include "shell/VideoCommentADInfoView.h"

#include <cmath>
#include <cstdio>

namespace {

// One list for all cells. Being local to the function, it is built on first use, so a filler may
// be registered even during static initialization.
std::vector<MultiAdvertisementTableViewCell::CardFiller>& cardFillers()
{
    static std::vector<MultiAdvertisementTableViewCell::CardFiller> fillers;
    return fillers;
}

// Answers only for strategy zones; another kind of item, or a null one, fails the cast and gives
// nothing.
std::optional<AdCardContent> strategyCard(const MultiAdvertisementTableViewCell::Item& item)
{
    auto zone = std::dynamic_pointer_cast<StrategyBasicInfo>(item);
    if (!zone)
        return std::nullopt;
    return AdCardContent { zone->name, zone->introduce, zone->iconUrl, "进入攻略", "ffb108", zone->isHasGift, zone->isHasLive };
}

} // namespace

MultiAdvertisementTableViewCell::MultiAdvertisementTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "MultiAdvertisementTableViewCell")
    , m_pageControl(std::make_shared<UIPageControl>())
    , m_scrollView(std::make_shared<UIScrollView>())
{
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(m_scrollView);
    contentView()->addSubview(m_pageControl);
}

// The action needs a weak reference to the cell, which doesn't exist until make_shared has
// returned, so it is attached here and not in the constructor. A strong capture would form a
// cycle: the cell owns the page control, which would own the cell.
std::shared_ptr<MultiAdvertisementTableViewCell> MultiAdvertisementTableViewCell::loadFromXib()
{
    auto cell = std::make_shared<MultiAdvertisementTableViewCell>();
    std::weak_ptr<MultiAdvertisementTableViewCell> weakCell = cell;
    cell->m_pageControl->addTarget_action_forControlEvents(cell.get(), [weakCell](UIControl&) {
        if (auto self = weakCell.lock())
            self->pageControlValueChanged();
    }, UIControlEventValueChanged);
    return cell;
}

MultiAdvertisementTableViewCell::~MultiAdvertisementTableViewCell()
{
    // Invalidates a pending timer, so none outlives the cell.
    stopAutoScroll();
}

// Fillers are asked in the order they were registered, so an earlier one wins when two answer for
// the same item.
void MultiAdvertisementTableViewCell::registerCardFiller(CardFiller filler)
{
    cardFillers().push_back(std::move(filler));
}

void MultiAdvertisementTableViewCell::removeAllCardFillers()
{
    cardFillers().clear();
}

// 99 gives "99 B", 100 gives "0.10 KB" and 1572864 gives "1.50 M". In the last case the integer
// division by 1024 drops any part of a kilobyte before the second division.
std::string MultiAdvertisementTableViewCell::sizeText(int64_t bytes)
{
    char text[64];
    if (bytes < 100)
        std::snprintf(text, sizeof text, "%.0f B", static_cast<double>(bytes));
    else if (bytes < 1048576)
        std::snprintf(text, sizeof text, "%.2f KB", static_cast<double>(bytes) / 1024);
    else
        std::snprintf(text, sizeof text, "%.2f M", static_cast<double>(bytes / 1024) / 1024);
    return text;
}

void MultiAdvertisementTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect area = contentView()->bounds();
    m_scrollView->setFrame(area);
    // A strip 10 high that ends 2 above the bottom edge.
    m_pageControl->setFrame(CGRectMake(0, area.size.height - 12, area.size.width, 10));
}

// Replaces the whole content. Old cards leave the view tree before they are forgotten, because the
// scroll view holds them too.
void MultiAdvertisementTableViewCell::updateAdvertisementArray(const std::vector<Item>& items)
{
    for (const auto& card : m_cards)
        card->removeFromSuperview();
    m_cards.clear();
    m_advertisementArray = items;
    // Settles the layout before the sizes below are read.
    layoutIfNeeded();
    CGRect cellFrame = frame();
    CGFloat width = cellFrame.size.width;
    m_scrollView->setFrame(contentView()->bounds());
    // One cell width per item, so three items at width 320 give 960. The zero height leaves
    // nothing to scroll vertically.
    m_scrollView->setContentSize(CGSizeMake(width * static_cast<CGFloat>(items.size()), 0));
    // The offset and the current page are reset together, so strip and control agree on page 0.
    m_scrollView->setContentOffset(CGPointZero);
    m_scrollView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(sharedView()));
    m_pageControl->setNumberOfPages(static_cast<long>(items.size()));
    m_pageControl->setCurrentPage(0);
    std::weak_ptr<MultiAdvertisementTableViewCell> weakSelf = std::static_pointer_cast<MultiAdvertisementTableViewCell>(sharedView());
    for (size_t index = 0; index < items.size(); ++index) {
        auto card = VideoCommentADInfoView::loadFromXib();
        // Held weakly for the same reason as in loadFromXib: the cell owns the cards and their
        // buttons.
        card->leftButton()->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
            if (auto self = weakSelf.lock())
                self->cellLeftButtonPressed();
        }, UIControlEventTouchUpInside);
        card->rightButton()->addTarget_action_forControlEvents(this, [weakSelf](UIControl&) {
            if (auto self = weakSelf.lock())
                self->cellRightButtonPressed();
        }, UIControlEventTouchUpInside);
        // The tag ties a card to its page: currentCard looks for 100 plus the current page.
        card->setTag(kCardTagBase + static_cast<long>(index));
        m_scrollView->addSubview(card);
        m_cards.push_back(card);
        setAdvertisementData_toView(items[index], card);
        card->setFrame(CGRectMake(static_cast<CGFloat>(index) * width, cellFrame.origin.y, width, cellFrame.size.height));
        card->layoutIfNeeded();
    }
    // With one item or none there is nothing to page. The explicit stop matters when a longer list
    // was shown before and its timer is still pending.
    bool paged = items.size() >= 2;
    m_pageControl->setHidden(!paged);
    if (paged)
        startAutoScroll();
    else
        stopAutoScroll();
}

// Strategy zones are tried first, so a registered filler can't override them.
std::optional<AdCardContent> MultiAdvertisementTableViewCell::cardContentOf(const Item& item)
{
    if (auto content = strategyCard(item))
        return content;
    for (const auto& filler : cardFillers()) {
        if (auto content = filler(item))
            return content;
    }
    return std::nullopt;
}

// A null item or a view of another class changes nothing, not even the title kept in Config.
void MultiAdvertisementTableViewCell::setAdvertisementData_toView(const Item& item, const std::shared_ptr<UIView>& view)
{
    auto card = std::dynamic_pointer_cast<VideoCommentADInfoView>(view);
    if (!item || !card)
        return;
    AdCardContent content = cardContentOf(item).value_or(AdCardContent {});
    card->showContent(content);
    Config::setVideoRelatedMoreSearchTitle(content.title);
}

// Gives null when the page lies outside the array, as with an empty list, so the tap handlers must
// accept a null item.
MultiAdvertisementTableViewCell::Item MultiAdvertisementTableViewCell::currentItem() const
{
    long page = m_pageControl->currentPage();
    if (page < 0 || static_cast<size_t>(page) >= m_advertisementArray.size())
        return nullptr;
    return m_advertisementArray[static_cast<size_t>(page)];
}

std::shared_ptr<UIView> MultiAdvertisementTableViewCell::currentCard() const
{
    long tag = kCardTagBase + m_pageControl->currentPage();
    for (const auto& card : m_cards) {
        if (card->tag() == tag)
            return card;
    }
    return nullptr;
}

void MultiAdvertisementTableViewCell::cellLeftButtonPressed()
{
    if (m_didTapLeftButton)
        m_didTapLeftButton(currentItem());
}

// Also passes the card itself, which may be null just like the item.
void MultiAdvertisementTableViewCell::cellRightButtonPressed()
{
    if (m_didTapRightButton)
        m_didTapRightButton(currentItem(), currentCard());
}

void MultiAdvertisementTableViewCell::pageControlValueChanged()
{
    if (m_advertisementArray.empty())
        return;
    // The animation block takes its own reference to the scroll view and doesn't capture the cell.
    auto scroll = m_scrollView;
    CGPoint offset = CGPointMake(static_cast<CGFloat>(m_pageControl->currentPage()) * frame().size.width, 0);
    // User interaction stays allowed, so the strip takes touches during the 0.3 second move. Page
    // 2 at width 320 moves to offset 640.
    UIView::animateWithDuration_delay_options_animations_completion(kPageDuration, 0, UIViewAnimationOptionAllowUserInteraction,
        [scroll, offset] { scroll->setContentOffset(offset); }, nullptr);
    // Starts a full interval again, so a page picked by hand stays as long as any other.
    startAutoScroll();
}

void MultiAdvertisementTableViewCell::startAutoScroll()
{
    if (m_pageControl->numberOfPages() <= 1)
        return;
    // Drops a pending timer first, so at most one runs however often this is called.
    stopAutoScroll();
    std::weak_ptr<MultiAdvertisementTableViewCell> weakSelf = std::static_pointer_cast<MultiAdvertisementTableViewCell>(sharedView());
    // The timer fires once. It is cleared before autoScroll runs, and the next one is armed
    // through pageControlValueChanged.
    m_autoScrollTimer = Timer::scheduledTimer(kAutoScrollInterval, false, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock()) {
            self->m_autoScrollTimer = nullptr;
            self->autoScroll();
        }
    });
}

// May be called with no timer running.
void MultiAdvertisementTableViewCell::stopAutoScroll()
{
    if (m_autoScrollTimer)
        m_autoScrollTimer->invalidate();
    m_autoScrollTimer = nullptr;
}

void MultiAdvertisementTableViewCell::autoScroll()
{
    long pages = m_pageControl->numberOfPages();
    // Guards the remainder below against division by zero.
    if (pages <= 0)
        return;
    // Wraps around: with three pages, page 2 is followed by (2 + 1) % 3 = 0.
    m_pageControl->setCurrentPage((m_pageControl->currentPage() + 1) % pages);
    pageControlValueChanged();
}

void MultiAdvertisementTableViewCell::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    CGFloat width = scrollView.frame().size.width;
    if (width <= 0)
        return;
    // Rounds to the nearest page. At width 320 an offset of 500 gives floor(340 / 320) + 1 = 2,
    // and 470 gives floor(310 / 320) + 1 = 1.
    long page = static_cast<long>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
    m_pageControl->setCurrentPage(page);
    pageControlValueChanged();
}

void MultiAdvertisementTableViewCell::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    // Paging pauses while a finger is down; the ended and cancelled handlers both resume it.
    stopAutoScroll();
    UITableViewCell::touchesBegan_withEvent(touches, event);
}

void MultiAdvertisementTableViewCell::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    UITableViewCell::touchesEnded_withEvent(touches, event);
    startAutoScroll();
}

// A cancelled touch gets no touchesEnded, so without this restart the strip would stay still.
void MultiAdvertisementTableViewCell::touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    UITableViewCell::touchesCancelled_withEvent(touches, event);
    startAutoScroll();
}
