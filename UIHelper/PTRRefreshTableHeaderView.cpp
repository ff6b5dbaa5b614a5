/*
 * Follows a pull-down through the content offset, whose negative y is the distance pulled past the
 * top. The start of a drag plays the pull frames once, and letting go past the threshold runs
 * startAnimatingWithScrollView and then the delegate. The m_isLoading flag set on the way shuts
 * out the drag callbacks until ptrRefreshScrollViewDataSourceDidFinishedLoading clears it and
 * removes the inset, so each refresh has to be ended by that call.
 */
#include "UIHelper/PTRRefreshTableHeaderView.h"

#include "UIHelper/PullTableView.h"
#include "UIHelper/StatusView.h"
#include "platform/ui/UIScreen.h"

namespace {

// Numbers start at 1: "pull_" with 3 gives pull_1, pull_2, pull_3.
std::vector<std::string> numberedNames(const std::string& stem, int count)
{
    std::vector<std::string> names;
    for (int frame = 1; frame <= count; ++frame)
        names.push_back(stem + std::to_string(frame));
    return names;
}

void setInsetTop(UIScrollView& scrollView, CGFloat top)
{
    // Starts from the current insets, so a bottom inset held by a load-more footer stays.
    UIEdgeInsets insets = scrollView.contentInset();
    insets.top = top;
    UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, UIViewAnimationOptionBeginFromCurrentState,
        [&scrollView, insets] { scrollView.setContentInset(insets); }, {});
}

}

PTRRefreshTableHeaderView::PTRRefreshTableHeaderView(const CGRect& frame)
    : UIView(frame)
    , m_animationImageView(std::make_shared<UIImageView>())
{
    // Centred on the screen's width, not the frame's. Two thirds of the spare height go above the
    // image: a frame 150 high puts it at 40, with 20 left below.
    CGFloat x = (UIScreen::mainScreen().bounds().size.width - 120) / 2;
    m_animationImageView->setFrame(CGRectMake(x, (frame.size.height - 90) / 1.5, 120, 90));
    addSubview(m_animationImageView);
    m_state = Normal;
    setBackgroundColor_textColor_arrowImage(std::nullopt, std::nullopt, nullptr);
}

void PTRRefreshTableHeaderView::setBackgroundColor_textColor_arrowImage(const std::optional<UIColor>& background,
    const std::optional<UIColor>&, const std::shared_ptr<UIImage>&)
{
    setBackgroundColor(background.value_or(UIColor(226 / 255.0, 231 / 255.0, 237 / 255.0, 1)));
}

void PTRRefreshTableHeaderView::showAnimationWithImages_repeatCount(const std::vector<std::string>& names, long repeatCount)
{
    // The duration covers one round: ten pull frames played once take 0.7 seconds, eight loading
    // frames 0.96 a round.
    double perFrame = repeatCount < 2 ? 0.07 : 0.12;
    m_animationImageView->setAnimationImages(StatusView::imagesNamed(names));
    m_animationImageView->setAnimationDuration(perFrame * static_cast<double>(names.size()));
    m_animationImageView->setAnimationRepeatCount(repeatCount);
    m_animationImageView->startAnimating();
}

void PTRRefreshTableHeaderView::ptrRefreshScrollViewWillBeginDragging(UIScrollView&)
{
    if (m_isLoading)
        return;
    // The last pull frame is also the still image, so the picture rests on it when the single
    // round ends.
    m_animationImageView->setImage(UIImage::imageNamed("pull_10"));
    showAnimationWithImages_repeatCount(numberedNames("pull_", 10), 1);
}

void PTRRefreshTableHeaderView::ptrRefreshScrollViewDidScroll(UIScrollView& scrollView)
{
    CGFloat y = scrollView.contentOffset().y;
    if (y >= 0 || m_isLoading)
        return;
    // Only the state changes here; the frames run on their own time, whatever the distance.
    if (m_state == PullingPastThreshold && y > -kThreshold)
        setState(Normal);
    else if (m_state == Normal && y <= -kThreshold)
        setState(PullingPastThreshold);
}

void PTRRefreshTableHeaderView::ptrRefreshScrollViewDidEndDragging(UIScrollView& scrollView)
{
    if (m_isLoading)
        return;
    // The offset at release decides, not m_state; exactly -60 starts a refresh.
    if (scrollView.contentOffset().y > -kThreshold) {
        m_animationImageView->setImage(UIImage::imageNamed("loose"));
        m_animationImageView->stopAnimating();
        return;
    }
    if (auto* table = dynamic_cast<PullTableView*>(superview()); table && table->isLoadingMore())
        return;
    // m_isLoading is up before the delegate is called, so a delegate may end the refresh from
    // within the call.
    startAnimatingWithScrollView(scrollView);
    if (m_delegate)
        m_delegate->ptrRefreshTableHeaderDidTriggerRefresh(*this);
}

void PTRRefreshTableHeaderView::startAnimatingWithScrollView(UIScrollView& scrollView)
{
    removeAllAnimations();
    m_animationImageView->setImage(UIImage::imageNamed("pull_10"));
    m_animationImageView->stopAnimating();
    // 1000 rounds last about 16 minutes; the end of loading normally stops them sooner.
    showAnimationWithImages_repeatCount(numberedNames("loading_", 8), 1000);
    m_isLoading = true;
    setState(Loading);
    setInsetTop(scrollView, kThreshold);
}

void PTRRefreshTableHeaderView::ptrRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView& scrollView)
{
    m_animationImageView->stopAnimating();
    m_animationImageView->setImage(UIImage::imageNamed("loose"));
    // Flag and state are reset before the inset slides back, so a new pull counts during the
    // slide.
    m_isLoading = false;
    setState(Normal);
    setInsetTop(scrollView, 0);
}
