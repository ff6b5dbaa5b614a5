#pragma once

#include "platform/ui/UIControl.h"

// A row of page dots (7 points wide, 9 apart), centred. A tap left of the
// middle goes one page back, right of it one page on, and sends
// value-changed. With hidesForSinglePage and one page it draws nothing.
// Subclasses that draw their own dots override drawRect.
class UIPageControl : public UIControl {
public:
    static constexpr CGFloat kDotSize = 7;
    static constexpr CGFloat kDotSpacing = 9;
    static constexpr CGFloat kHeight = 37;

    UIPageControl();
    explicit UIPageControl(const CGRect& frame);

    long numberOfPages() const { return m_numberOfPages; }
    virtual void setNumberOfPages(long pages);
    long currentPage() const { return m_currentPage; }
    virtual void setCurrentPage(long page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    const std::optional<UIColor>& pageIndicatorTintColor() const { return m_pageIndicatorTint; }
    void setPageIndicatorTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& currentPageIndicatorTintColor() const { return m_currentPageIndicatorTint; }
    void setCurrentPageIndicatorTintColor(const std::optional<UIColor>& color);

    CGSize sizeForNumberOfPages(long pages) const;
    CGSize sizeThatFits(CGSize) const override { return sizeForNumberOfPages(m_numberOfPages); }
    void endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;
    void drawRect(const CGRect& rect) override;

private:
    long m_numberOfPages { 0 };
    long m_currentPage { 0 };
    bool m_hidesForSinglePage { false };
    std::optional<UIColor> m_pageIndicatorTint;
    std::optional<UIColor> m_currentPageIndicatorTint;
};
