/*
 * Keeps a page count and a current page, draws them as dots and turns a finished touch into a step
 * of one page. The setters store a value and ask for a redraw, and drawRect() works out the dots
 * from the stored values. The current page stays within 0 and the last page, or at 0 when there
 * are no pages.
 */
#include "platform/ui/UIPageControl.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

#include <algorithm>

UIPageControl::UIPageControl()
    : UIPageControl(CGRectZero)
{
}

UIPageControl::UIPageControl(const CGRect& frame)
    : UIControl(frame)
{
    setOpaque(false);
}

// Fewer pages can pull the current page back: at page 4 of 5, setting 3 pages makes it 2. The
// inner max keeps the upper bound at 0 for no pages, as std::clamp needs a lower bound that is not
// above the upper one.
void UIPageControl::setNumberOfPages(long pages)
{
    m_numberOfPages = std::max(0L, pages);
    m_currentPage = std::clamp(m_currentPage, 0L, std::max(0L, m_numberOfPages - 1));
    setNeedsDisplay();
}

void UIPageControl::setCurrentPage(long page)
{
    m_currentPage = std::clamp(page, 0L, std::max(0L, m_numberOfPages - 1));
    setNeedsDisplay();
}

void UIPageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    setNeedsDisplay();
}

void UIPageControl::setPageIndicatorTintColor(const std::optional<UIColor>& color)
{
    m_pageIndicatorTint = color;
    setNeedsDisplay();
}

void UIPageControl::setCurrentPageIndicatorTintColor(const std::optional<UIColor>& color)
{
    m_currentPageIndicatorTint = color;
    setNeedsDisplay();
}

CGSize UIPageControl::sizeForNumberOfPages(long pages) const
{
    if (pages <= 0)
        return { 0, kHeight };
    // The last dot has no gap after it: 3 pages take 3 * 16 - 9 = 39 points.
    return { static_cast<CGFloat>(pages) * (kDotSize + kDotSpacing) - kDotSpacing, kHeight };
}

void UIPageControl::endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    CGPoint location = touch.locationInView(this);
    // A finger lifted outside the control changes nothing.
    if (!CGRectContainsPoint(bounds(), location))
        return;
    // A touch exactly on the middle counts as forward.
    long page = m_currentPage + (location.x < CGRectGetMidX(bounds()) ? -1 : 1);
    page = std::clamp(page, 0L, std::max(0L, m_numberOfPages - 1));
    // At either end the clamp undoes the step, so no event is sent.
    if (page == m_currentPage)
        return;
    // This setter is virtual, so a subclass sees the step too; the event is sent here because the
    // setter itself sends none.
    setCurrentPage(page);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIPageControl::drawRect(const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || m_numberOfPages <= 0 || (m_hidesForSinglePage && m_numberOfPages == 1))
        return;
    CGSize size = sizeForNumberOfPages(m_numberOfPages);
    // In a rect 100 wide at x 0, three dots start at 30.5, 46.5 and 62.5.
    CGFloat x = rect.origin.x + (rect.size.width - size.width) / 2;
    CGFloat y = CGRectGetMidY(rect) - kDotSize / 2;
    for (long page = 0; page < m_numberOfPages; ++page) {
        bool current = page == m_currentPage;
        UIColor color = current ? m_currentPageIndicatorTint.value_or(UIColor::whiteColor())
                                : m_pageIndicatorTint.value_or(UIColor(1, 1, 1, 0.3));
        context->setFillColor(color);
        context->fillEllipseInRect(CGRectMake(x + static_cast<CGFloat>(page) * (kDotSize + kDotSpacing), y, kDotSize, kDotSize));
    }
}
