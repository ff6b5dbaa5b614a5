#include "Controller/Personal/Subscribe/SubscribeGamesViewController.h"

#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "Controller/Strategy/SubscriptionSync.h"
#include "Protocol/Personal/SubscribeRelationshipRequest.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/CustomCollectionView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/PassportLoginState.h"
#include "foundation/Protocol/SubscribeRequest.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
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

constexpr const char* kZoneCellIdentifier = "cellIdentified";
constexpr const char* kGameCellIdentifier = "gameCellIdentified";
constexpr const char* kGameTileIdentifier = "gameCollectionCellIdentifier";
constexpr const char* kDeletePosition = "我的/游戏/订阅游戏";
constexpr CGFloat kPromptHeight = 20;
constexpr CGFloat kTileInset = 13;

int64_t codeOf(const Value& game)
{
    const Value& code = game["gamecode"];
    return code.isString() ? std::atoll(code.asString().c_str()) : code.longValue();
}

long typeOf(const Value& game)
{
    const Value& type = game["type"];
    return type.isString() ? std::atol(type.asString().c_str()) : type.longValue();
}

Value subscriptionEntry(int64_t code, const std::string& name, long type)
{
    return Value::dictionary({ { "code", Value(std::to_string(code)) }, { "name", Value(name) }, { "type", Value(std::to_string(type)) } });
}

} // namespace

SubscribeGamesViewController::SubscribeGamesViewController()
    : BaseUIViewController("SubscribeGamesViewController")
{
}

SubscribeGamesViewController::~SubscribeGamesViewController()
{
    for (RequestBase* request : std::initializer_list<RequestBase*> { m_subscribeRequest.get(), m_subscribeRelationshipRequest.get(), m_bubbleRequest.get() }) {
        if (!request)
            continue;
        request->delegate.reset();
        request->successBlock = nullptr;
        request->failBlock = nullptr;
        request->cancel();
    }
}

CGFloat SubscribeGamesViewController::scale() const
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

void SubscribeGamesViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void SubscribeGamesViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<SubscribeGamesViewController>(sharedController());
    view()->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = view()->bounds();
    m_promptLabel = std::make_shared<UILabel>(CGRectMake(0, 0, bounds.size.width, kPromptHeight));
    m_promptLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_promptLabel->setBackgroundColor(colorWithHexString("#eeeeee").value_or(UIColor::lightGrayColor()));
    m_promptLabel->setFont(UIFont::systemFontOfSize(10));
    m_promptLabel->setTextAlignment(NSTextAlignment::Center);
    m_promptLabel->setTextColor(colorWithHexString("#7e7e7e").value_or(UIColor::grayColor()));
    if (!Config::isLocalAdHidden())
        m_promptLabel->setText(kPrompt);
    view()->addSubview(m_promptLabel);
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
    getSubscribedCacheData();
    loadBubbleCache();
    m_strategyCollectionView = makeGrid(true);
    m_gameCollectionView = makeGrid(false);
}

std::shared_ptr<CustomCollectionView> SubscribeGamesViewController::makeGrid(bool fixedLastItem)
{
    auto self = std::dynamic_pointer_cast<SubscribeGamesViewController>(sharedController());
    auto grid = std::make_shared<CustomCollectionView>(CGRectMake(0, 0, view()->bounds().size.width, 0));
    grid->setCollectionDataSource(self);
    grid->setCollectionDelegate(self);
    grid->setSuperScorllView(m_contentTableView);
    grid->setItemEdgeInsets({ 10, kTileInset, 0, 0 });
    grid->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    grid->setFixedLastItem(fixedLastItem);
    grid->setTag(kGridTag);
    grid->reloadData();
    return grid;
}

void SubscribeGamesViewController::getSubscribedCacheData()
{
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    m_strategyArray = store->getAllSubscribedStrategy().value_or(DatabaseManager::Zones());
    m_gameArray = store->getAllSubscribedGames().value_or(Array());
}

void SubscribeGamesViewController::loadBubbleCache()
{
    auto bubbles = BubbleRequest().getCachedStrategyBubble();
    m_bubbleDictionary = bubbles ? *bubbles : Value::null();
}

void SubscribeGamesViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&SubscribeGamesViewController::backViewController)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("订阅游戏"));
    if (PassportLoginState::checkUserIsLogin())
        reportLocalSubscriptions();
    if (!m_contentTableView->refreshViewHidden())
        m_contentTableView->startRefreshing();
}

void SubscribeGamesViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void SubscribeGamesViewController::backViewController()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---- Syncs -----------------------------------------------------------------

// The server's codes are fetched only once the report of the local
// subscriptions has answered or failed, so that they hold them: a fetch that
// overtook the report would unsubscribe what was just reported.
void SubscribeGamesViewController::reportLocalSubscriptions()
{
    Array entries;
    for (const auto& zone : DatabaseManager::sharedDatabaseManager()->getAllSubscribedStrategy().value_or(DatabaseManager::Zones()))
        entries.push_back(subscriptionEntry(zone->gameCode, zone->name, zone->type));
    for (const Value& game : DatabaseManager::sharedDatabaseManager()->getAllSubscribedGames().value_or(Array()))
        entries.push_back(subscriptionEntry(codeOf(game), game["name"].stringValue(), typeOf(game)));
    if (!m_subscribeRequest)
        m_subscribeRequest = std::make_shared<SubscribeRequest>();
    std::weak_ptr<SubscribeGamesViewController> weak = std::dynamic_pointer_cast<SubscribeGamesViewController>(sharedController());
    auto fetch = [weak](RequestHelper&, auto&&) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_isReporting = false;
        self->fetchSubscribeRelationship();
    };
    m_subscribeRequest->successBlock = fetch;
    m_subscribeRequest->failBlock = fetch;
    m_isReporting = true;
    m_subscribeRequest->reportSubscribed_subscribeStatus(entries, true);
}

void SubscribeGamesViewController::fetchSubscribeRelationship()
{
    if (!PassportLoginState::checkUserIsLogin())
        return;
    if (!m_subscribeRelationshipRequest) {
        m_subscribeRelationshipRequest = std::make_shared<SubscribeRelationshipRequest>();
        m_subscribeRelationshipRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    m_subscribeRelationshipRequest->fecthSubscribeRelationship();
}

void SubscribeGamesViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    // Each refresh waits for its own answers.
    m_bubbleFinnish = false;
    if (!m_isReporting)
        fetchSubscribeRelationship();
    requestBubble();
    requestStrategyAndPCGame();
}

void SubscribeGamesViewController::requestBubble()
{
    if (!m_bubbleRequest) {
        m_bubbleRequest = std::make_shared<BubbleRequest>();
        m_bubbleRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    m_bubbleRequest->cancel();
    Array zones;
    for (const auto& zone : m_strategyArray)
        zones.push_back(BubbleRequest::zoneItem(zone->ID, m_bubbleDictionary));
    m_bubbleRequest->requsetUpdateCountWithIDList(zones);
}

void SubscribeGamesViewController::requestStrategyAndPCGame()
{
    if (!m_subscriptionSync) {
        m_subscriptionSync = std::make_shared<SubscriptionSync>();
        m_subscriptionSync->delegate = std::dynamic_pointer_cast<SubscriptionSyncDelegate>(sharedController());
        m_subscriptionSync->dropsMobileGamesWhenNoneAnswered = true;
    }
    m_subscriptionSync->requestStrategyAndPCGame();
}

void SubscribeGamesViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request == m_subscribeRelationshipRequest.get()) {
        takeSubscribeRelationship(result.value);
        return;
    }
    if (&request != m_bubbleRequest.get())
        return;
    m_bubbleFinnish = true;
    m_bubbleDictionary = result.value;
    finishIfDone();
}

void SubscribeGamesViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_bubbleRequest.get())
        return;
    m_bubbleFinnish = true;
    answered(true);
}

// The codes the server holds become the store's set of subscribed codes.
// An answer without a list says nothing about them, and is no reason to drop
// every local subscription.
void SubscribeGamesViewController::takeSubscribeRelationship(const Value& subscriptions)
{
    if (!subscriptions.isArray())
        return;
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    std::set<std::string> codes;
    for (const Value& entry : subscriptions.asArray()) {
        const Value& code = entry["code"];
        std::string text = code.isString() ? code.asString() : std::to_string(code.longValue());
        codes.insert(text);
        store->insertGamecode(std::atoll(text.c_str()));
    }
    for (const auto& zone : store->getAllSubscribedStrategy().value_or(DatabaseManager::Zones())) {
        if (!codes.contains(std::to_string(zone->gameCode)))
            store->deleteGamecode(zone->gameCode);
    }
    for (const Value& game : store->getAllSubscribedGames().value_or(Array())) {
        if (!codes.contains(std::to_string(codeOf(game))))
            store->deleteGamecode(codeOf(game));
    }
    requestBubble();
    requestStrategyAndPCGame();
}

void SubscribeGamesViewController::subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones)
{
    m_strategyArray = std::move(zones);
    requestBubble();
}

// A refresh that ended well leaves every shown code in the store's set of
// subscribed codes; one that failed shows what the store holds.
void SubscribeGamesViewController::answered(bool failed)
{
    if (m_bubbleFinnish && m_subscriptionSync && m_subscriptionSync->isFinished()) {
        if (failed)
            getSubscribedCacheData();
        else
            rememberSubscribedCodes();
    }
    finishIfDone();
}

void SubscribeGamesViewController::rememberSubscribedCodes()
{
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    for (const auto& zone : m_strategyArray)
        store->insertGamecode(zone->gameCode);
    for (const Value& game : m_gameArray)
        store->insertGamecode(codeOf(game));
}

void SubscribeGamesViewController::finishIfDone()
{
    if (!m_bubbleFinnish || !m_subscriptionSync || !m_subscriptionSync->isFinished())
        return;
    m_strategyCollectionView->reloadData();
    m_gameCollectionView->reloadData();
    m_contentTableView->stopRefreshing();
    m_contentTableView->reloadData();
}

// ---- Table -----------------------------------------------------------------

long SubscribeGamesViewController::numberOfSectionsInTableView(UITableView&)
{
    return m_gameArray.empty() ? 1 : 2;
}

long SubscribeGamesViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return 1;
}

CGFloat SubscribeGamesViewController::gridHeight(long items) const
{
    long rows = (items + 2) / 3;
    UIEdgeInsets insets = m_strategyCollectionView->itemEdgeInsets();
    return static_cast<CGFloat>(rows) * (112 * scale() + insets.top) + insets.bottom;
}

CGFloat SubscribeGamesViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 0)
        return gridHeight(static_cast<long>(m_strategyArray.size()) + 1);
    return gridHeight(static_cast<long>(m_gameArray.size()));
}

std::shared_ptr<UITableViewCell> SubscribeGamesViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    bool zones = indexPath.section() == 0;
    const char* identifier = zones ? kZoneCellIdentifier : kGameCellIdentifier;
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    auto& grid = zones ? m_strategyCollectionView : m_gameCollectionView;
    CGRect frame = grid->frame();
    frame.size.height = tableView_heightForRowAtIndexPath(tableView, indexPath);
    grid->setFrame(frame);
    if (!cell->viewWithTag(kGridTag))
        cell->contentView()->addSubview(grid);
    grid->reloadData();
    return cell;
}

CGFloat SubscribeGamesViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return 40 * scale();
}

std::shared_ptr<UIView> SubscribeGamesViewController::tableView_viewForHeaderInSection(UITableView& tableView, long section)
{
    CGFloat s = scale();
    CGFloat width = tableView.bounds().size.width;
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 38 * s));
    header->setBackgroundColor(UIColor::whiteColor());
    auto dot = std::make_shared<UIView>(CGRectMake(14 * s, 17 * s, 4 * s, 4 * s));
    dot->setBackgroundColor(colorWithHexString("#ff9308").value_or(UIColor::orangeColor()));
    dot->setCornerRadius(2 * s);
    header->addSubview(dot);
    auto title = std::make_shared<UILabel>(CGRectMake(25 * s, 10 * s, 120 * s, 20 * s));
    title->setText(section == 0 ? "我的攻略" : "游戏订阅");
    title->setTextColor(colorWithHexString("#383838").value_or(UIColor::darkGrayColor()));
    title->setFont(UIFont::systemFontOfSize(15 * s));
    title->setBackgroundColor(UIColor::clearColor());
    header->addSubview(title);
    if (section != 0)
        return header;
    auto edit = std::make_shared<UIButton>(CGRectMake(width - 60 * s, 0, 60 * s, 38 * s));
    edit->addTarget_action_forControlEvents(this, [this](UIControl&) { editSubscribedStrategyWithGame(); }, UIControlEventTouchUpInside);
    if (m_strategyArray.empty() && m_gameArray.empty()) {
        edit->setHidden(true);
        tableView.setEditing(false);
    } else {
        auto picture = std::make_shared<UIImageView>(CGRectMake(11 * s, 8 * s, 39 * s, 22 * s));
        picture->setImage(UIImage::imageNamed(m_isEdittingSubscribed ? "complete_btn_normal" : "edit_btn_normal"));
        edit->addSubview(picture);
        edit->setTitle_forState(std::string(m_isEdittingSubscribed ? "完成" : "编辑"), UIControlStateNormal);
        edit->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
        edit->titleLabel()->setFont(UIFont::systemFontOfSize(9 * s));
        edit->bringSubviewToFront(edit->titleLabel().get());
    }
    header->addSubview(edit);
    return header;
}

// ---- Grids -----------------------------------------------------------------

long SubscribeGamesViewController::numberOfItemInCollectionView(CustomCollectionView& grid)
{
    if (&grid == m_strategyCollectionView.get())
        return static_cast<long>(m_strategyArray.size()) + 1;
    return static_cast<long>(m_gameArray.size());
}

CGSize SubscribeGamesViewController::sizeForItemInCollectionView(CustomCollectionView&)
{
    CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    return CGSizeMake((screenWidth - 4 * kTileInset) / 3, 112 * scale());
}

bool SubscribeGamesViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "sizeForItemInCollectionView" || selector == "pullTableViewDidTriggerRefresh";
}

std::shared_ptr<CollectionViewCell> SubscribeGamesViewController::collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index)
{
    bool zones = &grid == m_strategyCollectionView.get();
    const char* identifier = zones ? StrategyCollectionViewCell::kReuseIdentifier : kGameTileIdentifier;
    auto cell = std::dynamic_pointer_cast<StrategyCollectionViewCell>(grid.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = std::make_shared<StrategyCollectionViewCell>(identifier);
        cell->setAutoresizingMask(UIViewAutoresizingNone);
        cell->setDelegate(std::dynamic_pointer_cast<CollectionViewCellDelegate>(sharedController()));
    }
    std::weak_ptr<SubscribeGamesViewController> self = std::dynamic_pointer_cast<SubscribeGamesViewController>(sharedController());
    if (!zones) {
        const Value game = m_gameArray[static_cast<size_t>(index)];
        cell->loadData(game);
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
    if (index >= static_cast<long>(m_strategyArray.size())) {
        cell->loadData(std::monostate());
        cell->updateBubble(0);
        cell->setTapHandler([self](const StrategyCollectionViewCell::Data&) {
            if (auto page = self.lock())
                page->addTileTapped();
        });
        cell->setDeleteHandler({});
        cell->setEditing_animated(false, false);
        return cell;
    }
    const auto zone = m_strategyArray[static_cast<size_t>(index)];
    cell->loadData(zone);
    cell->updateBubble(m_bubbleDictionary[std::to_string(zone->ID)]["count"].longValue());
    cell->setTapHandler([self, zone](const StrategyCollectionViewCell::Data&) {
        if (auto page = self.lock())
            page->openZone(zone);
    });
    cell->setDeleteHandler([self, zone](const StrategyCollectionViewCell::Data&) {
        if (auto page = self.lock())
            page->deleteZone(zone);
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
    return &grid != m_strategyCollectionView.get() || index < static_cast<long>(m_strategyArray.size());
}

void SubscribeGamesViewController::collectionView_moveItemFromIndex_toIndex(CustomCollectionView& grid, long from, long to)
{
    if (&grid == m_strategyCollectionView.get()) {
        long count = static_cast<long>(m_strategyArray.size());
        if (from < 0 || to < 0 || from >= count || to >= count)
            return;
        auto zone = m_strategyArray[static_cast<size_t>(from)];
        m_strategyArray.erase(m_strategyArray.begin() + from);
        m_strategyArray.insert(m_strategyArray.begin() + to, zone);
        for (size_t place = 0; place < m_strategyArray.size(); ++place)
            m_strategyArray[place]->sort = static_cast<int32_t>(place);
    } else {
        long count = static_cast<long>(m_gameArray.size());
        if (from < 0 || to < 0 || from >= count || to >= count)
            return;
        Value game = m_gameArray[static_cast<size_t>(from)];
        m_gameArray.erase(m_gameArray.begin() + from);
        m_gameArray.insert(m_gameArray.begin() + to, game);
        for (size_t place = 0; place < m_gameArray.size(); ++place) {
            Dictionary copy = m_gameArray[place].asDictionary();
            copy.set("sort", Value(std::to_string(place)));
            m_gameArray[place] = Value(std::move(copy));
        }
    }
    auto* store = DatabaseManager::sharedDatabaseManager().get();
    store->sortStrategy(m_strategyArray);
    store->sortGames(m_gameArray);
}

// ---- Taps ------------------------------------------------------------------

void SubscribeGamesViewController::openZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    if (m_isEdittingSubscribed)
        return;
    DataReporter::trackEventMyCorrelationWithOperationName("订阅游戏攻略详情页");
    auto home = std::make_shared<StrategyHomeViewController>();
    home->setStrategyID(zone->ID);
    home->setTitleString(zone->name);
    home->setGameCode(zone->gameCode);
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(home, true);
}

void SubscribeGamesViewController::openGame(const Value& game)
{
    if (m_isEdittingSubscribed)
        return;
    DataReporter::trackEventMyCorrelationWithOperationName("订阅游戏游戏详情页");
    RouteScreen screen = typeOf(game) == 1 ? RouteScreen::QGGameDetailViewController : RouteScreen::PCGameDetailsViewController;
    auto detail = RouteScreenRegistry::shared().makeScreen({ .screen = screen, .contentId = codeOf(game), .title = game["name"].stringValue() });
    if (auto* navigation = navigationController(); navigation && detail)
        navigation->pushViewController_animated(detail, true);
}

void SubscribeGamesViewController::addTileTapped()
{
    if (m_isEdittingSubscribed && !m_strategyArray.empty())
        return;
    if (auto* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
    NSNotificationCenter::defaultCenter().postNotification(TabBarViewController::subscribeGamesNotification);
}

void SubscribeGamesViewController::deleteZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(zone->gameCode), zone->name, false, kDeletePosition);
    bool done = DatabaseManager::sharedDatabaseManager()->setStrategy_subscribe(*zone, false);
    if (done)
        std::erase(m_strategyArray, zone);
    deleted(done);
}

void SubscribeGamesViewController::deleteGame(const Value& game)
{
    bool done = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(game["name"].stringValue(),
        game["icon"].stringValue(), codeOf(game), static_cast<int>(typeOf(game)), false);
    if (done)
        std::erase_if(m_gameArray, [&](const Value& each) { return codeOf(each) == codeOf(game); });
    deleted(done);
}

void SubscribeGamesViewController::deleted(bool done)
{
    if (!done) {
        ToastPresenter::showMessage("删除失败");
        return;
    }
    m_strategyCollectionView->reloadData();
    m_gameCollectionView->reloadData();
    m_contentTableView->reloadData();
    ToastPresenter::showMessage("删除成功");
    if (m_strategyArray.empty() && m_gameArray.empty()) {
        m_contentTableView->setRefreshViewHidden(false);
        m_isEdittingSubscribed = false;
        m_contentTableView->reloadData();
    }
}

void SubscribeGamesViewController::editSubscribedStrategyWithGame()
{
    DataReporter::trackEventMyCorrelationWithOperationName("订阅游戏编辑");
    m_isEdittingSubscribed = !m_isEdittingSubscribed;
    m_contentTableView->setRefreshViewHidden(m_isEdittingSubscribed);
    m_strategyCollectionView->reloadData();
    m_gameCollectionView->reloadData();
    m_contentTableView->reloadData();
}
