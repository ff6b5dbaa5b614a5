/*
 * Keeps one overlay view per list and decides whether it may appear. The constructor subscribes to
 * the notifications that unhide or remove the view, showIn() builds it when nothing forbids that,
 * and its close block records the key, removes the view and then posts the list's own
 * notification. Every removal goes through remove(), which may be called at any time.
 */
#include "Controller/Strategy/StrategyListOverlay.h"

#include "Controller/Strategy/TapGuideView.h"
#include "Controller/Strategy/TransparentWindowView.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"

StrategyListOverlay::StrategyListOverlay(std::string closedKey, std::string closedNotification, std::string otherClosed)
    : m_closedKey(std::move(closedKey))
    , m_closedNotification(std::move(closedNotification))
{
    m_guidePutAway = NSNotificationCenter::defaultCenter().addObserver(TapGuideView::kPutAwayNotification, nullptr, [this](const NSNotification&) {
        if (m_view)
            m_view->setHidden(false);
    });
    if (otherClosed.empty())
        return;
    m_otherClosed = NSNotificationCenter::defaultCenter().addObserver(otherClosed, nullptr, [this](const NSNotification&) {
        remove();
        // Set even if no overlay is up at the moment, so a later showIn() on this list does
        // nothing.
        m_didDelete = true;
    });
}

void StrategyListOverlay::showIn(UIView& host, const CGRect& frame, const std::string& text, bool best)
{
    if (m_view || m_didDelete || NSUserDefaults::standardUserDefaults()->boolForKey(m_closedKey))
        return;
    m_view = std::make_shared<TransparentWindowView>(frame);
    m_view->setText(text);
    m_view->setIsBestStrategy(best);
    // The view is created even under the guide; the observer from the constructor unhides it
    // later.
    m_view->setHidden(TapGuideView::isShown());
    m_view->setBlock1([this] {
        NSUserDefaults::standardUserDefaults()->setBool_forKey(true, m_closedKey);
        remove();
        if (!m_closedNotification.empty())
            NSNotificationCenter::defaultCenter().postNotification(m_closedNotification);
    });
    host.addSubview(m_view);
}

void StrategyListOverlay::remove()
{
    if (!m_view)
        return;
    // Moving the pointer out empties m_view at once, so view() gives null and a second remove()
    // returns early while the old view waits for its release.
    auto view = std::move(m_view);
    view->removeFromSuperview();
    // The close button may be running its action: the view goes on the
    // next turn of the run loop.
    RunLoop::main().post([view = std::move(view)]() mutable { view.reset(); });
}

void StrategyListOverlay::moveToY(double y)
{
    if (!m_view)
        return;
    CGRect frame = m_view->frame();
    frame.origin.y = y;
    m_view->setFrame(frame);
}
