/*
 * Runs a tab page that swaps two child pages, the subscribed zones and the strategy lists, inside
 * one root view. Nearly every switch goes through selectSegment, which sets the index of the
 * segmented control; the control reports back to segmentedControl_didSelectedItemAtIndex, and that
 * builds the child on first use and puts its view in place. Callers use the list page right after
 * selecting a segment, so they depend on this round trip being finished when selectSegment
 * returns. viewWillAppear resets the navigation item, reports local subscriptions for a logged-in
 * user and then picks a segment, while the server's answer comes back later through
 * reconcileSubscriptions.
 */
#include "Controller/Strategy/StrategySubscribeViewController.h"

#include "Controller/Strategy/NewMyStrategyViewController.h"
#include "Controller/Strategy/ServerSubscriptionFetch.h"
#include "Controller/Strategy/StrategyListViewController.h"
#include "Controller/Strategy/TapGuideView.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/PassportLoginState.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <algorithm>

namespace {

// The values are positions in the title array given to the control in loadTitleView, so the two
// must change together. kMobile and kPC are also passed on as the strategy type of the list page.
enum Segment : long {
    kSubscribed = 0,
    kMobile = 1,
    kPC = 2,
};

// Column numbers for showStrategyAtCategory.
constexpr int32_t kRecommendColumn = 0;
constexpr int32_t kAllColumn = 2;

} // namespace

StrategySubscribeViewController::StrategySubscribeViewController()
    : BaseUIViewController("StrategySubscribeViewController")
{
}

void StrategySubscribeViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void StrategySubscribeViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    auto& center = NSNotificationCenter::defaultCenter();
    auto addAction = whileAlive(&StrategySubscribeViewController::addAddButtonAction);
    // The returned observers are stored in m_observers, so the registrations are held together
    // with the page.
    m_observers.push_back(center.addObserver(NewMyStrategyViewController::kAddNotification, nullptr, [addAction](const NSNotification&) { addAction(); }));
    // The page owns m_serverSubscriptions, whose callback is stored inside it; a strong pointer
    // captured there would form a cycle and the page would never be freed. Each callback locks the
    // weak pointer and does nothing once the page is gone.
    std::weak_ptr<StrategySubscribeViewController> weak = std::dynamic_pointer_cast<StrategySubscribeViewController>(sharedController());
    // Created here because viewWillAppear, which runs after the view has loaded, uses it without a
    // null check.
    m_serverSubscriptions = std::make_shared<ServerSubscriptionFetch>([weak](const Value& subscriptions) {
        if (auto self = weak.lock())
            self->reconcileSubscriptions(subscriptions);
    });
    // The page refreshing for a logged-in user waits for the server's list:
    // the one on its way, or one fetched now.
    m_observers.push_back(center.addObserver(NewMyStrategyViewController::kLoggedInRefreshNotification, nullptr, [weak](const NSNotification&) {
        if (auto self = weak.lock())
            self->m_serverSubscriptions->fetch();
    }));
}

UINavigationItem* StrategySubscribeViewController::tabNavigationItem()
{
    // Inside a tab bar controller the bar shows that controller's item, so titles and buttons have
    // to be set there; the page's own item serves only when there are no tabs.
    auto* tabs = tabBarController();
    return tabs ? tabs->navigationItem().get() : navigationItem().get();
}

void StrategySubscribeViewController::putBackItem()
{
    tabNavigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&StrategySubscribeViewController::backSubcribePage)));
}

void StrategySubscribeViewController::addAddButtonAction()
{
    if (Config::isLocalAdHidden()) {
        // The selection must come first: it leads to jumpPhoneGamePageOrPCGamePage, which creates
        // m_strategyListViewController and sets its type. The column is then changed from the one
        // that method restored to kAllColumn.
        selectSegment(kPC);
        m_strategyListViewController->showStrategyAtCategory(kAllColumn);
        putBackItem();
        return;
    }
    selectSegment(kMobile);
    m_strategyListViewController->showStrategyAtCategory(kAllColumn);
}

const std::shared_ptr<CustomSegmentedControl>& StrategySubscribeViewController::loadTitleView()
{
    // Built once and then reused, so the selected index survives from one appearance of the tab to
    // the next.
    if (!m_segmentControl) {
        m_segmentControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 210, 28));
        m_segmentControl->setBackgroundColor(UIColor::whiteColor());
        // The divisors are floating point on purpose; 104 / 255 in integers would be 0 and the
        // tint would turn black.
        m_segmentControl->setTintColor(UIColor::colorWithRed_green_blue_alpha(104 / 255.0, 109 / 255.0, 119 / 255.0, 1));
        m_segmentControl->setTitleNormalColor(UIColor::grayColor());
        m_segmentControl->setTitleSelectedColor(UIColor::whiteColor());
        m_segmentControl->setDelegate(std::dynamic_pointer_cast<CustomSegmentedControlDelegate>(sharedController()));
        m_segmentControl->setSegmentedItemTitles(Array { Value("订阅"), Value("手游"), Value("端游") });
    }
    return m_segmentControl;
}

void StrategySubscribeViewController::selectSegment(long index)
{
    // Goes through loadTitleView rather than the field, so a segment can be selected before the
    // control has ever been shown.
    loadTitleView()->setSelectedSegmentIndex(index);
}

void StrategySubscribeViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    auto* item = tabNavigationItem();
    // The item may belong to the tab bar controller and still hold what was set earlier, so
    // everything is cleared before this page sets its own. chooseSegment has to run after this,
    // because in the local-ad-hidden mode choosing a list segment installs a back item that the
    // clearing would remove.
    item->setRightBarButtonItem(nullptr);
    item->setLeftBarButtonItem(nullptr);
    item->setTitle("");
    item->setTitleView(nullptr);
    if (Config::isLocalAdHidden()) {
        // In this mode the control is not placed in the bar, yet it is still created because its
        // selected index drives the page switching.
        loadTitleView();
        item->setTitle("攻略");
    } else {
        item->setTitleView(loadTitleView());
    }
    if (PassportLoginState::checkUserIsLogin())
        reportLocalSubscriptions();
    chooseSegment();
    // A requested jump overrides whatever chooseSegment picked. The flag is cleared at once, so it
    // affects a single appearance.
    if (m_isPersonalSubscribeGameJump) {
        selectSegment(kMobile);
        m_strategyListViewController->showStrategyAtCategory(kAllColumn);
        m_isPersonalSubscribeGameJump = false;
    }
}

// Every locally subscribed zone is reported, then the server's list fetched.
void StrategySubscribeViewController::reportLocalSubscriptions()
{
    Array entries;
    // When the database gives no list, an empty one is used and the report still goes out, since
    // the fetch of the server's list hangs on it.
    for (const auto& zone : DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones())) {
        // The game code and the type are sent as decimal text; reconcileSubscriptions compares
        // codes in the same form.
        entries.push_back(Value::dictionary({ { "code", Value(std::to_string(zone->gameCode)) }, { "name", Value(zone->name) },
            { "type", Value(std::to_string(zone->type)) } }));
    }
    m_serverSubscriptions->reportThenFetch(entries);
}

void StrategySubscribeViewController::chooseSegment()
{
    // -1 stands for a control that does not exist yet and equals no segment.
    long current = m_segmentControl ? m_segmentControl->selectedSegmentIndex() : -1;
    if (Config::isLocalAdHidden()) {
        // The condition covers both tests: the first appearance, or a return while on the
        // subscribed segment, gives kSubscribed, and everything else gives kPC. Coming back with
        // index 1 selected therefore moves to index 2, so mobile is never chosen here.
        selectSegment(!m_isViewLoaded || current == kSubscribed ? kSubscribed : kPC);
        return;
    }
    auto defaults = NSUserDefaults::standardUserDefaults();
    // The very first start is marked before the guide is shown, so the guide branch is not taken
    // again on later appearances. It opens on the subscribed segment whatever the database holds.
    if (!defaults->boolForKey(kFirstStartKey)) {
        defaults->setBool_forKey(true, kFirstStartKey);
        selectSegment(kSubscribed);
        m_tapGuideView = std::make_shared<TapGuideView>(UIScreen::mainScreen().bounds());
        // The guide goes into the key window rather than this page's view, so that it can cover
        // the bars as well.
        if (auto window = UIApplication::sharedApplication().keyWindow())
            window->addSubview(m_tapGuideView);
        return;
    }
    long subscribed = DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategyCount();
    // With nothing subscribed, an empty subscribed page would be the first thing seen, so the
    // mobile list opens at kRecommendColumn instead. A user who had already moved to a list
    // segment keeps it: with m_defaultSelectType at 2, the PC list is selected again.
    if (subscribed < 1) {
        if (!m_isViewLoaded || current == kSubscribed) {
            selectSegment(kMobile);
            m_strategyListViewController->showStrategyAtCategory(kRecommendColumn);
        } else {
            selectSegment(m_defaultSelectType);
        }
        return;
    }
    // With subscriptions present, the first appearance opens the subscribed zones and later ones
    // return to the segment last selected.
    selectSegment(m_isViewLoaded ? m_defaultSelectType : kSubscribed);
}

void StrategySubscribeViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    refreshAfterEnterForeground();
    // Set only after the first appearance is complete, so chooseSegment, called from
    // viewWillAppear, still sees false that time. The flag means "has appeared once", not that the
    // view exists.
    m_isViewLoaded = true;
}

void StrategySubscribeViewController::refreshAfterEnterForeground()
{
    if (m_strategyListViewController)
        m_strategyListViewController->autoRefresh();
}

void StrategySubscribeViewController::clearMemory()
{
    if (m_strategyListViewController)
        m_strategyListViewController->clearMemory();
}

void StrategySubscribeViewController::showPage(UIViewController& page)
{
    // A page already in place is left alone, which makes repeated selection of the same segment
    // harmless; its frame is set only when it is added.
    if (page.view()->superview())
        return;
    // The page was sized to the current bounds, so a flexible height lets it follow later changes
    // of the container's height.
    page.view()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    page.view()->setBackgroundColor(UIColor::clearColor());
    page.view()->setFrame(view()->bounds());
    view()->addSubview(page.view());
}

void StrategySubscribeViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    // Recorded before the branches, so programmatic selections count as the last choice too, and
    // chooseSegment can restore them.
    m_defaultSelectType = index;
    if (index == kSubscribed) {
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("攻略", "订阅");
        // Asking for view() could load it, so isViewLoaded is tested first; a list that was never
        // shown has nothing to remove.
        if (m_strategyListViewController && m_strategyListViewController->isViewLoaded())
            m_strategyListViewController->view()->removeFromSuperview();
        if (!m_myStrategyViewController)
            m_myStrategyViewController = std::make_shared<NewMyStrategyViewController>();
        showPage(*m_myStrategyViewController);
        // Only the view is added here, without making the page a child controller, so its
        // appearance is announced by hand. This happens on each selection of the segment, even if
        // the page was already showing, and is paired with the viewWillDisappear call in
        // jumpPhoneGamePageOrPCGamePage.
        m_myStrategyViewController->viewWillAppear(false);
        return;
    }
    if (index == kMobile || index == kPC) {
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("攻略", index == kMobile ? "手游" : "端游");
        jumpPhoneGamePageOrPCGamePage(index);
    }
}

void StrategySubscribeViewController::jumpPhoneGamePageOrPCGamePage(long type)
{
    // Without the segmented control in the bar, the back item is the way to return to the
    // subscribed zones.
    if (Config::isLocalAdHidden())
        putBackItem();
    // All three tests are needed: the page exists, its view is loaded, and the view is on screen.
    // Otherwise it would be told it disappears without having been shown.
    if (m_myStrategyViewController && m_myStrategyViewController->isViewLoaded() && m_myStrategyViewController->view()->superview()) {
        m_myStrategyViewController->viewWillDisappear(false);
        m_myStrategyViewController->view()->removeFromSuperview();
    }
    if (!m_strategyListViewController)
        m_strategyListViewController = std::make_shared<StrategyListViewController>();
    // The type is set before the column is shown, so that the column applies to the right list.
    m_strategyListViewController->setStrategyType(static_cast<int32_t>(type));
    // Mobile and PC each remember their own last column. In the local-ad-hidden mode PC ignores
    // the remembered one and opens at kAllColumn.
    long column = type == kMobile ? m_strategyListViewController->PhonelastIndex() : (Config::isLocalAdHidden() ? kAllColumn : m_strategyListViewController->PClastIndex());
    m_strategyListViewController->showStrategyAtCategory(static_cast<int32_t>(column));
    showPage(*m_strategyListViewController);
}

void StrategySubscribeViewController::backSubcribePage()
{
    // Returning goes through the same selection path as a tap, which removes the list view; the
    // back item has then served its purpose and is cleared.
    selectSegment(kSubscribed);
    tabNavigationItem()->setLeftBarButtonItem(nullptr);
}

// The server's subscriptions: every game code it holds is subscribed
// locally, and a local zone whose code it lacks loses its code (its row
// stays); then the my-strategies page refreshes its counts and contents. A
// failed fetch leaves the local subscriptions as they are, and the page's
// refresh, which waited for it, goes on with them.
void StrategySubscribeViewController::reconcileSubscriptions(const Value& subscriptions)
{
    // Only an array counts as an answer. An empty array is a valid one too: no code is found in
    // it, so every local zone has its code deleted below.
    if (subscriptions.isArray()) {
        auto* store = DatabaseManager::sharedDatabaseManager().get();
        std::vector<std::string> codes;
        for (const Value& entry : subscriptions.asArray()) {
            // An entry without a code is skipped, as it could match no local zone.
            if (!entry["code"].isNull())
                codes.push_back(entry["code"].stringValue());
        }
        for (const auto& code : codes)
            store->insertGamecode(std::atoll(code.c_str()));
        // Read after the inserts, so the check runs over the updated table. Codes are compared as
        // decimal text: a zone with game code 12 is kept if the server sent "12".
        for (const auto& zone : store->getAllSubscribedStrategy().value_or(DatabaseManager::Zones())) {
            if (std::find(codes.begin(), codes.end(), std::to_string(zone->gameCode)) == codes.end())
                store->deleteGamecode(zone->gameCode);
        }
    }
    // This runs after a failed fetch as well. If the subscribed segment was never selected, there
    // is no page to refresh.
    if (m_myStrategyViewController) {
        m_myStrategyViewController->requestBubble();
        m_myStrategyViewController->requestStrategyAndPCGame();
    }
}
