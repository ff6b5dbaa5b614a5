/*
 * Builds a one-screen window at launch and later reports opened addresses in it. Launching creates
 * the labels from top to bottom and keeps the last, still empty one in m_openedLabel; the open
 * handler then fills that label, so it has something to write to only after launch.
 */
#include "app/PlaceholderAppDelegate.h"

#include "platform/foundation/NSBundle.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

// Leaves 20 points free on either side: in a view 375 points wide the label is 335 wide. Zero
// lines means no limit, so long text such as a portal address can wrap within the 60 points of
// height.
std::shared_ptr<UILabel> addLabel(UIView& view, CGFloat y, const std::string& text, const UIFont& font)
{
    auto label = std::make_shared<UILabel>(CGRectMake(20, y, view.bounds().size.width - 40, 60));
    label->setText(text);
    label->setFont(font);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setTextColor(UIColor::darkGrayColor());
    view.addSubview(label);
    return label;
}

}

bool PlaceholderAppDelegate::application_didFinishLaunchingWithOptions(UIApplication&, const Value&)
{
    auto screen = std::make_shared<UIViewController>();
    screen->setTitle("orvik");
    UIView& view = *screen->view();
    view.setBackgroundColor(UIColor::whiteColor());
    std::string portal = ServiceSettings::shared().portal();
    addLabel(view, 180, "orvik " + NSBundle::mainBundle()->shortVersionString(), UIFont::boldSystemFontOfSize(28));
    addLabel(view, 250, "启动画面 · start-up screen", UIFont::systemFontOfSize(17));
    addLabel(view, 310, "Portal: " + (portal.empty() ? std::string("the configured service hosts") : portal), UIFont::systemFontOfSize(14));
    m_openedLabel = addLabel(view, 370, "", UIFont::systemFontOfSize(14));

    m_window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    m_window->setBackgroundColor(UIColor::whiteColor());
    m_window->setRootViewController(std::make_shared<UINavigationController>(screen));
    m_window->makeKeyAndVisible();
    return true;
}

bool PlaceholderAppDelegate::application_handleOpenURL(UIApplication&, const URL& url)
{
    // Before launch there is no label: the address is then shown nowhere, yet still answered with
    // true.
    if (m_openedLabel)
        m_openedLabel->setText("Opened " + url.absoluteString());
    return true;
}
