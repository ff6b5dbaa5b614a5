#include "platform/web/WebContentView.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/NativeWidgetHost.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/WebPage.h"

#include <cairo.h>

#include <algorithm>
#include <array>

namespace {

// Where `rect` (user space) lands on the screen, in points: the painter
// draws in points, transforms and animations included.
CGRect screenRect(cairo_t* cairo, const CGRect& rect)
{
    double xs[4] = { CGRectGetMinX(rect), CGRectGetMaxX(rect), CGRectGetMinX(rect), CGRectGetMaxX(rect) };
    double ys[4] = { CGRectGetMinY(rect), CGRectGetMinY(rect), CGRectGetMaxY(rect), CGRectGetMaxY(rect) };
    for (int corner = 0; corner < 4; ++corner)
        cairo_user_to_device(cairo, &xs[corner], &ys[corner]);
    auto [left, right] = std::minmax_element(xs, xs + 4);
    auto [top, bottom] = std::minmax_element(ys, ys + 4);
    return CGRectMake(*left, *top, *right - *left, *bottom - *top);
}

// The colour of the nearest view under `view` that fills its background;
// white when none does.
std::array<double, 3> backdropOf(const UIView& view)
{
    for (const UIView* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        const auto& color = ancestor->backgroundColor();
        if (color && color->alpha() >= 1)
            return { color->red(), color->green(), color->blue() };
    }
    return { 1, 1, 1 };
}

CGRect clipRect(cairo_t* cairo)
{
    double left, top, right, bottom;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    return CGRectMake(left, top, right - left, bottom - top);
}

}

WebContentView::WebContentView(std::shared_ptr<WebPage> page)
    : m_page(std::move(page))
{
}

void WebContentView::drawRect(const CGRect&)
{
    if (!m_page)
        return;
    NativeWidgetHost* host = NativeWidgetHost::current();
    cairo_t* cairo = UIGraphicsGetCurrentContext()->cairo();
    if (host && host->isPainting()) {
        if (auto* scrollView = dynamic_cast<UIScrollView*>(superview()))
            m_page->setScrollEnabled(scrollView->isScrollEnabled());
        CGRect frame = screenRect(cairo, bounds());
        CGRect visible = CGRectIntersection(frame, screenRect(cairo, clipRect(cairo)));
        m_page->showInHost(*host, frame, visible, NativeWidgetHost::coveringRects(*this, visible), backdropOf(*this));
        // Where views lie over the page its widget is cut away: the page's
        // picture shows there, under them.
        drawPicture(m_page->pictureUnderCover(), host->pixelsPerPoint());
        return;
    }
    showOffscreenIfHeadless();
    drawPicture(m_page->snapshot(), UIScreen::mainScreen().scale());
}

void WebContentView::drawPicture(const std::shared_ptr<CGImage>& picture, double pixelsPerPoint)
{
    if (!picture)
        return;
    auto image = UIImage::imageWithCGImage_scale_orientation(picture, pixelsPerPoint, UIImageOrientation::Up);
    UIGraphicsGetCurrentContext()->drawImage(bounds(), *image);
}

void WebContentView::layoutSubviews()
{
    showOffscreenIfHeadless();
}

void WebContentView::didMoveToWindow()
{
    if (!m_page)
        return;
    if (window())
        showOffscreenIfHeadless();
    else
        m_page->hide();
}

// Headless pages keep their picture ready for the next frame.
void WebContentView::showOffscreenIfHeadless()
{
    if (m_page && window() && !NativeWidgetHost::current())
        m_page->showOffscreen(bounds().size, UIScreen::mainScreen().scale());
}
