/*
 * Offers one button that either opens a companion app or shows its store page inside this app.
 * viewDidLoad picks the button's look and action from whether the app's URL scheme can be opened,
 * while openShowApp makes the same choice afresh on each call. The app's name and store address
 * are read from ServiceSettings whenever they are needed. On each appearance the page also fills
 * the navigation item of the tab bar controller around it, and its start and end are reported
 * under one page name.
 */
#include "Controller/Video/ShowViewController.h"

#include "Controller/Personal/My/MyViewController.h"
#include "Model/Personal/DBUtil.h"
#include "UIHelper/ToastView.h"
#include "foundation/Utility.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/RouteScreenRegistry.h"

#include <cmath>

ShowViewController::ShowViewController()
    : BaseUIViewController("ShowViewController")
{
}

ShowViewController::~ShowViewController() = default;

std::string ShowViewController::appName()
{
    return ServiceSettings::shared().string("showAppName");
}

std::string ShowViewController::pageName()
{
    return "头条/" + appName();
}

bool ShowViewController::checkIfAppInstalled(const std::string& scheme)
{
    return UIApplication::sharedApplication().canOpenURL(URL(scheme));
}

void ShowViewController::openApp()
{
    // The scheme alone is opened, with no path or parameters, so the other app gets no hint of
    // where the user came from.
    UIApplication::sharedApplication().openURL(URL(TextUtil::trimWhitespaceAndNewlines(showAppScheme)));
}

void ShowViewController::downloadApp()
{
    std::string address = ServiceSettings::shared().string("showAppStorePage");
    // With no address configured there is no page to show: the user gets a toast and the registry
    // is not called.
    if (address.empty()) {
        ToastView::showMessage(emptyAddressText);
        return;
    }
    RouteScreenRegistry::shared().showAppInApp(address);
}

void ShowViewController::openShowApp()
{
    if (checkIfAppInstalled(showAppScheme))
        openApp();
    else
        downloadApp();
}

void ShowViewController::personCenterClick(UIControl&)
{
    // Outside a navigation controller nothing is pushed, but the tap is still reported.
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(std::make_shared<MyViewController>(), true);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", "个人中心");
}

// Whether the app is installed is decided once, when the page is first shown.
void ShowViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // Truncating keeps the button on a whole point: on a screen 375 wide, (375 - 164) / 2 = 105.5
    // becomes 105.
    CGFloat x = std::trunc((UIScreen::mainScreen().bounds().size.width - 164) / 2);
    m_actionButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_actionButton->setFrame(CGRectMake(x, 376, 164, 45));
    m_actionButton->setCornerRadius(1.5);
    m_actionButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    m_actionButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    // Colour, title and action are set together here, so an app installed while this view exists
    // changes none of them.
    if (checkIfAppInstalled(showAppScheme)) {
        m_actionButton->setBackgroundColor(UIColor(255 / 255.0, 177 / 255.0, 8 / 255.0, 1));
        m_actionButton->setTitle_forState("进入", UIControlStateNormal);
        m_actionButton->addTarget_action_forControlEvents(this, [this](UIControl&) { openApp(); }, UIControlEventTouchUpInside);
    } else {
        m_actionButton->setBackgroundColor(UIColor(82 / 255.0, 202 / 255.0, 141 / 255.0, 1));
        m_actionButton->setTitle_forState("下载", UIControlStateNormal);
        m_actionButton->addTarget_action_forControlEvents(this, [this](UIControl&) { downloadApp(); }, UIControlEventTouchUpInside);
    }
    view()->addSubview(m_actionButton);
}

void ShowViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    if (auto* tabs = tabBarController()) {
        // The item belongs to the tab bar controller, not to this page, so both buttons and the
        // title are set anew at each appearance, replacing what was there before.
        auto& item = tabs->navigationItem();
        item->setRightBarButtonItem(nullptr);
        // The unread state is read only here, so the red icon does not change while the page stays
        // on screen.
        bool unread = DBUtil::shareDBUtil()->selectCanNotReadMessage();
        auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 24, 24));
        button->setImage_forState(UIImage::imageNamed(unread ? "my_icon_normal_red" : "my_icon_normal"), UIControlStateNormal);
        button->setImage_forState(UIImage::imageNamed(unread ? "my_icon_down_red" : "my_icon_down"), UIControlStateHighlighted);
        button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { personCenterClick(sender); }, UIControlEventTouchUpInside);
        item->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(button));
        item->setTitleView(Utility::navigationTitleViewWithTitleString(appName()));
    }
    DataReporter::trackEventPageStartWithPageName(pageName());
}

void ShowViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // Must report the same name as viewWillAppear, so that start and end form a pair.
    DataReporter::trackEventPageEndWithPageName(pageName());
}
