/*
 * Shows the subscribed zones as one tile grid inside a table row and keeps it in step with the
 * local database. The zone list, game list and bubble counts sit in inherited fields, which are
 * refilled from the store on loading, on each appearance and when a refresh ends in failure. An
 * appearance draws the stored data first and then starts a refresh, whose answers come back
 * through answered(). The item count, the row height and the drag rule all rest on the same
 * layout: the zones first, then one extra tile for adding. The edit flag decides whether tiles can
 * be dragged and whether taps on zones or on the add tile take effect.
 */
#include "Controller/Strategy/NewMyStrategyViewController.h"

#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/CustomCollectionView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/PassportLoginState.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

namespace {

constexpr const char* kPageName = "攻略/订阅";
constexpr const char* kCellIdentifier = "cellIdentified";

} // namespace

NewMyStrategyViewController::NewMyStrategyViewController()
    : SubscribedZonesViewController("NewMyStrategyViewController", false)
{
}

void NewMyStrategyViewController::loadView()
{
    // A bare view the size of the screen. viewDidLoad takes the table's first frame from its
    // bounds, and the autoresizing mask follows later changes of size.
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void NewMyStrategyViewController::viewDidLoad()
{
    SubscribedZonesViewController::viewDidLoad();
    // The table needs this object as a shared pointer of its own type to serve as data source and
    // delegates, while sharedController() has to be cast down to it.
    auto self = std::dynamic_pointer_cast<NewMyStrategyViewController>(sharedController());
    m_contentTableView = std::make_shared<SubscribeGamesPullTableView>(view()->bounds());
    m_contentTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_contentTableView->setDataSource(self);
    m_contentTableView->setDelegate(self);
    m_contentTableView->setPullDelegate(self);
    m_contentTableView->setLoadMoreViewHidden(true);
    view()->addSubview(m_contentTableView);
    // The zone list is filled before the grid is made, so a question about the item count already
    // gets the stored number.
    reloadStoredSubscriptions();
    m_strategyCollectionView = makeGrid(true);
}

// Replaces zones, games and bubbles together, so nothing of the previous state stays behind. A
// read that yields no value gives an empty list, which leaves the grid with its one extra tile;
// missing cached bubbles become a null Value.
void NewMyStrategyViewController::reloadStoredSubscriptions()
{
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    m_strategyArray = store->getAllSubscribedStrategy().value_or(DatabaseManager::Zones());
    m_gameArray = store->getAllSubscribedGames().value_or(Array());
    auto bubbles = BubbleRequest().getCachedStrategyBubble();
    m_bubbleDictionary = bubbles ? *bubbles : Value::null();
}

void NewMyStrategyViewController::viewWillAppear(bool animated)
{
    SubscribedZonesViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    // Picks up what changed in the store while the page was away, and does so before reloadData so
    // that the table draws the new lists.
    reloadStoredSubscriptions();
    m_contentTableView->reloadData();
    // With the refresh header hidden there is nothing to pull down, so the refresh handler is
    // called directly and the scroll offset is left alone.
    if (m_contentTableView->refreshViewHidden()) {
        pullTableViewDidTriggerRefresh(*m_contentTableView);
        return;
    }
    // Pulled down past the header's reach, the table starts its refresh.
    m_contentTableView->setContentOffset(CGPointMake(0, -60));
}

void NewMyStrategyViewController::viewWillDisappear(bool animated)
{
    SubscribedZonesViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
    // Edit mode ends before the reload, so the rows built by it are already out of edit mode when
    // the page comes back.
    m_isEdittingSubscribed = false;
    m_contentTableView->reloadData();
}

// ---- Refresh -----------------------------------------------------------

// Each refresh waits for its own three steps. For a logged-in user they
// ask about the subscriptions the server holds too: the tab fetches them
// and, once they are in, runs both steps.
void NewMyStrategyViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Cleared ahead of the login check, so that on either path the mark left by an earlier refresh
    // cannot count for this one.
    m_bubbleFinnish = false;
    if (PassportLoginState::checkUserIsLogin()) {
        NSNotificationCenter::defaultCenter().postNotification(kLoggedInRefreshNotification);
        // Leaving here keeps the two requests below from going out a second time beside those the
        // notification leads to.
        return;
    }
    requestBubble();
    requestStrategyAndPCGame();
}

void NewMyStrategyViewController::answered(bool failed)
{
    // The store is read again only if the failing answer is also the one that completes the
    // refresh; before that, other steps are still pending. finishIfDone() runs after either kind
    // of answer.
    if (failed && isRefreshFinished())
        reloadStoredSubscriptions();
    finishIfDone();
}

// ---- Table -------------------------------------------------------------

CGFloat NewMyStrategyViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    // The row is as tall as the whole grid, with one more tile than there are zones: five zones
    // ask for the height of six tiles, and an empty list still for one.
    return gridHeight(static_cast<long>(m_strategyArray.size()) + 1);
}

std::shared_ptr<UITableViewCell> NewMyStrategyViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Takes the height from the method the table itself asks, so the grid and its row cannot
    // differ in size.
    return gridRow(tableView, kCellIdentifier, m_strategyCollectionView, tableView_heightForRowAtIndexPath(tableView, indexPath));
}

std::shared_ptr<UIView> NewMyStrategyViewController::tableView_viewForHeaderInSection(UITableView& tableView, long)
{
    auto header = sectionHeader(tableView, "我的攻略");
    addEditButton(*header, tableView);
    return header;
}

// ---- Grid --------------------------------------------------------------

long NewMyStrategyViewController::numberOfItemInCollectionView(CustomCollectionView&)
{
    // Has to agree with the count used for the row height; if one changes alone, the grid no
    // longer fits its row.
    return static_cast<long>(m_strategyArray.size()) + 1;
}

std::shared_ptr<CollectionViewCell> NewMyStrategyViewController::collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index)
{
    auto tile = dequeueTile(grid, StrategyCollectionViewCell::kReuseIdentifier);
    showZoneTile(*tile, index);
    return tile;
}

bool NewMyStrategyViewController::collectionView_canMoveItemAtIndex(CustomCollectionView&, long index)
{
    // The index test keeps the extra tile in its place at the end: with four zones, indices 0 to 3
    // can be dragged and 4 cannot.
    return m_isEdittingSubscribed && index < static_cast<long>(m_strategyArray.size());
}

void NewMyStrategyViewController::collectionView_moveItemFromIndex_toIndex(CustomCollectionView&, long from, long to)
{
    // Only a move that moveZone reports as done reaches the database, which is handed the whole
    // zone list and not just the two indices.
    if (moveZone(from, to))
        DatabaseManager::sharedDatabaseManager()->sortStrategy(m_strategyArray);
}

// ---- Tile actions ------------------------------------------------------

void NewMyStrategyViewController::openZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    // While editing, a tap on a zone must not leave the page.
    if (m_isEdittingSubscribed)
        return;
    // The zone's home goes onto the app-wide navigation controller. Without an app delegate or
    // that controller the tap does nothing.
    if (auto app = AppDelegate::getAppDelegate(); app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(makeZoneHome(zone), true);
}

void NewMyStrategyViewController::addZone()
{
    // Adding is blocked during editing except when no zone is left. Otherwise deleting the last
    // zone in edit mode would leave a page whose only tile ignores taps.
    if (m_isEdittingSubscribed && !m_strategyArray.empty())
        return;
    NSNotificationCenter::defaultCenter().postNotification(kAddNotification);
}
