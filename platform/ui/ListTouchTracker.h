#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

#include <functional>
#include <optional>

class UIView;

// The finger on a row (or item) of a list, between touch-down and lift:
// the list highlights the row once the finger has stayed put for
// UIScrollView::kContentTouchDelay (a drag usually shows itself sooner), or
// at the lift of a quicker tap; a finger that moves more than a pan's
// hysteresis is dragging and lets go of the row.
class ListTouchTracker {
public:
    using Highlight = std::function<void(const NSIndexPath&)>;

    // Starts tracking `path`; `highlight` runs when the delay passes while
    // the finger is still on it. `list` must be owned by a shared pointer.
    void begin(UIView& list, const NSIndexPath& path, CGPoint windowPoint, Highlight highlight);
    // Answers whether the finger still counts as a tap.
    bool move(CGPoint windowPoint);
    // Ends tracking; the row touched, if the finger still counted as a tap.
    std::optional<NSIndexPath> end();
    void cancel();

private:
    std::optional<NSIndexPath> m_path;
    CGPoint m_start;
    unsigned m_generation { 0 };
};
