/*
 * Builds the games index screen and keeps its table, header and status panel in step with the data
 * helper. On appearance it picks between a refresh, a first load and a plain reload; the helper
 * answers through the finish callbacks, which update the footer, the panel and the header and then
 * reload the table. Rows are read straight from the helper's list, so a change to that list needs
 * a reload. The last panel state is kept in m_indexDataState and decides whether a tap on the
 * panel retries. viewDidLoad must come first, as the appearance, callback and row methods use the
 * table, header and helper unchecked.
 */
#include "Controller/Game/GameIndexViewController.h"

#include "Controller/Game/DailyPromotionListViewController.h"
#include "Controller/Game/GameClassifyViewController.h"
#include "Controller/Game/GameGradeViewController.h"
#include "Controller/Game/GameIndexHeadView.h"
#include "Controller/Game/GameIndexHelper.h"
#include "Controller/Game/GameIndexTableCell.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/GridControl.h"
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Model/Game/Game.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBarController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/TabBarViewController.h"

namespace {

// Taken off the status panel's height so that it ends above the tab bar, although the table itself
// fills the view.
constexpr CGFloat kTabBarHeight = 49;

std::shared_ptr<Game> gameOf(const Value& element)
{
    auto game = std::make_shared<Game>();
    game->setAttributesWithDictionary(element);
    return game;
}

} // namespace

GameIndexViewController::GameIndexViewController()
    : BaseUIViewController("GameIndexViewController")
{
}

void GameIndexViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // A repeated call keeps the table, header and helper already built; new ones would lose the
    // loaded data.
    if (m_homeListTableView)
        return;
    auto self = sharedController();
    m_homeListTableView = std::make_shared<PullTableView>(view()->bounds());
    m_homeListTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_homeListTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_homeListTableView->setBackgroundColor(UIColor::whiteColor());
    m_homeListTableView->setRowHeight(kRowHeight);
    m_homeListTableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_homeListTableView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(self));
    m_homeListTableView->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    m_homeListTableView->setRefreshViewHidden(false);
    // The footer stays hidden until a finished load reports through isMoreData that there is
    // another page.
    m_homeListTableView->setLoadMoreViewHidden(true);
    m_homeListTableView->setStateViewHidden(true);
    m_homeListTableView->setTableRefreshID("qg_index_table_refresh_id_ooxx");
    m_headView = GameIndexHeadView::create(CGRectMake(0, 0, m_homeListTableView->frame().size.width, kHeaderHeight), this,
        whileAlive(&GameIndexViewController::buttonClick));
    // The header stores this closure and the controller owns the header, so a strong capture would
    // be a cycle that keeps both alive.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    // Tells the header whether this screen is the app's top one; the answer is false once the
    // controller is gone.
    m_headView->setIndexOnTop([weakSelf] {
        auto app = AppDelegate::getAppDelegate();
        auto self = weakSelf.lock();
        return app && self && app->topViewController() == self.get();
    });
    m_homeListTableView->setTableHeaderView(m_headView);
    view()->addSubview(m_homeListTableView);
    m_indexHelper = GameIndexHelper::create(std::dynamic_pointer_cast<GameIndexHelperDelegate>(self));
    // The helper exists only from here on, which is why the ad lookup is set after the header is
    // built. The weak pointer keeps the header from prolonging the helper's life; without a helper
    // the lookup yields null.
    std::weak_ptr<GameIndexHelper> weakHelper = m_indexHelper;
    m_headView->setAdLookup([weakHelper](const Value& topic) {
        auto helper = weakHelper.lock();
        return helper ? helper->adForTopic(topic) : nullptr;
    });
}

std::shared_ptr<UIView> GameIndexViewController::navigationTitleView()
{
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    // Half the text's width is taken off 128 to centre it there: a text 60 wide gets x = 98.
    return GameSearchScreen::searchBox(275, CGPointMake(150, 15),
        [](CGFloat textWidth, const CGRect&) { return CGPointMake(128 - textWidth / 2, 9); },
        [weakSelf] {
            if (auto self = std::static_pointer_cast<GameIndexViewController>(weakSelf.lock()))
                self->searchAction();
        });
}

void GameIndexViewController::viewWillAppear(bool animated)
{
    // The bar item belongs to the tab bar controller, not to this screen, so its title and buttons
    // are set again at each appearance.
    if (auto* tabs = tabBarController()) {
        auto& item = tabs->navigationItem();
        item->setTitleView(navigationTitleView());
        item->setLeftBarButtonItem(nullptr);
        item->setRightBarButtonItem(nullptr);
    }
    BaseUIViewController::viewWillAppear(animated);
    m_homeListTableView->setStateViewHidden(true);
    // Both parts must be held to skip loading: with games but no topics, a cache still in date
    // leads to Load, not to a bare reload.
    bool haveBoth = !m_indexHelper->listDataItems().empty() && !m_indexHelper->topicDataItems().empty();
    if (m_indexHelper->cacheTimeout()) {
        if (m_indexHelper->haveDataShow()) {
            // Old content stays visible under the refresh animation. enLoad is not called here
            // because the table's refresh reaches it through pullTableViewDidTriggerRefresh.
            m_homeListTableView->startRefreshing();
        } else {
            showStatView_special(JumboStatusView::kLoading, true);
            m_indexHelper->enLoad();
        }
    } else if (haveBoth) {
        m_homeListTableView->reloadData();
    } else {
        showStatView_special(JumboStatusView::kLoading, true);
        m_indexHelper->Load();
    }
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void GameIndexViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void GameIndexViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // The carousel returns to its start before new topics come, as an offset kept from a longer
    // set could lie beyond a shorter one.
    m_headView->stopScrolling();
    m_headView->carouselView()->setContentOffset(CGPointZero);
    m_indexHelper->enLoad();
}

void GameIndexViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    m_indexHelper->listLoadMore();
}

// Lists the delegate callbacks offered to callers that ask before calling; a new optional callback
// must be added here too, or they will take it as not implemented.
bool GameIndexViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore" || selector == "listLoadFinish"
        || selector == "topicLoadFinish" || selector == "loadAllFinish" || selector == "isTableRefreshing";
}

bool GameIndexViewController::isTableRefreshing()
{
    return m_homeListTableView->isRefreshing();
}

bool GameIndexViewController::isTableLoadingMore()
{
    return m_homeListTableView->isLoadingMore();
}

// Shared end of listLoadFinish and loadAllFinish. It ends both animations, as the load may have
// begun with a pull or with the footer, so anything that depends on isTableLoadingMore must be
// decided before this call.
void GameIndexViewController::finishTable()
{
    m_homeListTableView->reloadData();
    m_homeListTableView->stopRefreshing();
    m_homeListTableView->stopLoadingMore();
    m_homeListTableView->setStateViewHidden(true);
}

void GameIndexViewController::listLoadFinish(GameIndexHelper& helper)
{
    m_homeListTableView->setStateViewHidden(true);
    // The panel object is kept for reuse; setTableState below puts it back if the list is still
    // empty.
    if (m_statusView)
        m_statusView->removeFromSuperview();
    m_homeListTableView->setLoadMoreViewHidden(!helper.isMoreData());
    setTableState(helper);
    finishTable();
}

void GameIndexViewController::showTopics(GameIndexHelper& helper)
{
    m_headView->setDataItems(helper.topicDataItems());
    m_headView->reloadData();
}

// The header shows its error only when the topic load failed and no topics are held. Topics from
// an earlier load survive a failure, and an empty answer that did not fail is shown as an empty
// set.
void GameIndexViewController::topicLoadFinish(GameIndexHelper& helper)
{
    if (!helper.topicDataItems().empty() || helper.topicState() != GameIndexHelper::Failed)
        showTopics(helper);
    else
        m_headView->error();
}

void GameIndexViewController::loadAllFinish(GameIndexHelper& helper)
{
    m_homeListTableView->setStateViewHidden(true);
    if (m_statusView)
        m_statusView->removeFromSuperview();
    m_homeListTableView->setLoadMoreViewHidden(!helper.isMoreData());
    // A failed or empty list may leave nothing to scroll, so the tab bar is shown outright instead
    // of waiting for scroll events.
    if (helper.listState() == GameIndexHelper::Failed || helper.listState() == GameIndexHelper::Empty) {
        if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
            app->tabBarViewController()->setTabbarHidden(false);
    }
    // Cached rows fill in for an empty list, except while loading more. This has to precede the
    // checks below, which look at what the helper now holds.
    if (!isTableLoadingMore() && helper.listDataItems().empty() && helper.cache())
        helper.improtListCacheData();
    // The whole-screen failure needs both nothing to show and allFail. If just the list failed,
    // setTableState puts its panel under the header and the topics stay in view.
    if (helper.haveDataShow() || !helper.allFail())
        setTableState(helper);
    else
        showStatView_special(JumboStatusView::kFailed, true);
    topicLoadFinish(helper);
    finishTable();
}

// Rows win over the load state: a failed load with rows still held shows no panel. Without rows, a
// failure goes under the header, while an empty result covers the whole screen only if there are
// no topics either; with 3 topics it also stays under the header.
void GameIndexViewController::setTableState(GameIndexHelper& helper)
{
    if (!helper.listDataItems().empty()) {
        if (m_statusView)
            m_statusView->removeFromSuperview();
        return;
    }
    if (helper.listState() == GameIndexHelper::Failed)
        showStatView_special(JumboStatusView::kFailed, false);
    else
        showStatView_special(JumboStatusView::kEmpty, helper.topicDataItems().empty());
}

// Changes the panel's state without moving it or changing its tap action, so a retry can turn a
// failed panel into a loading one in place.
void GameIndexViewController::setStatusView(long state)
{
    if (!m_statusView)
        m_statusView = std::make_shared<JumboStatusView>(view()->bounds());
    m_indexDataState = state;
    m_statusView->setViewState_withTip(state, std::nullopt);
}

void GameIndexViewController::showStatView_special(long state, bool wholeScreen)
{
    // The two layouts have different parents, the screen's view or the table, so the panel leaves
    // the old one before it is placed again.
    if (m_statusView)
        m_statusView->removeFromSuperview();
    setStatusView(state);
    CGSize table = m_homeListTableView->frame().size;
    // The same panel serves both layouts; without this removal a tap could run the handler of the
    // earlier layout as well.
    m_statusView->removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
    if (wholeScreen) {
        // With a table 568 points high the panel is 568 - 49 = 519 high.
        m_statusView->setFrame(CGRectMake(0, 0, table.width, table.height - kTabBarHeight));
        m_statusView->addTarget_action_forControlEvents(this, whileAlive(&GameIndexViewController::refreshButtonCheck), UIControlEventTouchUpInside);
        view()->addSubview(m_statusView);
        return;
    }
    // Inside the table the panel scrolls along with the header above it. For a table 568 high it
    // starts at 207 and is 568 - 207 - 49 = 312 high.
    m_statusView->setFrame(CGRectMake(0, kHeaderHeight, table.width, table.height - kHeaderHeight - kTabBarHeight));
    m_statusView->addTarget_action_forControlEvents(this, whileAlive(&GameIndexViewController::refreshListButtonCheck), UIControlEventTouchUpInside);
    m_homeListTableView->addSubview(m_statusView);
}

void GameIndexViewController::refreshButtonCheck(UIControl&)
{
    // Taps on a loading or empty panel do nothing. As the state turns to loading before the
    // request starts, a second tap during the load does not start another.
    if (m_indexDataState != JumboStatusView::kFailed)
        return;
    setStatusView(JumboStatusView::kLoading);
    m_indexHelper->enLoad();
}

void GameIndexViewController::refreshListButtonCheck(UIControl&)
{
    if (m_indexDataState != JumboStatusView::kFailed)
        return;
    setStatusView(JumboStatusView::kLoading);
    // Asks for the list alone, as this panel sits under a header whose topics have their own retry
    // button.
    m_indexHelper->loadListData();
}

long GameIndexViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_indexHelper->listDataItems().size());
}

std::shared_ptr<UITableViewCell> GameIndexViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameIndexTableCell>(tableView.dequeueReusableCellWithIdentifier(GameIndexTableCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<GameIndexTableCell>(GameIndexTableCell::kReuseIdentifier, this, whileAlive(&GameIndexViewController::itemClick));
    const auto& rows = m_indexHelper->listDataItems();
    auto row = static_cast<size_t>(indexPath.row());
    // Keeps the index below within range if the table asks for a row that the helper's list no
    // longer has.
    if (row >= rows.size())
        return cell;
    const Value& games = rows[row];
    // A row is itself an array of games, with the first taken as present; an odd last game has no
    // partner and passes null for the right tile.
    cell->setAGridModel_bGridModel_indexPath(gameOf(games[0]), games.size() > 1 ? gameOf(games[1]) : nullptr, indexPath);
    return cell;
}

void GameIndexViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}

void GameIndexViewController::itemClick(UIControl& sender)
{
    auto* grid = dynamic_cast<GridControl*>(&sender);
    if (!grid || !grid->game())
        return;
    // The index counts from 0 and the reported position from 1, so the ten places are indexes 0 to
    // 9, the tiles of rows 0 to 4; index 9 is reported as "第10位".
    if (grid->index() <= 9)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("游戏首页", "第" + std::to_string(grid->index() + 1) + "位");
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(QGGameDetailViewController::make(grid->game()->gameId), true);
}

// One handler for the header's buttons, told apart by tag. The entry buttons choose a screen that
// is pushed at the end; without a navigation controller nothing is pushed.
void GameIndexViewController::buttonClick(UIControl& sender)
{
    std::shared_ptr<UIViewController> screen;
    switch (sender.tag()) {
    case GameIndexHeadView::kGradeTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "游戏新游评分");
        screen = std::make_shared<GameGradeViewController>();
        break;
    case GameIndexHeadView::kTopTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "游戏排行榜");
        screen = std::make_shared<GameTopViewController>();
        break;
    case GameIndexHeadView::kClassifyTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "游戏分类");
        screen = std::make_shared<GameClassifyViewController>();
        break;
    case GameIndexHeadView::kDailyTag:
        screen = std::make_shared<DailyPromotionListViewController>();
        break;
    // Reloads the topics alone and returns, as there is no screen to push; the result comes back
    // through topicLoadFinish.
    case GameIndexHeadView::kRetryTag:
        m_headView->loading();
        m_indexHelper->loadTopicData();
        return;
    default:
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(screen, true);
}

void GameIndexViewController::searchAction()
{
    GameSearchScreen::open(*this, "游戏首页");
}
