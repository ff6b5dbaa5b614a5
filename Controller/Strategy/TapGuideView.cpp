/*
 * Shows a two-page picture guide that a user taps through. The constructor stacks both pages with
 * the second hidden; a tap on the first calls showSecondPage(), and a tap on the second calls
 * finish(), which takes the guide off screen, posts the notification and delays its own release.
 */
#include "Controller/Strategy/TapGuideView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace {

constexpr double kFadeDuration = 3.0;

// A page is a picture; its label tells a screen reader, and the window's
// view listing, which page shows.
std::shared_ptr<UIImageView> makePage(const CGRect& bounds, const char* picture, const char* label, std::function<void()> tapped)
{
    auto page = std::make_shared<UIImageView>(bounds);
    page->setImage(UIImage::imageNamed(picture));
    page->setAccessibilityLabel(label);
    // Image views ignore touches by default, so without this the tap recognizer would never fire.
    page->setUserInteractionEnabled(true);
    page->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([tapped = std::move(tapped)](UIGestureRecognizer&) { tapped(); }));
    return page;
}

} // namespace

TapGuideView::TapGuideView(const CGRect& frame)
    : UIView(frame)
{
    // The closures hold a plain `this`, because a shared pointer would form a cycle: the guide
    // owns the page and the page owns the closure.
    m_first = makePage(bounds(), "SubscribeGuide(1)", "订阅指引 1/2", [this] { showSecondPage(); });
    addSubview(m_first);
    m_second = makePage(bounds(), "SubscribeGuide(2)", "订阅指引 2/2", [this] { finish(); });
    m_second->setHidden(true);
    addSubview(m_second);
}

bool TapGuideView::isShown()
{
    auto window = UIApplication::sharedApplication().keyWindow();
    if (!window)
        return false;
    // Only direct subviews of the key window are searched, so a guide placed deeper in the
    // hierarchy is not found.
    const auto& views = window->subviews();
    return std::any_of(views.begin(), views.end(), [](const auto& view) { return dynamic_cast<const TapGuideView*>(view.get()) != nullptr; });
}

void TapGuideView::showSecondPage()
{
    UIView::animateWithDuration_animations(kFadeDuration, [this] {
        m_first->setHidden(true);
        m_second->setHidden(false);
    });
}

void TapGuideView::finish()
{
    UIView::animateWithDuration_animations(kFadeDuration, [this] { m_second->setHidden(true); });
    // The tap is still being handled by a page: everything goes on the next
    // turn of the run loop.
    auto self = std::static_pointer_cast<TapGuideView>(shared_from_this());
    // Removal may drop the window's reference to the guide, which is why `self` is taken before
    // this point.
    m_first->removeFromSuperview();
    m_second->removeFromSuperview();
    removeFromSuperview();
    // Posted after the removal, so an observer that calls isShown() no longer finds this guide.
    NSNotificationCenter::defaultCenter().postNotification(kPutAwayNotification);
    // The closure carries the reference into the next turn, so the pages and the tap closure now
    // running are not destroyed under their own call.
    RunLoop::main().post([self = std::move(self)]() mutable { self.reset(); });
}
