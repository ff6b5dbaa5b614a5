/*
 * Covers the app with a picture until it is tapped. showHelpImage builds the view, sizes it for
 * the current orientation, loads the picture and lays it over the first window's first subview.
 * The tap recognizer added during construction leads to close, which fades the view and takes it
 * out of its superview afterwards.
 */
#include "UIHelper/HelpView.h"

#include "foundation/Category/UIImage+Extension.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

#include <utility>

HelpView::HelpView()
    : UIView(UIScreen::mainScreen().bounds())
    , m_helpImageView(std::make_shared<UIImageView>(bounds()))
{
    m_helpImageView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_helpImageView);
    awakeFromNib();
}

void HelpView::awakeFromNib()
{
    addTapGesture();
}

void HelpView::addTapGesture()
{
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { close(); }));
}

std::shared_ptr<HelpView> HelpView::showHelpImage(const std::string& imageName)
{
    auto view = std::make_shared<HelpView>();
    // In landscape it covers the turned window, whether or not the screen's
    // bounds have turned with it.
    CGSize screen = UIScreen::mainScreen().bounds().size;
    bool landscape = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
    // A size of 320 by 480 becomes 480 by 320; one already wider than tall stays.
    if (landscape && screen.width < screen.height)
        std::swap(screen.width, screen.height);
    view->setFrame(CGRectMake(0, 0, screen.width, screen.height));
    view->m_helpImageView->setImage(imageNamed2(imageName));

    auto windows = UIApplication::sharedApplication().windows();
    // Without a window, or with an empty one, the view is returned but not shown.
    if (!windows.empty() && !windows.front()->subviews().empty())
        windows.front()->subviews().front()->addSubview(view);
    return view;
}

void HelpView::close()
{
    // Held weakly, so the completion does nothing if the view is gone by then.
    std::weak_ptr<UIView> weakSelf = sharedView();
    UIView::animateWithDuration_animations_completion(kCloseDuration, [this] { setAlpha(0); }, [weakSelf](bool) {
        if (auto self = weakSelf.lock())
            self->removeFromSuperview();
    });
}
