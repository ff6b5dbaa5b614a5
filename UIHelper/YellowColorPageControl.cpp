/*
 * Draws the page dots itself, choosing a picture per page by comparing it with the current page.
 * The base control's tints are made clear and its subviews removed, so that its own dots do not
 * show beside the pictures. A page change has to request a redraw, since the dots are painted
 * rather than being views.
 */
#include "UIHelper/YellowColorPageControl.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"

#include <cmath>

namespace {

constexpr CGFloat kDot = 7;

}

YellowColorPageControl::YellowColorPageControl(const CGRect& frame)
    : UIPageControl(frame)
{
    awakeFromNib();
}

void YellowColorPageControl::awakeFromNib()
{
    setPageIndicatorTintColor(UIColor::clearColor());
    setCurrentPageIndicatorTintColor(UIColor::clearColor());
    setBackgroundColor(UIColor::clearColor());
    m_activeImage = UIImage::imageNamed("game_home_dot_h");
    m_inactiveImage = UIImage::imageNamed("game_home_dot_n");
    m_kSpacing = 3.0f;
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    // The dots are centred on the height, so a change of bounds must redraw them instead of
    // stretching the old drawing.
    setContentMode(UIViewContentMode::Redraw);
}

void YellowColorPageControl::setCurrentPage(long page)
{
    UIPageControl::setCurrentPage(page);
    setNeedsDisplay();
}

void YellowColorPageControl::drawRect(const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    if (isOpaque() && backgroundColor()) {
        context->setFillColor(*backgroundColor());
        context->fillRect(rect);
    }
    if (hidesForSinglePage() && numberOfPages() == 1)
        return;
    // Rounded down to a whole point: a height of 20 gives 6.5, hence 6.
    CGFloat y = std::floor((bounds().size.height - kDot) / 2);
    for (long page = 0; page < numberOfPages(); ++page) {
        const auto& image = page == currentPage() ? m_activeImage : m_inactiveImage;
        // Each step is 7 + 3 points, so pages 0, 1 and 2 start at x 0, 10 and 20. A picture that
        // failed to load leaves its place empty.
        if (image)
            image->drawInRect(CGRectMake(static_cast<CGFloat>(page) * (kDot + m_kSpacing), y, kDot, kDot));
    }
}

void YellowColorPageControl::updateDots()
{
    long index = 0;
    for (const auto& subview : subviews()) {
        if (auto* dot = dynamic_cast<UIImageView*>(subview.get()))
            dot->setImage(index == currentPage() ? m_activeImage : m_inactiveImage);
        ++index;
    }
}
