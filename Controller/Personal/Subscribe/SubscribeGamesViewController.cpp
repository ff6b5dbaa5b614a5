/*
 * Fills one pull-to-refresh table with two grids, zones from m_strategyArray and games from
 * m_gameArray, and keeps both in step with the local store and the server. A refresh starts with
 * requestSteps or, for a logged-in user, with a fetch of the server's codes, which
 * takeSubscribeRelationship writes to the store before it runs the same steps. As answers arrive,
 * answered settles the arrays once the refresh is finished, then lets the base class end it. The
 * game grid and the fetch object are made in viewDidLoad, so nothing that reloads or reports may
 * run before it.
 */
#include "Controller/Personal/Subscribe/SubscribeGamesViewController.h"

#include "Controller/Strategy/ServerSubscriptionFetch.h"
#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/CustomCollectionView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/PassportLoginState.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <set>

namespace {

// The zone row and the game row use different reuse identifiers, so a row made for one grid is not
// dequeued for the other.
constexpr const char* kZoneCellIdentifier = "cellIdentified";
constexpr const char* kGameCellIdentifier = "gameCellIdentified";
constexpr const char* kGameTileIdentifier = "gameCollectionCellIdentifier";
// Height of the prompt strip and also the top of the table, so the two must change together.
constexpr CGFloat kPromptHeight = 20;

// The code may arrive as text or as a number: "1024" and 1024 both give 1024. Text that does not
// start with a number gives 0.
int64_t codeOf(const Value& game)
{
    const Value& code = game["gamecode"];
    return code.isString() ? std::atoll(code.asString().c_str()) : code.longValue();
}

// Accepts text or a number, as codeOf does. openGame picks the detail screen by this value.
long typeOf(const Value& game)
{
    const Value& type = game["type"];
    return type.isString() ? std::atol(type.asString().c_str()) : type.longValue();
}

// The report carries code and type as text: code 12 and type 1 become "12" and "1".
Value subscriptionEntry(int64_t code, const std::string& name, long type)
{
    return Value::dictionary({ { "code", Value(std::to_string(code)) }, { "name", Value(name) }, { "type", Value(std::to_string(type)) } });
}

} // namespace

SubscribeGamesViewController::SubscribeGamesViewController()
    : SubscribedZonesViewController("SubscribeGamesViewController", true)
{
}

SubscribeGamesViewController::~SubscribeGamesViewController() = default;

// The root view takes the size of the main screen, and viewDidLoad lays out the prompt and the
// table from those bounds.
void SubscribeGamesViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

// Builds the prompt and the table, reads the local lists, then makes the grids and the fetch
// object. The fetch object has to exist before viewWillAppear, which reports through it.
void SubscribeGamesViewController::viewDidLoad()
{
    SubscribedZonesViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<SubscribeGamesViewController>(sharedController());
    view()->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = view()->bounds();
    m_promptLabel = std::make_shared<UILabel>(CGRectMake(0, 0, bounds.size.width, kPromptHeight));
    m_promptLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_promptLabel->setBackgroundColor(colorWithHexString("#eeeeee").value_or(UIColor::lightGrayColor()));
    m_promptLabel->setFont(UIFont::systemFontOfSize(10));
    m_promptLabel->setTextAlignment(NSTextAlignment::Center);
    m_promptLabel->setTextColor(colorWithHexString("#7e7e7e").value_or(UIColor::grayColor()));
    // Only the text depends on the setting. The strip itself stays, so the table keeps its place
    // below it.
    if (!Config::isLocalAdHidden())
        m_promptLabel->setText(kPrompt);
    view()->addSubview(m_promptLabel);
    // The table takes what the prompt leaves: in a 320 by 480 view it starts at 20 and is 460
    // high.
    m_contentTableView = std::make_shared<SubscribeGamesPullTableView>(CGRectMake(0, kPromptHeight, bounds.size.width, bounds.size.height - kPromptHeight));
    m_contentTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentTableView->setBackgroundColor(UIColor::whiteColor());
    m_contentTableView->setClipsToBounds(true);
    m_contentTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_contentTableView->setDataSource(self);
    m_contentTableView->setDelegate(self);
    m_contentTableView->setPullDelegate(self);
    m_contentTableView->setLoadMoreViewHidden(true);
    view()->addSubview(m_contentTableView);
    // The arrays and bubbles come from local storage first, so the screen has rows to show before
    // a request is answered.
    getSubscribedCacheData();
    loadBubbleCache();
    m_strategyCollectionView = makeGrid(true);
    m_gameCollectionView = makeGrid(false);
    // The screen owns the fetch object and the fetch object owns this callback. A strong pointer
    // in it would close a cycle and keep the screen alive for good.
    std::weak_ptr<SubscribeGamesViewController> weak = self;
    m_serverSubscriptions = std::make_shared<ServerSubscriptionFetch>([weak](const Value& subscriptions) {
        if (auto screen = weak.lock())
            screen->takeSubscribeRelationship(subscriptions);
    });
}

// Replaces both arrays with what the store holds. A read that yields nothing leaves an empty
// array, not the earlier rows.
void SubscribeGamesViewController::getSubscribedCacheData()
{
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    m_strategyArray = store->getAllSubscribedStrategy().value_or(DatabaseManager::Zones());
    m_gameArray = store->getAllSubscribedGames().value_or(Array());
}

// Without cached bubbles the dictionary becomes null, which also drops the one held before.
void SubscribeGamesViewController::loadBubbleCache()
{
    auto bubbles = BubbleRequest().getCachedStrategyBubble();
    m_bubbleDictionary = bubbles ? *bubbles : Value::null();
}

// For a logged-in user the local subscriptions are handed over before the refresh starts, so that
// codes known only here reach the server before its list is used to delete local ones.
void SubscribeGamesViewController::viewWillAppear(bool animated)
{
    SubscribedZonesViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&SubscribeGamesViewController::backViewController)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("订阅游戏"));
    if (PassportLoginState::checkUserIsLogin())
        reportLocalSubscriptions();
    // The refresh is started through the table, and pullTableViewDidTriggerRefresh does the work.
    // A hidden refresh view means no automatic refresh.
    if (!m_contentTableView->refreshViewHidden())
        m_contentTableView->startRefreshing();
}

void SubscribeGamesViewController::viewWillDisappear(bool animated)
{
    SubscribedZonesViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// Does nothing when the screen is not inside a navigation controller.
void SubscribeGamesViewController::backViewController()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---- Syncs -----------------------------------------------------------------

// Every local subscription is reported, then the server's codes fetched.
void SubscribeGamesViewController::reportLocalSubscriptions()
{
    // Zones and games go into one list, read afresh from the store and not from the arrays on
    // show. With nothing subscribed, an empty list is still handed on.
    Array entries;
    for (const auto& zone : DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones()))
        entries.push_back(subscriptionEntry(zone->gameCode, zone->name, zone->type));
    for (const Value& game : DatabaseManager::sharedDatabaseManager()->getAllSubscribedGames().value_or(Array()))
        entries.push_back(subscriptionEntry(codeOf(game), game["name"].stringValue(), typeOf(game)));
    m_serverSubscriptions->reportThenFetch(entries);
}

// Logged in, the steps ask about the server's codes too: they wait for the
// fetch on its way, or one fetched now.
void SubscribeGamesViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    // Each refresh waits for its own answers.
    m_bubbleFinnish = false;
    if (PassportLoginState::checkUserIsLogin()) {
        // requestSteps is not called here: takeSubscribeRelationship calls it on each of its
        // paths, once the codes are in the store.
        m_serverSubscriptions->fetch();
        return;
    }
    requestSteps();
}

// The common second half of a refresh, reached directly when logged out and through
// takeSubscribeRelationship when logged in.
void SubscribeGamesViewController::requestSteps()
{
    requestBubble();
    requestStrategyAndPCGame();
}

// The codes the server holds become the store's set of subscribed codes.
// A failed fetch, or an answer without a list, says nothing about them and
// is no reason to drop every local subscription: the steps go on with them.
void SubscribeGamesViewController::takeSubscribeRelationship(const Value& subscriptions)
{
    if (!subscriptions.isArray()) {
        requestSteps();
        return;
    }
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    // Codes are kept as text, the form std::to_string gives for the local codes they are compared
    // with below. A code sent twice is held once.
    std::set<std::string> codes;
    for (const Value& entry : subscriptions.asArray()) {
        const Value& code = entry["code"];
        std::string text = code.isString() ? code.asString() : std::to_string(code.longValue());
        codes.insert(text);
        store->insertGamecode(std::atoll(text.c_str()));
    }
    // Removes local codes the server does not hold: with 5 and 7 from the server and zones 5 and 9
    // here, 9 is deleted. An empty list from the server is still a list, so it clears them all.
    // value_or returns the list by value, so the deletions do not disturb the loop.
    for (const auto& zone : store->getAllSubscribedStrategy().value_or(DatabaseManager::Zones())) {
        if (!codes.contains(std::to_string(zone->gameCode)))
            store->deleteGamecode(zone->gameCode);
    }
    // The same comparison for games, which are kept as values, so their code goes through codeOf
    // first.
    for (const Value& game : store->getAllSubscribedGames().value_or(Array())) {
        if (!codes.contains(std::to_string(codeOf(game))))
            store->deleteGamecode(codeOf(game));
    }
    // Has to come last, so that the steps start from a store already in line with the server.
    requestSteps();
}

// A refresh that ended well leaves every shown code in the store's set of
// subscribed codes; one that failed shows what the store holds.
void SubscribeGamesViewController::answered(bool failed)
{
    // While other answers are still due the arrays and the store are left alone. Once the last is
    // in, they are settled before finishIfDone runs.
    if (isRefreshFinished()) {
        if (failed)
            getSubscribedCacheData();
        else
            rememberSubscribedCodes();
    }
    finishIfDone();
}

// Writes the codes of both arrays to the store. It only adds codes; removing them is done in
// takeSubscribeRelationship and deleteGame.
void SubscribeGamesViewController::rememberSubscribedCodes()
{
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    for (const auto& zone : m_strategyArray)
        store->insertGamecode(zone->gameCode);
    for (const Value& game : m_gameArray)
        store->insertGamecode(codeOf(game));
}

// Adds the game grid to whatever the base class reloads.
void SubscribeGamesViewController::reloadGrids()
{
    SubscribedZonesViewController::reloadGrids();
    m_gameCollectionView->reloadData();
}

// ---- Table -----------------------------------------------------------------

long SubscribeGamesViewController::numberOfSectionsInTableView(UITableView&)
{
    // Without games the second section goes, header included. The zone section stays even when
    // empty, since it holds the add tile.
    return m_gameArray.empty() ? 1 : 2;
}

CGFloat SubscribeGamesViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // The extra one is the add tile, so 4 zones need the height of 5 tiles. The count must match
    // numberOfItemInCollectionView, or the row would not fit its grid.
    if (indexPath.section() == 0)
        return gridHeight(static_cast<long>(m_strategyArray.size()) + 1);
    return gridHeight(static_cast<long>(m_gameArray.size()));
}

std::shared_ptr<UITableViewCell> SubscribeGamesViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Uses the same calculation the table is given for the row, so the grid and its row agree in
    // height.
    CGFloat height = tableView_heightForRowAtIndexPath(tableView, indexPath);
    if (indexPath.section() == 0)
        return gridRow(tableView, kZoneCellIdentifier, m_strategyCollectionView, height);
    return gridRow(tableView, kGameCellIdentifier, m_gameCollectionView, height);
}

std::shared_ptr<UIView> SubscribeGamesViewController::tableView_viewForHeaderInSection(UITableView& tableView, long section)
{
    auto header = sectionHeader(tableView, section == 0 ? "我的攻略" : "游戏订阅");
    // One edit button serves both grids, as they share m_isEdittingSubscribed.
    if (section == 0)
        addEditButton(*header, tableView);
    return header;
}

// ---- Grids -----------------------------------------------------------------

long SubscribeGamesViewController::numberOfItemInCollectionView(CustomCollectionView& grid)
{
    // Both grids have this screen as their source and are told apart by address.
    if (&grid == m_strategyCollectionView.get())
        return static_cast<long>(m_strategyArray.size()) + 1;
    return static_cast<long>(m_gameArray.size());
}

std::shared_ptr<CollectionViewCell> SubscribeGamesViewController::collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index)
{
    // The index may equal the number of zones, which is the place of the add tile, so
    // m_strategyArray must not be indexed with it unchecked.
    if (&grid == m_strategyCollectionView.get()) {
        auto cell = dequeueTile(grid, StrategyCollectionViewCell::kReuseIdentifier);
        showZoneTile(*cell, index);
        return cell;
    }
    auto cell = dequeueTile(grid, kGameTileIdentifier);
    std::weak_ptr<SubscribeGamesViewController> self = std::dynamic_pointer_cast<SubscribeGamesViewController>(sharedController());
    // A copy, because the handlers outlive this call and the array may be reordered or shortened
    // before a tap. deleteGame also relies on it: a reference into m_gameArray would not survive
    // its erase.
    const Value game = m_gameArray[static_cast<size_t>(index)];
    cell->loadData(game);
    // A dequeued tile may have shown another game, so bubble, handlers and edit state are set
    // again each time.
    cell->updateBubble(0);
    cell->setTapHandler([self, game](const StrategyCollectionViewCell::Data&) {
        if (auto page = self.lock())
            page->openGame(game);
    });
    cell->setDeleteHandler([self, game](const StrategyCollectionViewCell::Data&) {
        if (auto page = self.lock())
            page->deleteGame(game);
    });
    cell->setEditing_animated(m_isEdittingSubscribed, false);
    return cell;
}

bool SubscribeGamesViewController::collectionView_canEditItemAtIndex(CustomCollectionView&, long)
{
    return m_isEdittingSubscribed;
}

bool SubscribeGamesViewController::collectionView_canMoveItemAtIndex(CustomCollectionView& grid, long index)
{
    if (!m_isEdittingSubscribed)
        return false;
    // With 3 zones, indexes 0 to 2 can move and index 3, the add tile, cannot. The game grid has
    // no such tile.
    return &grid != m_strategyCollectionView.get() || index < static_cast<long>(m_strategyArray.size());
}

void SubscribeGamesViewController::collectionView_moveItemFromIndex_toIndex(CustomCollectionView& grid, long from, long to)
{
    if (&grid == m_strategyCollectionView.get()) {
        if (!moveZone(from, to))
            return;
    } else {
        // Both places are checked before anything changes, so a bad index leaves the order and the
        // store as they were.
        long count = static_cast<long>(m_gameArray.size());
        if (from < 0 || to < 0 || from >= count || to >= count)
            return;
        Value game = m_gameArray[static_cast<size_t>(from)];
        // The target index applies to the list after the removal: moving A from 0 to 2 in A, B, C
        // gives B, C, then B, C, A.
        m_gameArray.erase(m_gameArray.begin() + from);
        m_gameArray.insert(m_gameArray.begin() + to, game);
        // Each game is renumbered from 0, since one move shifts the places between the two indexes
        // as well. The number is stored as text.
        for (size_t place = 0; place < m_gameArray.size(); ++place) {
            Dictionary copy = m_gameArray[place].asDictionary();
            copy.set("sort", Value(std::to_string(place)));
            m_gameArray[place] = Value(std::move(copy));
        }
    }
    // Both lists are saved whichever grid changed. A refused move has returned before this point.
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    store->sortStrategy(m_strategyArray);
    store->sortGames(m_gameArray);
}

// ---- Taps ------------------------------------------------------------------

void SubscribeGamesViewController::openZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    // In edit mode a tap must not leave the screen.
    if (m_isEdittingSubscribed)
        return;
    DataReporter::trackEventMyCorrelationWithOperationName("订阅游戏攻略详情页");
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(makeZoneHome(zone), true);
}

void SubscribeGamesViewController::openGame(const Value& game)
{
    if (m_isEdittingSubscribed)
        return;
    DataReporter::trackEventMyCorrelationWithOperationName("订阅游戏游戏详情页");
    // Type 1 opens the QG detail screen; any other value, including 0 from unreadable text, opens
    // the PC one.
    RouteScreen screen = typeOf(game) == 1 ? RouteScreen::QGGameDetailViewController : RouteScreen::PCGameDetailsViewController;
    auto detail = RouteScreenRegistry::shared().makeScreen({ .screen = screen, .contentId = codeOf(game), .title = game["name"].stringValue() });
    // The screen is pushed only if the registry made one and there is a navigation controller to
    // take it.
    if (auto* navigation = navigationController(); navigation && detail)
        navigation->pushViewController_animated(detail, true);
}

void SubscribeGamesViewController::addZone()
{
    // In edit mode the add tile works only when no zones are left.
    if (m_isEdittingSubscribed && !m_strategyArray.empty())
        return;
    if (auto* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
    // Sent after the return to the root screen, and sent even when there is no navigation
    // controller.
    NSNotificationCenter::defaultCenter().postNotification(TabBarViewController::subscribeGamesNotification);
}

void SubscribeGamesViewController::deleteGame(const Value& game)
{
    // The last argument, false, asks the store to end the subscription.
    bool done = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(game["name"].stringValue(),
        game["icon"].stringValue(), codeOf(game), static_cast<int>(typeOf(game)), false);
    // The tile goes only if the store accepted the change, so the grid does not lose a game that
    // is still subscribed. Entries sharing the code go together.
    if (done)
        std::erase_if(m_gameArray, [&](const Value& each) { return codeOf(each) == codeOf(game); });
    // Called on failure too, with the result, so the base class learns of both outcomes.
    deleted(done);
}

void SubscribeGamesViewController::editSubscribedStrategyWithGame()
{
    DataReporter::trackEventMyCorrelationWithOperationName("订阅游戏编辑");
    SubscribedZonesViewController::editSubscribedStrategyWithGame();
}
