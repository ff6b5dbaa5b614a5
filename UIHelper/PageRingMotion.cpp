#include "UIHelper/PageRingMotion.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIScrollView.h"

#include <cmath>

PageRingMotion::PageRingMotion(std::shared_ptr<UIScrollView> scrollView, double interval, std::function<void(long)> step, std::function<bool()> canTurn)
    : m_scrollView(std::move(scrollView))
    , m_interval(interval)
    , m_step(std::move(step))
    , m_canTurn(std::move(canTurn))
{
}

PageRingMotion::~PageRingMotion()
{
    cancelTurn();
}

void PageRingMotion::scheduleTurn()
{
    cancelTurn();
    m_turnScheduled = true;
    RunLoop::main().performAfterDelay(this, m_interval, [this] {
        m_turnScheduled = false;
        turn();
    });
}

void PageRingMotion::cancelTurn()
{
    RunLoop::main().cancelPreviousPerformRequests(this);
    m_turnScheduled = false;
}

void PageRingMotion::turn()
{
    if (!m_canTurn())
        return;
    CGFloat width = m_scrollView->frame().size.width;
    m_scrollView->setContentOffset_animated(CGPointMake(m_scrollView->contentOffset().x + width, 0), true);
}

void PageRingMotion::willBeginDragging()
{
    cancelTurn();
    restOnMiddleSlot();
}

void PageRingMotion::didEndDragging()
{
    scheduleTurn();
}

// A touch that stopped a turn and lifted without dragging leaves no turn
// scheduled: the row turns on from its rest.
void PageRingMotion::didEndDecelerating()
{
    restOnMiddleSlot();
    if (!m_turnScheduled && m_canTurn())
        scheduleTurn();
}

void PageRingMotion::didEndScrollingAnimation()
{
    if (!m_canTurn())
        return;
    cancelTurn();
    m_step(1);
    scheduleTurn();
}

// The page mostly on screen becomes the current one, in the middle slot;
// what the screen shows stays where it is (at rest a whole page).
void PageRingMotion::restOnMiddleSlot()
{
    CGFloat width = m_scrollView->frame().size.width;
    if (width <= 0)
        return;
    CGFloat offset = m_scrollView->contentOffset().x;
    long slot = static_cast<long>(std::floor((offset - width / 2) / width)) + 1;
    long step = slot == 0 ? -1 : (slot == 2 ? 1 : 0);
    m_step(step);
    CGFloat within = offset - static_cast<CGFloat>(1 + step) * width;
    m_scrollView->setContentOffset(CGPointMake(width + within, 0));
}
