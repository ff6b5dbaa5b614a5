/*
 * Draws one dot per page, using the highlighted picture for the current page and the normal one
 * for the rest.
 */
#include "Controller/Game/CustomPageControl.h"

#include "platform/ui/UIImage.h"

CustomPageControl::CustomPageControl(const CGRect& frame)
    : UIView(frame)
    , m_imagePageStateNormal(UIImage::imageNamed("game_home_dot_n"))
    , m_imagePageStateHighlighted(UIImage::imageNamed("game_home_dot_h"))
{
    setBackgroundColor(UIColor::clearColor());
    // The dots are placed from the right edge, so a resize must draw them again rather than
    // stretch the old picture.
    setContentMode(UIViewContentMode::Redraw);
}

void CustomPageControl::setCurrentPage(long page)
{
    m_currentPage = page;
    setNeedsDisplay();
}

CGRect CustomPageControl::dotFrame(long page) const
{
    long fromLast = m_numberOfPages - 1 - page;
    // With three pages, a width of 100 and the default dot and spacing, page 2 sits at x 93, page
    // 1 at 84 and page 0 at 75.
    CGFloat x = bounds().size.width - m_dotSize.width - static_cast<CGFloat>(fromLast) * (m_dotSize.width + m_dotSpacing);
    return CGRectMake(x, 0, m_dotSize.width, m_dotSize.height);
}

void CustomPageControl::drawRect(const CGRect&)
{
    for (long page = m_numberOfPages - 1; page >= 0; --page) {
        const auto& image = page == m_currentPage ? m_imagePageStateHighlighted : m_imagePageStateNormal;
        if (image)
            image->drawInRect(dotFrame(page));
    }
}
