#pragma once

#include <functional>
#include <memory>

class UIScrollView;

// How an endless row of pages moves in a paging scroll view three pages
// wide (the previous, current and next slot) that rests on the middle slot;
// its owner lays the pages into the slots and forwards its scroll view
// delegate's calls here. The timed turn is the scroll view's own animated
// scroll, so a finger that comes down meanwhile stops the row where it
// shows and drags it on from there (such a turn never ends as a turn; the
// row's coming to rest counts instead). A drag that catches the row still
// moving starts from the middle slot, so that it has a page on either side
// and never shows what lies past the last slot; coming to rest makes the
// page mostly on screen the current one.
class PageRingMotion {
public:
    // `step` moves the owner's current page by -1, 0 or 1 and lays the slots
    // out again, the row resting on the middle slot; `canTurn` says whether
    // the row turns at all now (a cell taken out of its table does not).
    PageRingMotion(std::shared_ptr<UIScrollView> scrollView, double interval, std::function<void(long)> step, std::function<bool()> canTurn);
    ~PageRingMotion();

    PageRingMotion(const PageRingMotion&) = delete;
    PageRingMotion& operator=(const PageRingMotion&) = delete;

    // Turns once `interval` seconds from now; a turn scheduled before is
    // dropped.
    void scheduleTurn();
    void cancelTurn();
    bool isTurnScheduled() const { return m_turnScheduled; }
    // Scrolls one page on, animated.
    void turn();

    void willBeginDragging();
    void didEndDragging();
    void didEndDecelerating();
    void didEndScrollingAnimation();

private:
    void restOnMiddleSlot();

    std::shared_ptr<UIScrollView> m_scrollView;
    double m_interval;
    std::function<void(long)> m_step;
    std::function<bool()> m_canTurn;
    bool m_turnScheduled { false };
};
