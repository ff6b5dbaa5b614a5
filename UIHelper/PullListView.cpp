/*
 * Runs pull-to-refresh, load-more, the state page and the index strip for a list. Scroll events
 * arrive through the interceptor installed in config; the handlers feed the header and footer,
 * pass the event on to the owner's delegate and apply the release rule. When the header or footer
 * triggers, the mark is set and a subclass hook tells the pull delegate; the mark stays until a
 * stop method or setter clears it. After new data, loadSectionIndexView and refreshTable bring the
 * strip and the page in line.
 */
#include "UIHelper/PullListView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <limits>

template<typename List>
void PullListView<List>::config()
{
    this->setShowsVerticalScrollIndicator(false);

    m_delegateInterceptor = std::make_shared<MessageInterceptor>();
    m_delegateInterceptor->setMiddleMan(static_cast<UIScrollViewDelegate*>(this));
    // A delegate already set by the list's own initialiser is kept as the receiver, since the next
    // line puts the interceptor in its place.
    m_delegateInterceptor->setReceiver(List::delegate());
    UIScrollView::setDelegate(MessageInterceptor::asScrollViewDelegate(m_delegateInterceptor));

    CGSize size = this->bounds().size;
    // At y -60 and 60 high, the header ends where the content starts and is fully uncovered at a
    // content offset of -60.
    m_refreshView = std::make_shared<PTRRefreshTableHeaderView>(CGRectMake(0, -kPullDistance, size.width, kPullDistance));
    m_refreshView->setBackgroundColor(UIColor::clearColor());
    m_refreshView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
    m_refreshView->setDelegate(this);
    if (!m_refreshViewHidden)
        this->addSubview(m_refreshView);

    m_loadMoreView = std::make_shared<PTRLoadMoreTableFooterView>(CGRectMake(0, size.height + kPullDistance, size.width, kPullDistance));
    m_loadMoreView->setBackgroundColor(UIColor::clearColor());
    m_loadMoreView->setBackgroundColor_textColor_arrowImage(UIColor::clearColor(), colorWithHexString("#d0d0d0"), nullptr);
    m_loadMoreView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_loadMoreView->setDelegate(this);
    if (!m_loadMoreViewHidden)
        this->addSubview(m_loadMoreView);
}

template<typename List>
PullListView<List>::~PullListView()
{
    // These three objects are shared and were given the list as a plain pointer, so one that
    // outlives the list must lose that pointer here.
    m_refreshView->setDelegate(nullptr);
    m_loadMoreView->setDelegate(nullptr);
    m_delegateInterceptor->setMiddleMan(nullptr);
}

template<typename List>
void PullListView<List>::delegateDidChange()
{
    auto current = UIScrollView::delegate();
    auto interceptor = m_delegateInterceptor ? MessageInterceptor::asScrollViewDelegate(m_delegateInterceptor) : nullptr;
    // The two setDelegate calls below can bring control back here, once with no delegate and once
    // with the interceptor; both end in this branch, which stops the recursion.
    if (!current || !interceptor || current == interceptor) {
        List::delegateDidChange();
        return;
    }
    // Clearing first makes the list look again at what its delegate answers.
    UIScrollView::setDelegate({});
    // The receiver changes while no delegate is installed, so the list finds the new one behind
    // the interceptor when it asks again.
    m_delegateInterceptor->setReceiver(current);
    UIScrollView::setDelegate(interceptor);
}

// Refresh and load-more ---------------------------------------------------

template<typename List>
void PullListView<List>::setPullTableIsRefreshing(bool refreshing)
{
    if (refreshing == m_pullTableIsRefreshing)
        return;
    // The mark changes first: the header's inset may move the list at once,
    // and that scroll must see the refresh over.
    m_pullTableIsRefreshing = refreshing;
    if (refreshing)
        m_refreshView->startAnimatingWithScrollView(*this);
    else
        m_refreshView->ptrRefreshScrollViewDataSourceDidFinishedLoading(*this);
}

template<typename List>
void PullListView<List>::setPullTableIsLoadingMore(bool loadingMore)
{
    if (loadingMore == m_pullTableIsLoadingMore)
        return;
    if (loadingMore)
        m_loadMoreView->startAnimatingWithScrollView(*this);
    else
        m_loadMoreView->ptrRefreshScrollViewDataSourceDidFinishedLoading(*this);
    // The mark can change last here, because none of the list's own scroll handlers reads it.
    m_pullTableIsLoadingMore = loadingMore;
}

// From the top, an animated scroll to the pull distance: the release rule
// starts the refresh when it gets there.
template<typename List>
void PullListView<List>::scrollToPullDistance()
{
    // A list scrolled down to 500 jumps to 0 first, so that just the 60 points of the pull are
    // animated.
    if (this->contentOffset().y != 0)
        this->setContentOffset(CGPointMake(0, 0));
    this->setContentOffset_animated(CGPointMake(this->contentOffset().x, -kPullDistance), true);
}

template<typename List>
void PullListView<List>::startRefreshing()
{
    // On this path the delegate is not told yet: scrollViewDidScroll does that through the header
    // once the animation reaches -60. A hidden header or an empty list takes the direct path
    // below, which does not set the refreshing mark itself.
    if (!m_refreshViewHidden && !isTableEmpty()) {
        scrollToPullDistance();
        return;
    }
    showLoading();
    if (answersRefresh())
        tellRefresh();
}

template<typename List>
void PullListView<List>::startRefreshingWithInterval(double interval)
{
    // With an interval of 300, a refresh 120 seconds old still leads to the delegate being asked,
    // by the direct path. Without a stored date the age is infinite, so the scroll is taken.
    if (!m_refreshViewHidden && !isTableEmpty() && intervalFromlastRefreshDateToNow() >= interval) {
        scrollToPullDistance();
        return;
    }
    showLoading();
    if (answersRefresh())
        tellRefresh();
}

template<typename List>
void PullListView<List>::stopRefreshing()
{
    setPullTableIsRefreshing(false);
    if (m_tableRefreshID.empty())
        return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDouble_forKey(Date::now().timeIntervalSince1970(), m_tableRefreshID);
}

template<typename List>
void PullListView<List>::stopRefreshingUnRefreshDate()
{
    // The stored date stays as it was, so startRefreshingWithInterval goes on measuring from the
    // earlier refresh.
    setPullTableIsRefreshing(false);
}

template<typename List>
void PullListView<List>::stopLoadingMore()
{
    setPullTableIsLoadingMore(false);
}

template<typename List>
void PullListView<List>::setRefreshViewHidden(bool hidden)
{
    // The flag also keeps scroll events from the header and sends both start methods down their
    // direct path. The view itself is kept, ready to be added again.
    m_refreshViewHidden = hidden;
    if (hidden)
        m_refreshView->removeFromSuperview();
    else
        this->addSubview(m_refreshView);
}

template<typename List>
void PullListView<List>::setLoadMoreViewHidden(bool hidden)
{
    m_loadMoreViewHidden = hidden;
    if (hidden)
        m_loadMoreView->removeFromSuperview();
    else
        this->addSubview(m_loadMoreView);
}

template<typename List>
std::optional<Date> PullListView<List>::lastRefreshDate() const
{
    if (m_tableRefreshID.empty())
        return std::nullopt;
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(m_tableRefreshID);
    // A key with no number stored under it counts as never refreshed.
    if (!stored.isNumber())
        return std::nullopt;
    return Date(stored.doubleValue());
}

// A list never refreshed counts as refreshed long ago.
template<typename List>
double PullListView<List>::intervalFromlastRefreshDateToNow() const
{
    auto last = lastRefreshDate();
    return last ? Date::now().timeIntervalSinceDate(*last) : std::numeric_limits<double>::infinity();
}

// State page --------------------------------------------------------------

template<typename List>
bool PullListView<List>::isEmptyForContentHeight(CGFloat height) const
{
    UIView* container = this->superview();
    auto columnHeight = static_cast<CGFloat>(m_columnHeight);
    // The match is exact: with columnHeight 120, content heights 120 and 0 are empty, while 60 and
    // 121 are not.
    if (container && container->tag() == kPageBelowColumnsTag && height == columnHeight)
        return true;
    if ((this->tag() == kListTagA || this->tag() == kListTagB) && height == columnHeight)
        return true;
    return height <= 0;
}

template<typename List>
std::vector<std::shared_ptr<UIImage>> PullListView<List>::defaultTipIcons()
{
    // The same picture serves the empty and the failed page; only the default text tells them
    // apart.
    return StatusView::imagesNamed({ StatusView::kFailedImageName });
}

template<typename List>
std::string PullListView<List>::defaultTipMessage() const
{
    return m_requestFailed ? StatusView::kFailedText : kEmptyText;
}

template<typename List>
void PullListView<List>::refreshTable()
{
    removeAllTipView();
    bool tappable = m_requestFailed;
    // The delegate's answer wins both ways: false makes even a failed page deaf to taps, true
    // makes a merely empty one tappable.
    if (auto answer = tapPageToRefreshAnswer())
        tappable = *answer;
    if (isTableEmpty()) {
        auto images = getTipIcons();
        std::string message = getTipMessage();
        if (tappable)
            showLoadFailWithImages_message(images, message);
        else
            showNoDataWithWithImages_message(images, message);
    }
    // Cleared last, because defaultTipMessage reads it while the page is built. A failure thus
    // counts for one call, and the next one needs setRequestFailed again.
    m_requestFailed = false;
}

template<typename List>
void PullListView<List>::showLoading()
{
    if (isTableEmpty())
        showLoadingView();
}

template<typename List>
void PullListView<List>::showLoadingView()
{
    setTapEventEnable(false);
    // This call also makes the page, which the next lines use unchecked; an override of
    // setStateViewHidden has to keep that up.
    setStateViewHidden(false);
    m_stateView->setTipImages_withTipMessage(StatusView::loadingImages(), StatusView::kLoadingText);
    m_stateView->startLoading();
}

template<typename List>
void PullListView<List>::showNoDataWithWithImages_message(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message)
{
    setTapEventEnable(false);
    setStateViewHidden(false);
    m_stateView->setTipImages_withTipMessage(images, message);
    m_stateView->startLoading();
}

template<typename List>
void PullListView<List>::showLoadFailWithImages_message(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message)
{
    setTapEventEnable(true);
    setStateViewHidden(false);
    m_stateView->setTipImages_withTipMessage(images, message);
    m_stateView->startLoading();
}

template<typename List>
void PullListView<List>::removeAllTipView()
{
    setTapEventEnable(false);
    setStateViewHidden(true);
}

template<typename List>
void PullListView<List>::makeStateView()
{
    // Made on demand rather than in the constructor, where the virtual newStateView could not
    // reach a subclass's version.
    if (!m_stateView)
        m_stateView = newStateView();
}

template<typename List>
std::shared_ptr<StatusView> PullListView<List>::newStateView()
{
    // placeStateView replaces this frame, except under a superview tagged 66666 or when there is
    // no superview and no list tag.
    auto page = std::make_shared<StatusView>(this->frame());
    page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return page;
}

template<typename List>
StatusView& PullListView<List>::ensureStateView()
{
    makeStateView();
    return *m_stateView;
}

template<typename List>
void PullListView<List>::setTapEventEnable(bool enabled)
{
    if (!enabled) {
        if (m_tapToRefreshBtn)
            m_tapToRefreshBtn->removeFromSuperview();
        return;
    }
    if (!m_tapToRefreshBtn) {
        // The action is added once, together with the button, so enabling taps again does not add
        // another.
        m_tapToRefreshBtn = UIButton::buttonWithType(UIButtonType::Custom);
        m_tapToRefreshBtn->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_tapToRefreshBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { tapTriggerTableViewRefresh(); },
            UIControlEventTouchUpInside);
    }
    makeStateView();
    // placeStateView may still resize the page after this; the button's flexible width and height
    // make it follow.
    m_tapToRefreshBtn->setFrame(m_stateView->bounds());
    m_stateView->addSubview(m_tapToRefreshBtn);
}

template<typename List>
void PullListView<List>::setStateViewHidden(bool hidden)
{
    if (hidden) {
        if (m_stateView) {
            m_stateView->stopLoading();
            m_stateView->removeFromSuperview();
        }
        return;
    }
    makeStateView();
    // A page already in place is not moved, so a changed tag or columnHeight takes effect only
    // after the page has been removed and shown again.
    if (m_stateView->superview())
        return;
    placeStateView();
}

template<typename List>
CGRect PullListView<List>::belowColumnsFrame() const
{
    CGRect frame = this->frame();
    auto columnHeight = static_cast<CGFloat>(m_columnHeight);
    // A list at y 0, 600 high, with columnHeight 120 gives a page at y 120, 480 high.
    return CGRectMake(frame.origin.x, columnHeight, frame.size.width, frame.size.height - columnHeight);
}

template<typename List>
void PullListView<List>::placeStateView()
{
    UIView* container = this->superview();
    long containerTag = container ? container->tag() : 0;
    if (containerTag == kPageInListTag) {
        this->addSubview(m_stateView);
        return;
    }
    if (containerTag == kPageBelowColumnsTag) {
        m_stateView->setFrame(belowColumnsFrame());
        container->insertSubview_aboveSubview(m_stateView, this);
        return;
    }
    if (this->tag() == kListTagA || this->tag() == kListTagB) {
        m_stateView->setFrame(belowColumnsFrame());
        this->addSubview(m_stateView);
        return;
    }
    // The page stays without a superview, so the next call to show it tries to place it again.
    if (!container)
        return;
    m_stateView->setFrame(this->frame());
    container->insertSubview_aboveSubview(m_stateView, this);
}

template<typename List>
void PullListView<List>::tapTriggerTableViewRefresh()
{
    if (!answersRefresh())
        return;
    showLoadingView();
    // Set directly, not through the setter, so the header does not start animating behind the
    // page. It comes before tellRefresh, so a delegate that stops the refresh at once still has
    // the last word.
    if (tapSetsRefreshingMark())
        m_pullTableIsRefreshing = true;
    tellRefresh();
}

// Section index -----------------------------------------------------------

template<typename List>
void PullListView<List>::loadSectionIndexView()
{
    auto titles = sectionIndexTitles();
    if (!titles || titles->empty()) {
        setIndexViewHidden(true);
        return;
    }
    // This makes the strip when there is none, so it has to come before the titles are set.
    setIndexViewHidden(false);
    m_sectionIndexView->setIndexWithArray(*titles);
}

template<typename List>
void PullListView<List>::setIndexViewHidden(bool hidden)
{
    CGRect frame = this->frame();
    UIView* container = this->superview();
    if (hidden) {
        if (!m_sectionIndexView || !m_sectionIndexView->superview())
            return;
        // Gives back the width taken when the strip was added: 300 becomes 320 again.
        frame.size.width += m_sectionIndexView->frame().size.width;
        this->setFrame(frame);
        m_sectionIndexView->removeFromSuperview();
        m_sectionIndexView = nullptr;
        return;
    }
    if (!m_sectionIndexView) {
        m_sectionIndexView = std::make_shared<IndexView>(CGRectMake(CGRectGetMaxX(frame) - kIndexWidth, 0, kIndexWidth, frame.size.height));
        m_sectionIndexView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
        std::weak_ptr<UIView> weakSelf = this->sharedView();
        m_sectionIndexView->setSelectSectionAtIndex([this, weakSelf](long section) {
            // The strip is shared and may outlive the list; the weak pointer is checked before the
            // plain one is used.
            if (weakSelf.lock())
                scrollToSectionTop(section);
        });
    }
    // The width is taken only when the strip is added, so repeated calls do not narrow the list
    // further. Without a superview, placeSectionIndexView does this at a later layout.
    if (container && !m_sectionIndexView->superview()) {
        frame.size.width -= m_sectionIndexView->frame().size.width;
        this->setFrame(frame);
        container->addSubview(m_sectionIndexView);
    }
    if (container)
        container->bringSubviewToFront(m_sectionIndexView.get());
}

// Layout ------------------------------------------------------------------

template<typename List>
void PullListView<List>::layoutSubviews()
{
    // The strip takes its width from the list's before the rows are laid
    // out at the list's width.
    placeSectionIndexView();
    List::layoutSubviews();
    CGSize size = this->bounds().size;
    // Needs the content size from the layout just done. Content 200 high in a list of 600 puts the
    // footer at 600, content of 1500 at 1500.
    m_loadMoreView->setFrame(CGRectMake(0, std::max(this->contentSize().height, size.height), size.width, kPullDistance));
}

template<typename List>
void PullListView<List>::placeSectionIndexView()
{
    UIView* container = this->superview();
    if (m_sectionIndexView && container) {
        CGRect frame = this->frame();
        CGRect strip = m_sectionIndexView->frame();
        if (m_sectionIndexView->superview()) {
            // The width is worked out from the strip's position, not reduced by 20, so each
            // further layout gives the same result: strip at 300, list at 0, width 300.
            frame.size.width = strip.origin.x - frame.origin.x;
        } else {
            frame.size.width -= strip.size.width;
            strip.origin.x = frame.origin.x + frame.size.width;
            container->addSubview(m_sectionIndexView);
        }
        this->setFrame(frame);
        strip.size.height = frame.size.height;
        m_sectionIndexView->setFrame(strip);
        container->bringSubviewToFront(m_sectionIndexView.get());
    }
}

// Scroll events -----------------------------------------------------------

template<typename List>
bool PullListView<List>::respondsToSelector(std::string_view selector) const
{
    // Claims the three events handled below; each handler passes its event on to the owner's
    // delegate itself.
    return selector == "scrollViewWillBeginDragging" || selector == "scrollViewDidScroll" || selector == "scrollViewDidEndDragging_willDecelerate";
}

template<typename List>
void PullListView<List>::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // A new pull may ask again, wherever the list was left.
    if (!m_pullTableIsRefreshing)
        m_pulledPastAsked = false;
    if (!m_refreshViewHidden)
        m_refreshView->ptrRefreshScrollViewWillBeginDragging(scrollView);
    if (!m_loadMoreViewHidden)
        m_loadMoreView->ptrRefreshScrollViewWillBeginDragging(scrollView);
    if (auto receiver = m_delegateInterceptor->receiver())
        receiver->scrollViewWillBeginDragging(scrollView);
}

// A pull-down refresh starts on the first scroll event after the finger
// lifts while the list is still pulled down far enough, or when a scroll
// from code gets there: once until the list comes back above the pull
// distance. A quick answer ends the refresh while the list still springs
// back through that distance, and those scroll events must not ask again.
template<typename List>
void PullListView<List>::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (!m_refreshViewHidden)
        m_refreshView->ptrRefreshScrollViewDidScroll(scrollView);
    // The footer follows only a finger's drag, so scrolls from code do not move it.
    if (!m_loadMoreViewHidden && scrollView.isDragging())
        m_loadMoreView->ptrRefreshScrollViewDidScroll(scrollView);
    if (auto receiver = m_delegateInterceptor->receiver())
        receiver->scrollViewDidScroll(scrollView);
    bool pulledFarEnough = scrollView.contentOffset().y <= -kPullDistance;
    if (!pulledFarEnough && !m_pullTableIsRefreshing)
        m_pulledPastAsked = false;
    // Released at -80, the list asks at the next event, say -78. If the refresh ends at -70,
    // m_pulledPastAsked still blocks a second request; at -50 it is cleared.
    if (!m_pulledPastAsked && !m_pullTableIsRefreshing && !scrollView.isDragging() && pulledFarEnough && !m_refreshViewHidden) {
        m_pulledPastAsked = true;
        // Both marks are set before the header is called, because a scroll event caused by that
        // call would otherwise pass the test above again.
        m_pullTableIsRefreshing = true;
        m_refreshView->ptrRefreshScrollViewDidEndDragging(*this);
    }
}

template<typename List>
void PullListView<List>::scrollViewDidEndDragging_willDecelerate(UIScrollView& scrollView, bool decelerate)
{
    // Only the footer hears of the release here; the header's release is handled in
    // scrollViewDidScroll.
    if (!m_loadMoreViewHidden)
        m_loadMoreView->ptrRefreshScrollViewDidEndDragging(scrollView);
    if (auto receiver = m_delegateInterceptor->receiver())
        receiver->scrollViewDidEndDragging_willDecelerate(scrollView, decelerate);
}

template<typename List>
void PullListView<List>::ptrRefreshTableHeaderDidTriggerRefresh(PTRRefreshTableHeaderView& header)
{
    // With nobody to refresh, the header would spin for ever and take no
    // further pulls.
    if (!answersRefresh()) {
        m_pullTableIsRefreshing = false;
        header.ptrRefreshScrollViewDataSourceDidFinishedLoading(*this);
        return;
    }
    // Set before the delegate is told: it may call stopRefreshing from within that call, and
    // setting the mark afterwards would leave it stuck.
    m_pullTableIsRefreshing = true;
    tellRefresh();
}

template<typename List>
std::optional<Date> PullListView<List>::ptrRefreshTableHeaderDataSourceLastUpdated(PTRRefreshTableHeaderView&)
{
    return lastRefreshDate();
}

template<typename List>
void PullListView<List>::loadMoreTableFooterDidTriggerLoadMore(PTRLoadMoreTableFooterView&)
{
    if (!answersLoadMore())
        return;
    // Set first for the same reason as the refreshing mark: stopLoadingMore may come from inside
    // tellLoadMore.
    m_pullTableIsLoadingMore = true;
    tellLoadMore();
}

// The member templates are defined in this source file, so a further list type needs its own
// instantiation here to link.
template class PullListView<UITableView>;
template class PullListView<UICollectionView>;
