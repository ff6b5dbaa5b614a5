/*
 * Lays out a 35-point list bar above a paged scroll view and keeps the two in step in one
 * direction: a settled swipe selects the matching bar button. The other direction, from button to
 * page, is left to the owner through the bar's block. Views must be made with create(), which
 * connects the scroll delegate.
 */
#include "Controller/Game/SSGameSystemView.h"

#include "Controller/Game/SSHeadView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

#include <cmath>

std::shared_ptr<SSGameSystemView> SSGameSystemView::create(const CGRect& frame)
{
    auto view = std::make_shared<SSGameSystemView>(frame);
    // Done here because the delegate needs a shared pointer to the view, which does not exist yet
    // inside the constructor.
    view->m_scrollView->setDelegate(view);
    return view;
}

SSGameSystemView::SSGameSystemView(const CGRect& frame)
    : UIView(frame)
{
    CGRect screen = UIScreen::mainScreen().bounds();
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    m_headView = std::make_shared<SSHeadView>(CGRectMake(0, 0, screen.size.width, 35));
    m_container = std::make_shared<UIView>(CGRectMake(0, 35, screen.size.width, screen.size.height - 99));
    m_container->setBackgroundColor(UIColor::clearColor());
    m_scrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, screen.size.width, m_container->bounds().size.height));
    m_scrollView->setBackgroundColor(UIColor::clearColor());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_container->addSubview(m_scrollView);
    // Covers the bar's last point, y 34 to 35, which the buttons leave free; added last, it is
    // drawn on top.
    m_line = std::make_shared<UIView>(CGRectMake(0, 34, screen.size.width, 1));
    m_line->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(203 / 255.0, 203 / 255.0, 203 / 255.0, 1));
    addSubview(m_headView);
    addSubview(m_container);
    addSubview(m_line);
}

void SSGameSystemView::importContentViews(const std::vector<std::shared_ptr<UIView>>& views)
{
    CGSize size = m_scrollView->frame().size;
    // Four views on a 320-wide pager give a content width of 1280, with view 2 at x = 640.
    m_scrollView->setContentSize(CGSizeMake(size.width * static_cast<CGFloat>(views.size()), m_scrollView->contentSize().height));
    for (size_t index = 0; index < views.size(); ++index) {
        views[index]->setFrame(CGRectMake(static_cast<CGFloat>(index) * size.width, 0, size.width, size.height));
        m_scrollView->addSubview(views[index]);
    }
}

void SSGameSystemView::showTab(UIView& root, SSGameSystemView& shown, SSGameSystemView& hidden)
{
    // The root lets go of the hidden view, so the caller must hold it to show it again.
    hidden.removeFromSuperview();
    shown.setFrame(root.bounds());
    shown.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root.addSubview(shown.sharedView());
}

void SSGameSystemView::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    CGFloat width = scrollView.bounds().size.width;
    // Avoids dividing by zero before layout.
    if (width <= 0)
        return;
    auto page = static_cast<long>(std::trunc(scrollView.contentOffset().x / width));
    m_headView->selectIndex_animated(page, true);
    if (scrollViewIndexBlock)
        scrollViewIndexBlock(page);
}
