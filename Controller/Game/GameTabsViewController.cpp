/*
 * Runs a screen of two tab pages, switched by a segmented control in the navigation title. Both
 * pages are created in loadView; a switch reloads the chosen page's table, shows the page, loads
 * it and reports a page start and end. m_beforeIndex carries the last tab from one switch to the
 * next.
 */
#include "Controller/Game/GameTabsViewController.h"

#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

GameTabsViewController::GameTabsViewController(std::string nibName, long shownTab)
    : BaseUIViewController(std::move(nibName))
    , m_beforeIndex(shownTab)
{
}

const char* GameTabsViewController::tabName(long tab)
{
    return tab == kMobileTab ? "手游" : "端游";
}

void GameTabsViewController::loadView()
{
    CGRect bounds = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(bounds);
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
    for (auto& tab : m_tabViews)
        tab = SSGameSystemView::create(bounds);
}

std::shared_ptr<CustomSegmentedControl> GameTabsViewController::makeTabsTitle(UIViewController& screen, CGFloat width)
{
    auto control = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, width, 28));
    control->setBackgroundColor(UIColor::whiteColor());
    control->setTintColor(UIColor::colorWithRed_green_blue_alpha(104 / 255.0, 109 / 255.0, 119 / 255.0, 1));
    // The cast gives null for a screen that does not implement the control's delegate, which then
    // hears of no selection.
    control->setDelegate(std::dynamic_pointer_cast<CustomSegmentedControlDelegate>(screen.sharedController()));
    // The order of the titles has to agree with kMobileTab and kPCTab, because the selected index
    // is compared with them.
    control->setSegmentedItemTitles(Array { tabName(kMobileTab), tabName(kPCTab) });
    screen.navigationItem()->setTitleView(control);
    return control;
}

void GameTabsViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    // Any index other than kPCTab counts as the mobile tab.
    long tab = index == kPCTab ? kPCTab : kMobileTab;
    if (auto* table = tableOfTab(tab, tabView(tab).headView()->systemIndex()))
        table->reloadData();
    SSGameSystemView::showTab(*view(), tabView(tab), tabView(tab == kMobileTab ? kPCTab : kMobileTab));
    loadTab(tab);
    DataReporter::trackEventPageStartWithPageName(shownPageName());
    // A shownTab that is neither tab means no page was open yet, so the first switch reports no
    // end.
    if (m_beforeIndex == kMobileTab || m_beforeIndex == kPCTab)
        DataReporter::trackEventPageEndWithPageName(std::string("头条/排行榜/") + tabName(m_beforeIndex) + "/" + shangbaoSegmentIndex(m_beforeIndex));
    // Updated last, since the end report above still needs the tab being left.
    m_beforeIndex = tab;
}

void GameTabsViewController::requestAllFinishPC()
{
    if (auto* table = tableOfTab(kPCTab, tabView(kPCTab).headView()->systemIndex()))
        table->reloadData();
}
