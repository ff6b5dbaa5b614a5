/*
 * Builds a three-page swiped introduction and removes it when the last page is skipped.
 * viewDidLoad lays a background and a paging scroll view over the whole view, then has addPage
 * place the pages side by side. Only the third page gets this controller as delegate, so its skip
 * arrives in guideSkipWithPageView and leads on to close.
 */
#include "shell/GuideViewController.h"

#include "foundation/Category/UIImage+Extension.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/GuidePageView.h"

namespace {

constexpr CGFloat contentHeight = 100;

}

void GuideViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    UIView& page = *view();
    CGFloat width = page.bounds().size.width;
    CGFloat height = page.bounds().size.height;

    m_bgImageView = std::make_shared<UIImageView>(page.bounds());
    page.addSubview(m_bgImageView);
    m_guideScrollView = std::make_shared<UIScrollView>(page.bounds());
    m_guideScrollView->setPagingEnabled(true);
    // Three widths give one paging stop per page: at a width of 320 the pages start at 0, 320 and
    // 640. With a content height of 100, a taller scroll view has nothing to scroll vertically.
    m_guideScrollView->setContentSize(CGSizeMake(3 * width, contentHeight));
    page.addSubview(m_guideScrollView);

    m_pageView1 = addPage(page.frame(), "guide1", false);
    m_pageView2 = addPage(CGRectMake(width, 0, width, height), "guide2", false);
    m_pageView3 = addPage(CGRectMake(2 * width, 0, width, height), "guide3", true);
}

std::shared_ptr<GuidePageView> GuideViewController::addPage(const CGRect& frame, const char* pictureName, bool last)
{
    auto pageView = std::make_shared<GuidePageView>();
    pageView->setFrame(frame);
    pageView->setGuideImage(imageNamed2(pictureName));
    pageView->setSkipButtonHidden(!last);
    // The page holds its delegate weakly, so page and controller don't keep each other alive.
    if (last)
        pageView->setDelegate(std::dynamic_pointer_cast<GuidePageDelegate>(sharedController()));
    m_guideScrollView->addSubview(pageView);
    return pageView;
}

void GuideViewController::guideSkipWithPageView(GuidePageView& page)
{
    if (&page == m_pageView3.get())
        close();
}

void GuideViewController::close()
{
    if (auto app = AppDelegate::getAppDelegate())
        app->showAppView();
    Config::setIsGuideShown(true);
    // Both animation blocks hold this strong reference, so the controller and its view last until
    // the fade has ended.
    auto self = std::static_pointer_cast<GuideViewController>(sharedController());
    UIView::animateWithDuration_animations_completion(fadeOutDuration, [self] { self->view()->setAlpha(0); },
        [self](bool) { self->view()->removeFromSuperview(); });
}
