/*
 * Declares a page that is its segmented control's delegate and the owner of both child pages it
 * switches between. Control, children and guide are created on demand, so their accessors return
 * null until the matching segment or first start has been reached.
 */
#pragma once

#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/Value.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"
#include "shell/StrategyTabScreen.h"

#include <memory>
#include <vector>

class CustomSegmentedControl;
class NewMyStrategyViewController;
class ServerSubscriptionFetch;
class StrategyListViewController;
class TapGuideView;

// "攻略": the strategy tab. Its title is a control of three segments, the
// subscribed zones ("订阅") and the mobile and PC strategy lists ("手游",
// "端游"); each time the tab shows it chooses one, and for a logged-in user
// it reconciles the local subscriptions with those on the server.
class StrategySubscribeViewController : public BaseUIViewController,
                                        public CustomSegmentedControlDelegate,
                                        public StrategyTabScreen,
                                        public AppLifeCycleRefreshing {
public:
    // Key of the stored flag that chooseSegment sets on the first start, outside the
    // local-ad-hidden mode.
    static constexpr const char* kFirstStartKey = "StrategyPagefirstStart";

    StrategySubscribeViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // To be set before the tab appears; the next viewWillAppear opens the mobile list and resets
    // it.
    void setIsPersonalSubscribeGameJump(bool jump) override { m_isPersonalSubscribeGameJump = jump; }
    bool isPersonalSubscribeGameJump() const { return m_isPersonalSubscribeGameJump; }
    void refreshAfterEnterForeground() override;
    void clearMemory() override;

    // Creates the control on the first call, unlike segmentControl(), which returns whatever is
    // there.
    const std::shared_ptr<CustomSegmentedControl>& loadTitleView();
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    // Expects kMobile or kPC; any other value would be handled as PC when the column is chosen.
    void jumpPhoneGamePageOrPCGamePage(long type);
    void backSubcribePage();

    const std::shared_ptr<CustomSegmentedControl>& segmentControl() const { return m_segmentControl; }
    const std::shared_ptr<NewMyStrategyViewController>& myStrategyViewController() const { return m_myStrategyViewController; }
    const std::shared_ptr<StrategyListViewController>& strategyListViewController() const { return m_strategyListViewController; }
    const std::shared_ptr<TapGuideView>& tapGuideView() const { return m_tapGuideView; }
    long defaultSelectType() const { return m_defaultSelectType; }

private:
    UINavigationItem* tabNavigationItem();
    void putBackItem();
    void selectSegment(long index);
    void chooseSegment();
    void reportLocalSubscriptions();
    void reconcileSubscriptions(const Value& subscriptions);
    void addAddButtonAction();
    void showPage(UIViewController& page);

    std::shared_ptr<CustomSegmentedControl> m_segmentControl;
    std::shared_ptr<NewMyStrategyViewController> m_myStrategyViewController;
    std::shared_ptr<StrategyListViewController> m_strategyListViewController;
    std::shared_ptr<TapGuideView> m_tapGuideView;
    // Created in viewDidLoad; its callback holds the page weakly.
    std::shared_ptr<ServerSubscriptionFetch> m_serverSubscriptions;
    // Index of the segment last selected, by a tap or by code, and restored when the tab shows
    // again.
    long m_defaultSelectType = 0;
    // Turns true in viewDidAppear and stays so; it tells the first appearance from later ones.
    bool m_isViewLoaded = false;
    // One-shot request, consumed in viewWillAppear.
    bool m_isPersonalSubscribeGameJump = false;
    // Keeps the notification registrations made in viewDidLoad.
    std::vector<NotificationObserver> m_observers;
};
