/*
 * Runs the tables of four game lists for a screen that holds them, as their data source, delegate
 * and request receiver. A list's table, request and rows share one index in m_lists, and callbacks
 * find that index by comparing the address of the table or request they are given. Loads go out
 * through phoneListRequestIndex, and answers change the rows and table of the matching list. The
 * find-games list has the filter panel as its header and takes its address from the choice made
 * there. Objects come from create, which connects the panel's delegates.
 */
#include "Controller/Game/PhoneViewLogic.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/GameListLoading.h"
#include "Controller/Game/GameRankRows.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/BaseUIViewController.h"

namespace {

// Indexed by list, with the 99 picks at 0 and the total rank at 1. PhoneGameListViewController
// numbers these two the other way round, so an index of one must not be used with the other.
struct PhoneListInfo {
    const char* path;
    const char* cacheKey;
    const char* name;
    const char* reportName;
};

constexpr PhoneListInfo kListInfo[] = {
    { "rank/ninenine", "qg_game_nine_nine_list_cache", "99精品排行榜", "排行榜手游99精品" },
    { "rank/main", "qg_game_main_list_cache", "总排行排行榜", "排行榜手游总排行" },
    { "rank/rise", "qg_game_rise_list_cache", "上升最快排行榜", "排行榜手游上升最快" },
    { nullptr, nullptr, "找游戏排行榜", "排行榜手游找游戏" },
};

// Indexed by the row in the category group, not by the category's code; the first entry, all
// types, is also the fallback.
constexpr const char* kCategoryPages[] = { "游戏/分类/全部类型", "游戏/分类/休闲益智", "游戏/分类/动作冒险", "游戏/分类/棋牌桌游",
    "游戏/分类/角色扮演", "游戏/分类/体育竞速", "游戏/分类/模拟养成", "游戏/分类/飞行射击", "游戏/分类/策略塔防", "游戏/分类/其他游戏" };

constexpr long kPanelTag = 99999;

// The guard before indexing: the lookups below return -1 for an unknown table or request, and
// callers turn that into null, an empty array or a default name.
bool isList(long index)
{
    return index >= 0 && index < PhoneViewLogic::kLists;
}

} // namespace

// The delegates are set here and not in the constructor because the panel needs a shared pointer
// to the object, which exists only once construction has ended. Without a controller the show
// delegate is null.
std::shared_ptr<PhoneViewLogic> PhoneViewLogic::create(BaseUIViewController* controller)
{
    auto logic = std::make_shared<PhoneViewLogic>(controller);
    logic->m_selectView->setDelegate(logic);
    logic->m_selectView->setSDelegate(std::dynamic_pointer_cast<ClassifySelectViewShowDelegate>(controller ? controller->sharedController() : nullptr));
    return logic;
}

PhoneViewLogic::PhoneViewLogic(BaseUIViewController* controller)
    : m_superController(controller)
{
    m_selectView = std::make_shared<ClassifySelectView>();
    CGRect frame = m_selectView->frame();
    m_selectView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kPanelHeight));
    m_selectView->setClipsToBounds(true);
    m_selectView->setBackgroundColor(UIColor::whiteColor());
}

std::string PhoneViewLogic::urlORcacheKey(bool cacheName) const
{
    return m_filter.urlORcacheKey(cacheName);
}

// Creates the request on first use and reuses it after that; an index outside the lists gives
// null. The request gets a weak reference to this object, which owns it, so the two do not keep
// each other alive.
std::shared_ptr<QGGameListRequest> PhoneViewLogic::phoneListRequestIndex(long index)
{
    if (!isList(index))
        return nullptr;
    auto& request = m_lists[index].request;
    if (!request) {
        request = std::make_shared<QGGameListRequest>(weak_from_this());
        if (index != kFindGames) {
            request->url = QGGameListRequest::addressForPath(kListInfo[index].path);
            request->cacheKey = kListInfo[index].cacheKey;
        }
    }
    // Done on every call, not just at creation, so that a refresh, a load-more or a new choice
    // uses the current filter.
    if (index == kFindGames)
        m_filter.aim(*request);
    return request;
}

PullTableView* PhoneViewLogic::phoneTableViewIndex(long index) const
{
    return isList(index) ? m_lists[index].table.get() : nullptr;
}

const Array& PhoneViewLogic::phoneDataItemsIndex(long index) const
{
    // Lives for the whole program, so the reference returned for an unknown index stays valid.
    static const Array none;
    return isList(index) ? m_lists[index].items : none;
}

// Works by identity: a table that is not in m_lists gives -1, and a slot without a table matches
// nothing.
long PhoneViewLogic::indexOfTable(const UITableView& table) const
{
    for (long index = 0; index < kLists; ++index) {
        if (m_lists[index].table.get() == &table)
            return index;
    }
    return -1;
}

long PhoneViewLogic::indexOfRequest(const RequestHelper& request) const
{
    for (long index = 0; index < kLists; ++index) {
        if (m_lists[index].request.get() == &request)
            return index;
    }
    return -1;
}

// An unknown table or a row past the end builds the Game from a default Value.
std::shared_ptr<Game> PhoneViewLogic::takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const
{
    const Array& items = phoneDataItemsIndex(indexOfTable(table));
    size_t row = static_cast<size_t>(indexPath.row());
    return ModelBase::createWithDictionary<Game>(row < items.size() ? items[row] : Value());
}

// An unknown table gets the name of the first list, the 99 picks.
std::string PhoneViewLogic::nameTableView(const UITableView& table) const
{
    long index = indexOfTable(table);
    return isList(index) ? kListInfo[index].name : kListInfo[0].name;
}

std::string PhoneViewLogic::shangbaoKeyTableView(const UITableView& table) const
{
    long index = indexOfTable(table);
    return isList(index) ? kListInfo[index].reportName : kListInfo[0].reportName;
}

// Row 3 gives the page 游戏/分类/棋牌桌游; row 12 or -1 gives the first page.
std::string PhoneViewLogic::shangbaoKeyIndex(long categoryRow)
{
    return categoryRow >= 0 && categoryRow < 10 ? kCategoryPages[categoryRow] : kCategoryPages[0];
}

// Tables ---------------------------------------------------------------------------------

long PhoneViewLogic::tableView_numberOfRowsInSection(UITableView& tableView, long)
{
    return static_cast<long>(phoneDataItemsIndex(indexOfTable(tableView)).size());
}

CGFloat PhoneViewLogic::tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    return indexOfTable(tableView) == kFindGames ? 93 : 90;
}

// Measuring the header also tags the table and passes it the panel's height, cut to a whole
// number, so both are renewed at each reload.
CGFloat PhoneViewLogic::tableView_heightForHeaderInSection(UITableView& tableView, long)
{
    if (indexOfTable(tableView) != kFindGames)
        return 0;
    CGFloat height = m_selectView->frame().size.height;
    tableView.setTag(kPanelTag);
    // The cast holds because this point is reached only for the table stored in m_lists, which is
    // a PullTableView.
    static_cast<PullTableView&>(tableView).setColumnHeight(static_cast<int32_t>(height));
    return height;
}

std::shared_ptr<UIView> PhoneViewLogic::tableView_viewForHeaderInSection(UITableView& tableView, long)
{
    return indexOfTable(tableView) == kFindGames ? m_selectView : nullptr;
}

std::shared_ptr<UITableViewCell> PhoneViewLogic::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) {
        cell = std::make_shared<GameTableViewCell>("Cell");
        std::weak_ptr<PhoneViewLogic> weakSelf = weak_from_this();
        // Attached once per cell; a reused cell keeps it. The row is worked out at the tap, so
        // reuse for another row does no harm.
        cell->downloadButton()->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = weakSelf.lock())
                self->btnClicked_event(sender);
        }, UIControlEventTouchUpInside);
    }
    long index = indexOfTable(tableView);
    // A row the list no longer has returns the cell unfilled.
    if (static_cast<size_t>(indexPath.row()) >= phoneDataItemsIndex(index).size())
        return cell;
    GameRankRows::Style style;
    style.textGap = 8;
    style.nameExtra = 4;
    style.nameMaximum = 150;
    style.ranked = index != kFindGames;
    // Index 2 is the rising list, whose bottom line shows the weekly rise instead of the counts.
    style.bottomLine = index == 2 ? GameRankRows::BottomLine::WeeklyRise : GameRankRows::BottomLine::Counts;
    GameRankRows::fill(*cell, *takeValueIndexPath_tableView(indexPath, tableView), indexPath.row(), style);
    return cell;
}

// The button does not know its table, so its centre is converted into the coordinates of each
// table in turn, and the first one with a row at that point takes the tap.
void PhoneViewLogic::btnClicked_event(UIControl& sender)
{
    for (const auto& list : m_lists) {
        if (!list.table)
            continue;
        CGPoint point = sender.convertPoint_toView(CGPointMake(sender.bounds().size.width / 2, sender.bounds().size.height / 2), list.table.get());
        // The bounds of a scroll view start at its content offset, so this tests the visible part:
        // a 480 high table scrolled to 900 covers y 900 to 1380. Tables the button lies outside of
        // are passed over.
        if (!CGRectContainsPoint(list.table->bounds(), point))
            continue;
        if (auto indexPath = list.table->indexPathForRowAtPoint(point)) {
            tableView_accessoryButtonTappedForRowWithIndexPath(*list.table, *indexPath);
            return;
        }
    }
}

// The cell must be on screen, as the download helper works on it; otherwise the tap ends here.
void PhoneViewLogic::tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    std::string position = "头条/排行榜/" + nameTableView(tableView) + "/" + GameTopViewController::list14duan(indexPath.row());
    GameRankRows::downloadOrSubscribe(*cell, *takeValueIndexPath_tableView(indexPath, tableView), position);
}

void PhoneViewLogic::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Only the first ten rows are reported, counted from one: row 0 is 第1位 and row 9 is 第10位.
    if (indexPath.row() <= 9)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(shangbaoKeyTableView(tableView), "第" + std::to_string(indexPath.row() + 1) + "位");
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    if (m_superController && m_superController->navigationController())
        m_superController->navigationController()->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

// Reloads even when the panel is already open, so that the table reads the header's height again.
void PhoneViewLogic::showSelectView()
{
    if (!m_selectView->isShow())
        m_selectView->show();
    if (m_lists[kFindGames].table)
        m_lists[kFindGames].table->reloadData();
}

void PhoneViewLogic::hideSelectView()
{
    if (m_selectView->isShow())
        m_selectView->hide();
    if (m_lists[kFindGames].table)
        m_lists[kFindGames].table->reloadData();
}

void PhoneViewLogic::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    m_lastContentOffset = scrollView.contentOffset().y;
}

// Measured from where the drag began. The isShow test matters because hideSelectView reloads the
// table: without it, each scroll event past that point would cause another reload.
void PhoneViewLogic::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (scrollView.contentOffset().y > m_lastContentOffset && m_selectView->isShow())
        hideSelectView();
}

// Pull lists and requests -------------------------------------------------------------

void PhoneViewLogic::pullTableViewDidTriggerRefresh(PullTableView& table)
{
    // A table outside the lists yields no request and the pull is ignored.
    if (auto request = phoneListRequestIndex(indexOfTable(table)))
        request->enLoad();
}

void PhoneViewLogic::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    if (auto request = phoneListRequestIndex(indexOfTable(table)))
        request->loadMore(true);
}

bool PhoneViewLogic::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

// An answer is applied when its list has a table; otherwise it is dropped and the stored rows stay
// as they were.
void PhoneViewLogic::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    long index = indexOfRequest(request);
    if (isList(index) && m_lists[index].table)
        GameListLoading::applyAnswer(*m_lists[index].request, *m_lists[index].table, m_lists[index].items, result.value);
}

// Passes only the table on, so the rows loaded earlier are kept.
void PhoneViewLogic::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    long index = indexOfRequest(request);
    if (isList(index) && m_lists[index].table)
        GameListLoading::applyFailure(*m_lists[index].table, false);
}

// The filter panel ----------------------------------------------------------------------

long PhoneViewLogic::numberOfSectionsInClassifySelectView()
{
    return m_filter.numberOfSections();
}

long PhoneViewLogic::numberOfRowsInSection(long section)
{
    return m_filter.numberOfRowsInSection(section);
}

std::string PhoneViewLogic::titleForRowAtIndexPath(const NSIndexPath& indexPath)
{
    return m_filter.titleForRowAtIndexPath(indexPath);
}

// Reports the chosen word and leaves the filter alone; the choice itself arrives through
// selectRowAtIndexPath_selectArray.
void PhoneViewLogic::selectRowAtWord(const std::string& word)
{
    DataReporter::trackEventLookForGameWithGameType_withCondition("手游", word);
}

// The selection is stored before the request is fetched at the end, since the address is built
// from it at that moment.
void PhoneViewLogic::selectRowAtIndexPath_selectArray(const NSIndexPath&, const Array& selection)
{
    m_lists[kFindGames].items.clear();
    m_filter.setSelection(selection);
    // The old category's page must be ended before m_userChangeGameType changes. Going from row 0
    // to row 2 ends 游戏/分类/全部类型 and starts 游戏/分类/动作冒险.
    DataReporter::trackEventPageEndWithPageName(shangbaoKeyIndex(m_userChangeGameType));
    // Group 1 is the category. A selection too short to hold it, or an entry that is not a number,
    // counts as row 0, all types.
    const Value& category = selection.size() > 1 ? selection[1] : Value::null();
    m_userChangeGameType = category.isNumber() ? category.longValue() : 0;
    DataReporter::trackEventPageStartWithPageName(shangbaoKeyIndex(m_userChangeGameType));
    phoneListRequestIndex(kFindGames)->loadMore(false);
}
