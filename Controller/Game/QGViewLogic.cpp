/*
 * Drives three rank tables from one object, keeping a table, a request and the rows for each under
 * a shared index. A callback brings only a table or a request, so it is first matched by address
 * to its index, and -1 stands for no match. Pulls go to the request of that index, and its answer
 * comes back through the request delegate methods with that list's table and rows. Cells and taps
 * then build a Game from the stored row each time.
 */
#include "Controller/Game/QGViewLogic.h"

#include "Controller/Game/GameListLoading.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGGameTopTableViewCell.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/BaseUIViewController.h"

namespace {

struct ListInfo {
    const char* path;
    const char* cacheKey;
    const char* valueCaption;
    // A pointer to member, so that one cell routine can read a different figure of the game for
    // each list.
    int64_t Game::*value;
    const char* reportKey;
};

// The order is fixed by the table setters: 0 is the nine table, 1 the main table, 2 the rise
// table. A row moved here would load another list into the same table.
const ListInfo kListInfo[] = {
    { "rank/ninenine", "qg_game_nine_nine_list_cache", "热度:", &Game::gameHot, "排行榜手游99精品" },
    { "rank/await", "qg_game_await_list_cache", "期待值:", &Game::expect, "排行榜手游新游期待榜" },
    { "rank/rise", "qg_game_rise_list_cache", "上周排名上升:", &Game::weekDownCount, "排行榜手游上升最快" },
};

// Guards both kListInfo and m_lists, and turns away the -1 of a failed lookup.
bool isList(long index)
{
    return index >= 0 && index < QGViewLogic::kLists;
}

} // namespace

QGViewLogic::QGViewLogic(BaseUIViewController* controller)
    : m_superController(controller)
{
}

void QGViewLogic::registerNib()
{
    for (auto& list : m_lists) {
        // Tables not yet set are passed over and get no row class from this call.
        if (list.table)
            list.table->registerClass_forCellReuseIdentifier<QGGameTopTableViewCell>(QGGameTopTableViewCell::kReuseIdentifier);
    }
}

std::shared_ptr<QGGameListRequest> QGViewLogic::qgListRequestIndex(long index)
{
    if (!isList(index))
        return nullptr;
    auto& request = m_lists[index].request;
    // Made on first use and kept, so a refresh and a later load-more work on the same request. The
    // request gets a weak pointer back, as this object owns it; the object must already be held by
    // a shared_ptr for that pointer to lead anywhere.
    if (!request) {
        request = std::make_shared<QGGameListRequest>(weak_from_this());
        request->url = QGGameListRequest::addressForPath(kListInfo[index].path);
        request->cacheKey = kListInfo[index].cacheKey;
    }
    return request;
}

PullTableView* QGViewLogic::qgTableViewIndex(long index) const
{
    return isList(index) ? m_lists[index].table.get() : nullptr;
}

const Array& QGViewLogic::qgDataItemsIndex(long index) const
{
    // Static because a reference is returned: it must still be valid after the call.
    static const Array none;
    return isList(index) ? m_lists[index].items : none;
}

long QGViewLogic::indexOfTable(const UITableView& table) const
{
    for (long index = 0; index < kLists; ++index) {
        // A slot without a table holds null and cannot match the address of a real table.
        if (m_lists[index].table.get() == &table)
            return index;
    }
    return -1;
}

long QGViewLogic::indexOfRequest(const RequestHelper& request) const
{
    for (long index = 0; index < kLists; ++index) {
        if (m_lists[index].request.get() == &request)
            return index;
    }
    return -1;
}

std::shared_ptr<Game> QGViewLogic::takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const
{
    const Array& items = qgDataItemsIndex(indexOfTable(table));
    size_t row = static_cast<size_t>(indexPath.row());
    // A row past the end, or an unknown table with its empty list, gives an empty Value instead of
    // a read out of range.
    return ModelBase::createWithDictionary<Game>(row < items.size() ? items[row] : Value());
}

std::string QGViewLogic::shangbaoKeyTableView(const UITableView& table) const
{
    long index = indexOfTable(table);
    // An unknown table reports under the first list's key.
    return isList(index) ? kListInfo[index].reportKey : kListInfo[0].reportKey;
}

long QGViewLogic::tableView_numberOfRowsInSection(UITableView& tableView, long)
{
    return static_cast<long>(qgDataItemsIndex(indexOfTable(tableView)).size());
}

CGFloat QGViewLogic::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return QGGameTopTableViewCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> QGViewLogic::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto dequeued = tableView.dequeueReusableCellWithIdentifier_forIndexPath(QGGameTopTableViewCell::kReuseIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<QGGameTopTableViewCell>(dequeued);
    long index = indexOfTable(tableView);
    // A cell of another class or a table not in the lists gets its dequeued cell back unfilled.
    if (!cell || !isList(index))
        return dequeued;
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    cell->setModel(game);
    cell->setNum(indexPath);
    cell->downloadButton()->reportPositon = std::string(kListInfo[index].reportKey) + "-" + GameTopViewController::list14duan(indexPath.row());
    cell->setValueTitle(kListInfo[index].valueCaption);
    // Applies the list's member pointer to the game: list 0 shows gameHot, list 1 expect, list 2
    // weekDownCount.
    cell->setGameValue((*game).*(kListInfo[index].value));
    return cell;
}

void QGViewLogic::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Rows count from 0, so 0 to 9 are the ten places reported; row 10 opens its game without a
    // report.
    if (indexPath.row() <= 9)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(shangbaoKeyTableView(tableView), "第" + GameTopViewController::list14duan(indexPath.row()));
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    if (m_superController && m_superController->navigationController())
        m_superController->navigationController()->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

void QGViewLogic::pullTableViewDidTriggerRefresh(PullTableView& table)
{
    // A table not in the lists has index -1, for which no request is returned and nothing happens.
    if (auto request = qgListRequestIndex(indexOfTable(table)))
        request->enLoad();
}

void QGViewLogic::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    if (auto request = qgListRequestIndex(indexOfTable(table)))
        request->loadMore(true);
}

bool QGViewLogic::respondsToSelector(std::string_view selector) const
{
    // The names are compared exactly, so each must stay equal to the method it stands for.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void QGViewLogic::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    long index = indexOfRequest(request);
    // A matched index means the request exists, so only the table needs a test.
    if (isList(index) && m_lists[index].table)
        GameListLoading::applyAnswer(*m_lists[index].request, *m_lists[index].table, m_lists[index].items, result.value);
}

void QGViewLogic::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    long index = indexOfRequest(request);
    if (isList(index) && m_lists[index].table)
        GameListLoading::applyFailure(*m_lists[index].table, false);
}
