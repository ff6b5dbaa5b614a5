#pragma once

#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class CustomSegmentedControl;
class PCGameListViewController;
class PhoneGameListViewController;

// The game library under a segmented title: "手游" shows the mobile-game
// lists, "端游" the PC-game lists, each a child screen; switching cross-
// dissolves from one to the other. Pushed or presented (its back button
// then dismisses it).
class GameLibrayViewController : public BaseUIViewController, public CustomSegmentedControlDelegate {
public:
    static constexpr long kMobile = 0;
    static constexpr long kPC = 1;

    GameLibrayViewController();

    void viewDidLoad() override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    void segmentControlPressed(CustomSegmentedControl& control);
    void searchBtnPressed();
    void navigationBackItemPressed() override;

    const std::shared_ptr<CustomSegmentedControl>& segmentControl() const { return m_segmentControl; }
    const std::shared_ptr<PhoneGameListViewController>& phoneGameListVC() const { return m_phoneGameListVC; }
    const std::shared_ptr<PCGameListViewController>& pcGameListVC() const { return m_pcGameListVC; }

private:
    std::shared_ptr<CustomSegmentedControl> m_segmentControl;
    std::shared_ptr<PCGameListViewController> m_pcGameListVC;
    std::shared_ptr<PhoneGameListViewController> m_phoneGameListVC;
};
