#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIImage;

// Page dots drawn from two pictures, right-aligned: the last page's dot
// touches the right edge and each earlier one sits a dot and a spacing
// further left. Setting the page count does not redraw; the owner asks.
class CustomPageControl : public UIView {
public:
    explicit CustomPageControl(const CGRect& frame = CGRectZero);

    long numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(long pages) { m_numberOfPages = pages; }
    long currentPage() const { return m_currentPage; }
    void setCurrentPage(long page);
    CGFloat dotSpacing() const { return m_dotSpacing; }
    void setDotSpacing(CGFloat spacing) { m_dotSpacing = spacing; }
    CGSize dotSize() const { return m_dotSize; }
    void setDotSize(CGSize size) { m_dotSize = size; }

    // The frame of page `page`'s dot.
    CGRect dotFrame(long page) const;

    void drawRect(const CGRect& rect) override;

private:
    long m_numberOfPages = 0;
    long m_currentPage = 0;
    CGFloat m_dotSpacing = 2;
    CGSize m_dotSize = CGSizeMake(7, 7);
    std::shared_ptr<UIImage> m_imagePageStateNormal;
    std::shared_ptr<UIImage> m_imagePageStateHighlighted;
};
