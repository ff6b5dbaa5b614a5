#include "Controller/Strategy/NewMyStrategyViewController.h"

#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "Controller/Strategy/SubscriptionSync.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/CustomCollectionView.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/PassportLoginState.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

namespace {

constexpr const char* kPageName = "攻略/订阅";
constexpr const char* kCellIdentifier = "cellIdentified";

} // namespace

NewMyStrategyViewController::NewMyStrategyViewController()
    : BaseUIViewController("NewMyStrategyViewController")
{
}

CGFloat NewMyStrategyViewController::scale() const
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

void NewMyStrategyViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
}

void NewMyStrategyViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<NewMyStrategyViewController>(sharedController());
    m_contentTableView = std::make_shared<SubscribeGamesPullTableView>(view()->bounds());
    m_contentTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_contentTableView->setDataSource(self);
    m_contentTableView->setDelegate(self);
    m_contentTableView->setPullDelegate(self);
    m_contentTableView->setLoadMoreViewHidden(true);
    view()->addSubview(m_contentTableView);
    m_strategyCollectionView = std::make_shared<CustomCollectionView>(CGRectMake(0, 0, view()->bounds().size.width, 0));
    m_strategyCollectionView->setCollectionDataSource(self);
    m_strategyCollectionView->setCollectionDelegate(self);
    m_strategyCollectionView->setSuperScorllView(m_contentTableView);
    m_strategyCollectionView->setFixedLastItem(true);
    m_strategyCollectionView->setTag(kGridTag);
    reloadStoredSubscriptions();
}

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
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    reloadStoredSubscriptions();
    m_contentTableView->reloadData();
    if (m_contentTableView->refreshViewHidden()) {
        pullTableViewDidTriggerRefresh(*m_contentTableView);
        return;
    }
    // Pulled down past the header's reach, the table starts its refresh.
    m_contentTableView->setContentOffset(CGPointMake(0, -60));
}

void NewMyStrategyViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
    m_isEdittingSubscribed = false;
    m_contentTableView->reloadData();
}

// ---- Refresh -----------------------------------------------------------

void NewMyStrategyViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Each refresh waits for its own three steps.
    m_bubbleFinnish = false;
    requestBubble();
    requestStrategyAndPCGame();
    if (PassportLoginState::checkUserIsLogin())
        NSNotificationCenter::defaultCenter().postNotification(kLoggedInRefreshNotification);
}

void NewMyStrategyViewController::requestBubble()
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

void NewMyStrategyViewController::requestStrategyAndPCGame()
{
    if (!m_subscriptionSync) {
        m_subscriptionSync = std::make_shared<SubscriptionSync>();
        m_subscriptionSync->delegate = std::dynamic_pointer_cast<SubscriptionSyncDelegate>(sharedController());
    }
    m_subscriptionSync->requestStrategyAndPCGame();
}

void NewMyStrategyViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request != m_bubbleRequest.get())
        return;
    m_bubbleFinnish = true;
    m_bubbleDictionary = result.value;
    finishIfDone();
}

void NewMyStrategyViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_bubbleRequest.get())
        return;
    m_bubbleFinnish = true;
    answered(true);
}

void NewMyStrategyViewController::subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones)
{
    m_strategyArray = std::move(zones);
    requestBubble();
}

void NewMyStrategyViewController::answered(bool failed)
{
    if (failed && m_bubbleFinnish && m_subscriptionSync && m_subscriptionSync->isFinished())
        reloadStoredSubscriptions();
    finishIfDone();
}

void NewMyStrategyViewController::finishIfDone()
{
    if (!m_bubbleFinnish || !m_subscriptionSync || !m_subscriptionSync->isFinished())
        return;
    m_strategyCollectionView->reloadData();
    m_contentTableView->stopRefreshing();
    m_contentTableView->reloadData();
}

// ---- Table -------------------------------------------------------------

long NewMyStrategyViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return 1;
}

CGSize NewMyStrategyViewController::sizeForItemInCollectionView(CustomCollectionView& grid)
{
    CGFloat width = (UIScreen::mainScreen().bounds().size.width - 4 * grid.itemEdgeInsets().left) / 3;
    return CGSizeMake(width, 112 * scale());
}

bool NewMyStrategyViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "sizeForItemInCollectionView" || selector == "pullTableViewDidTriggerRefresh";
}

CGFloat NewMyStrategyViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    long items = static_cast<long>(m_strategyArray.size()) + 1;
    long rows = (items + 2) / 3;
    auto insets = m_strategyCollectionView->itemEdgeInsets();
    return rows * (112 * scale() + insets.top) + insets.bottom;
}

std::shared_ptr<UITableViewCell> NewMyStrategyViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    CGRect frame = m_strategyCollectionView->frame();
    frame.size.height = tableView_heightForRowAtIndexPath(tableView, indexPath);
    m_strategyCollectionView->setFrame(frame);
    m_strategyCollectionView->reloadData();
    if (!cell->viewWithTag(kGridTag))
        cell->contentView()->addSubview(m_strategyCollectionView);
    return cell;
}

CGFloat NewMyStrategyViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return 38 * scale();
}

std::shared_ptr<UIView> NewMyStrategyViewController::tableView_viewForHeaderInSection(UITableView& tableView, long)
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
    title->setText("我的攻略");
    title->setTextColor(colorWithHexString("#383838").value_or(UIColor::darkGrayColor()));
    title->setFont(UIFont::systemFontOfSize(15 * s));
    title->setBackgroundColor(UIColor::clearColor());
    header->addSubview(title);
    auto edit = std::make_shared<UIButton>(CGRectMake(width - 60 * s, 0, 60 * s, 38 * s));
    edit->addTarget_action_forControlEvents(this, [this](UIControl&) { editSubscribedStrategyWithGame(); }, UIControlEventTouchUpInside);
    if (m_strategyArray.empty()) {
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

// ---- Grid ----------------------------------------------------------------

long NewMyStrategyViewController::numberOfItemInCollectionView(CustomCollectionView&)
{
    return static_cast<long>(m_strategyArray.size()) + 1;
}

std::shared_ptr<CollectionViewCell> NewMyStrategyViewController::collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index)
{
    auto cell = std::dynamic_pointer_cast<StrategyCollectionViewCell>(grid.dequeueReusableCellWithIdentifier(StrategyCollectionViewCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<StrategyCollectionViewCell>();
        cell->setDelegate(std::dynamic_pointer_cast<CollectionViewCellDelegate>(sharedController()));
    }
    std::weak_ptr<NewMyStrategyViewController> self = std::dynamic_pointer_cast<NewMyStrategyViewController>(sharedController());
    if (index >= static_cast<long>(m_strategyArray.size())) {
        cell->loadData(std::monostate());
        cell->updateBubble(0);
        cell->setTapHandler([self](const StrategyCollectionViewCell::Data&) {
            if (auto page = self.lock())
                page->addZone();
        });
        cell->setDeleteHandler({});
        cell->setEditing_animated(false, false);
        return cell;
    }
    const auto& zone = m_strategyArray[static_cast<size_t>(index)];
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

bool NewMyStrategyViewController::collectionView_canMoveItemAtIndex(CustomCollectionView&, long index)
{
    return m_isEdittingSubscribed && index < static_cast<long>(m_strategyArray.size());
}

void NewMyStrategyViewController::collectionView_moveItemFromIndex_toIndex(CustomCollectionView&, long from, long to)
{
    long count = static_cast<long>(m_strategyArray.size());
    if (from == count || to == count || from < 0 || to < 0 || from > count || to > count)
        return;
    auto zone = m_strategyArray[static_cast<size_t>(from)];
    m_strategyArray.erase(m_strategyArray.begin() + from);
    m_strategyArray.insert(m_strategyArray.begin() + to, zone);
    for (size_t place = 0; place < m_strategyArray.size(); ++place)
        m_strategyArray[place]->sort = static_cast<int32_t>(place);
    DatabaseManager::sharedDatabaseManager()->sortStrategy(m_strategyArray);
}

void NewMyStrategyViewController::openZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    if (m_isEdittingSubscribed)
        return;
    auto home = std::make_shared<StrategyHomeViewController>();
    home->setStrategyID(zone->ID);
    home->setTitleString(zone->name);
    home->setGameCode(zone->gameCode);
    if (auto app = AppDelegate::getAppDelegate(); app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(home, true);
}

void NewMyStrategyViewController::addZone()
{
    if (m_isEdittingSubscribed && !m_strategyArray.empty())
        return;
    NSNotificationCenter::defaultCenter().postNotification(kAddNotification);
}

void NewMyStrategyViewController::deleteZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(zone->gameCode), zone->name, false, "头条/攻略/我的订阅");
    if (!DatabaseManager::sharedDatabaseManager()->setStrategy_subscribe(*zone, false)) {
        ToastPresenter::showMessage("删除失败");
        return;
    }
    std::erase(m_strategyArray, zone);
    m_strategyCollectionView->reloadData();
    m_contentTableView->reloadData();
    ToastPresenter::showMessage("删除成功");
    if (m_strategyArray.empty()) {
        m_contentTableView->setRefreshViewHidden(false);
        m_isEdittingSubscribed = false;
    }
}

void NewMyStrategyViewController::editSubscribedStrategyWithGame()
{
    m_isEdittingSubscribed = !m_isEdittingSubscribed;
    m_contentTableView->setRefreshViewHidden(m_isEdittingSubscribed);
    m_strategyCollectionView->reloadData();
    m_contentTableView->reloadData();
}
