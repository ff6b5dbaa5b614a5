#pragma once

#include "Controller/PCGame/PCGameHelperDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "shell/BaseUIViewController.h"

#include <array>
#include <memory>
#include <string>

class CustomSegmentedControl;
class PullTableView;
class SSGameSystemView;

// What the rank screen and the tabbed game library share: the tabs "手游"
// and "端游" under a segmented title, each a list bar over a pager of
// tables, the shown one filling the screen. A switch redraws the tab's
// shown list, loads the tab and reports the page it shows and the one it
// leaves. The screens fill the tabs and say how their lists load.
class GameTabsViewController : public BaseUIViewController, public CustomSegmentedControlDelegate, public PCGameHelperDelegate {
public:
    static constexpr long kMobileTab = 0;
    static constexpr long kPCTab = 1;

    // `shownTab` is the tab taken as shown before the first switch (its
    // page end is reported then), or none.
    GameTabsViewController(std::string nibName, long shownTab);

    void loadView() override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    // The marks of the PC games arrived: the shown PC list redraws.
    void requestAllFinishPC() override;

    static const char* tabName(long tab);
    // The segmented title of the two tabs on `screen`, `width` points wide,
    // the screen its delegate.
    static std::shared_ptr<CustomSegmentedControl> makeTabsTitle(UIViewController& screen, CGFloat width);
    const std::shared_ptr<SSGameSystemView>& tabViewOf(long tab) const { return m_tabViews[tab == kMobileTab ? kMobileTab : kPCTab]; }

protected:
    SSGameSystemView& tabView(long tab) const { return *tabViewOf(tab); }

    // The table of a list of a tab; none for another list.
    virtual PullTableView* tableOfTab(long tab, long list) const = 0;
    virtual void loadTab(long tab) = 0;
    // The page name of the screen's shown list, and the list part of a
    // tab's page name.
    virtual std::string shownPageName() = 0;
    virtual std::string shangbaoSegmentIndex(long tab) const = 0;

private:
    std::array<std::shared_ptr<SSGameSystemView>, 2> m_tabViews;
    long m_beforeIndex;
};
