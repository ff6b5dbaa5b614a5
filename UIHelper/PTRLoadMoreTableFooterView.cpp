/*
 * Turns the list's drag callbacks into a pull state and, on release, into a load.
 * ptrRefreshScrollViewDidScroll moves m_state between Normal and PullingPastThreshold, while
 * letting go past the threshold runs startAnimatingWithScrollView and then the delegate. That sets
 * m_isLoading, which makes the drag callbacks return early until
 * ptrRefreshScrollViewDataSourceDidFinishedLoading clears it, so each load has to be ended by that
 * call.
 */
#include "UIHelper/PTRLoadMoreTableFooterView.h"

#include "UIHelper/PullTableView.h"
#include "foundation/NSLocalizedString.h"

#include <algorithm>
#include <cmath>

PTRLoadMoreTableFooterView::PTRLoadMoreTableFooterView(const CGRect& frame)
    : UIView(frame)
    , m_statusLabel(std::make_shared<UILabel>(CGRectMake(0, 20, frame.size.width, 20)))
    , m_indicatorView(std::make_shared<RefreshIndicatorView>(CGRectMake(80, 15, 30, 30)))
{
    m_statusLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_statusLabel->setFont(UIFont::boldSystemFontOfSize(13));
    m_statusLabel->setShadowOffset(CGSizeMake(0, 1));
    m_statusLabel->setBackgroundColor(UIColor::clearColor());
    m_statusLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(m_statusLabel);
    addSubview(m_indicatorView);
    // m_state is Normal already, but only setState writes the label's first text.
    setState(Normal);
    setBackgroundColor_textColor_arrowImage(std::nullopt, std::nullopt, nullptr);
}

void PTRLoadMoreTableFooterView::setBackgroundColor_textColor_arrowImage(const std::optional<UIColor>& background,
    const std::optional<UIColor>& textColor, const std::shared_ptr<UIImage>&)
{
    setBackgroundColor(background.value_or(UIColor(226 / 255.0, 231 / 255.0, 237 / 255.0, 1)));
    m_statusLabel->setTextColor(textColor.value_or(UIColor(87 / 255.0, 108 / 255.0, 137 / 255.0, 1)));
}

void PTRLoadMoreTableFooterView::setState(int32_t state)
{
    switch (state) {
    case PullingPastThreshold:
        m_statusLabel->setText(NSLocalizedString("Release to load more..."));
        break;
    case Normal:
        m_statusLabel->setText(NSLocalizedString("Pull up to load more..."));
        break;
    case Loading:
        m_statusLabel->setText(NSLocalizedString("Loading..."));
        break;
    default:
        break;
    }
    m_state = state;
}

CGFloat PTRLoadMoreTableFooterView::scrollViewDragOffsetFromBottom(const UIScrollView& scrollView)
{
    CGFloat viewHeight = scrollView.bounds().size.height;
    // Rows of 1000 in a view of 500 at offset 560 give 1000 - 560 - 500 = -60. The max keeps a
    // short list from counting as pulled at rest: 300 of rows would otherwise give -200 at offset
    // 0.
    CGFloat distance = std::max(scrollView.contentSize().height, viewHeight) - scrollView.contentOffset().y - viewHeight;
    return distance < 0 ? distance : 0;
}

void PTRLoadMoreTableFooterView::ptrRefreshScrollViewWillBeginDragging(UIScrollView&)
{
    if (m_isLoading)
        return;
    m_indicatorView->stopRefreshAnimation();
    // The last pull may have left the ring partly filled, since scrolling back inside the list
    // does not empty it.
    m_indicatorView->setPercent(0);
}

void PTRLoadMoreTableFooterView::ptrRefreshScrollViewDidScroll(UIScrollView& scrollView)
{
    CGFloat distance = scrollViewDragOffsetFromBottom(scrollView);
    if (distance >= 0 || m_isLoading)
        return;
    // The ring follows the pull only up to the threshold.
    if (m_state == Normal)
        m_indicatorView->setPercent(std::min(std::abs(distance) / kFullPull, kMaximumFill));
    // Exactly -60 counts as past the threshold, as it does on release; -59 goes back to Normal.
    if (m_state == PullingPastThreshold && distance > -kThreshold)
        setState(Normal);
    else if (m_state == Normal && distance <= -kThreshold)
        setState(PullingPastThreshold);
}

void PTRLoadMoreTableFooterView::ptrRefreshScrollViewDidEndDragging(UIScrollView& scrollView)
{
    if (scrollViewDragOffsetFromBottom(scrollView) > -kThreshold || m_isLoading)
        return;
    // The cast gives null under another kind of superview, and the footer then loads without this
    // check.
    if (auto* table = dynamic_cast<PullTableView*>(superview()); table && table->isRefreshing())
        return;
    // Loading is set before the delegate hears of it, so a delegate that finishes at once clears a
    // flag that is already up.
    startAnimatingWithScrollView(scrollView);
    if (m_delegate)
        m_delegate->loadMoreTableFooterDidTriggerLoadMore(*this);
}

void PTRLoadMoreTableFooterView::startAnimatingWithScrollView(UIScrollView& scrollView)
{
    m_indicatorView->setPercent(kMaximumFill);
    m_isLoading = true;
    setState(Loading);
    m_indicatorView->startRefreshAnimation();
    // Only the bottom is replaced, so a top inset held by a refresh header stays.
    UIEdgeInsets insets = scrollView.contentInset();
    insets.bottom = kThreshold;
    UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, UIViewAnimationOptionBeginFromCurrentState,
        [&scrollView, insets] { scrollView.setContentInset(insets); }, {});
}

void PTRLoadMoreTableFooterView::ptrRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView& scrollView)
{
    // The state stays Loading until the slide back ends, so scroll callbacks meanwhile change
    // neither text nor ring.
    m_isLoading = false;
    UIEdgeInsets insets = scrollView.contentInset();
    insets.bottom = 0;
    // Held weakly, so that the animation does not keep the footer alive; the completion does
    // nothing once it is gone.
    std::weak_ptr<UIView> weakSelf = sharedView();
    UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, UIViewAnimationOptionBeginFromCurrentState,
        [&scrollView, insets] { scrollView.setContentInset(insets); },
        [weakSelf](bool) {
            auto self = std::static_pointer_cast<PTRLoadMoreTableFooterView>(weakSelf.lock());
            if (!self)
                return;
            self->setState(Normal);
            self->m_indicatorView->stopRefreshAnimation();
        });
}
