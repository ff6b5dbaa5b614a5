#pragma once

#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class CustomSegmentedControl;
class UIControl;
class ServerListViewController;
class TestListViewController;

// The mobile-game schedules screen: a segmented control in the navigation
// bar switches between the server-opening page ("开服") and the test page
// ("开测"). Opened by the router, and by a fired schedule reminder on the
// segment of its list.
class ServerTestViewController : public BaseUIViewController, public CustomSegmentedControlDelegate {
public:
    static constexpr long kServerOpenings = 0;
    static constexpr long kTests = 1;

    ServerTestViewController();

    // The segment to open with, set before the view loads.
    void setType(long type) { m_type = type; }
    long type() const { return m_type; }
    // Selects a segment from outside, which switches the page again even
    // when it is the one shown.
    void sengmentedControlSelectAtIndex(long index);

    void viewDidLoad() override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    void searchAction();
    // The search screen without the tap report.
    void pushToSearchViewController(UIControl* sender);
    void popToRootViewController(UIControl* sender);
    // Dismisses the shown pop-up menu, or shows "首页" and "搜索" under
    // `sender`.
    void showPopMenu(UIControl& sender);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::shared_ptr<ServerListViewController>& serverListVC() const { return m_serverListVC; }
    const std::shared_ptr<TestListViewController>& testListVC() const { return m_testListVC; }

private:
    std::shared_ptr<ServerListViewController> m_serverListVC;
    std::shared_ptr<TestListViewController> m_testListVC;
    long m_type = kServerOpenings;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    PopMenuWatch m_menuWatch;
};
