/*
 * Puts a dimmed hint over the window and takes it away on touch. create builds the view, adds the
 * picture through initView and attaches it to a window.
 */
#include "shell/MyGuideView.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/Config.h"

std::shared_ptr<MyGuideView> MyGuideView::create()
{
    auto overlay = std::make_shared<MyGuideView>();
    overlay->initView();
    auto window = UIWindow::keyWindow();
    if (!window) {
        auto windows = UIApplication::sharedApplication().windows();
        if (!windows.empty())
            window = windows.front();
    }
    // With no window at all the overlay is still returned, but the caller is then its only owner.
    if (window)
        window->addSubview(overlay);
    return overlay;
}

MyGuideView::MyGuideView()
    : UIView(UIScreen::mainScreen().bounds())
{
    setBackgroundColor(UIColor(0, 0, 0, 0.5));
}

void MyGuideView::initView()
{
    auto hint = std::make_shared<UIImageView>(hintFrame);
    hint->setImage(UIImage::imageNamed("myGuide.png"));
    addSubview(hint);
}

// Records the hint as shown in Config, then removes it.
void MyGuideView::touchesBegan_withEvent(const UITouchSet&, const UIEvent*)
{
    Config::setIsShowMyGuide(true);
    removeFromSuperview();
}

void MyGuideView::removeClick()
{
    removeFromSuperview();
}
