/*
 * Follows one touch on a list row from start to end, with a generation counter telling a delayed
 * highlight whether its touch is still the current one.
 */
#include "platform/ui/ListTouchTracker.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"

#include <cmath>

void ListTouchTracker::begin(UIView& list, const NSIndexPath& path, CGPoint windowPoint, Highlight highlight)
{
    m_path = path;
    m_start = windowPoint;
    // Each begin() and cancel() changes the number, so a block left from an earlier touch finds a
    // mismatch and does nothing, even if a new touch has set m_path.
    unsigned touch = ++m_generation;
    std::weak_ptr<UIView> owner = list.sharedView();
    RunLoop::main().performAfterDelay(owner, UIScrollView::kContentTouchDelay, [this, touch, highlight = std::move(highlight)] {
        if (touch == m_generation && m_path)
            highlight(*m_path);
    });
}

bool ListTouchTracker::move(CGPoint windowPoint)
{
    if (!m_path)
        return false;
    if (std::hypot(windowPoint.x - m_start.x, windowPoint.y - m_start.y) <= UIPanGestureRecognizer::kHysteresis)
        return true;
    cancel();
    return false;
}

std::optional<NSIndexPath> ListTouchTracker::end()
{
    // Copied first, because cancel() clears it.
    std::optional<NSIndexPath> path = m_path;
    cancel();
    return path;
}

void ListTouchTracker::cancel()
{
    m_path.reset();
    ++m_generation;
}
