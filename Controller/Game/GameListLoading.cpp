#include "Controller/Game/GameListLoading.h"

#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"

void GameListLoading::show(QGGameListRequest& request, PullTableView& table, bool hasItems)
{
    if (request.forcedRefresh()) {
        table.startRefreshing();
        return;
    }
    if (hasItems) {
        table.reloadData();
        return;
    }
    request.loadMore(false);
}

void GameListLoading::applyAnswer(const QGGameListRequest& request, PullTableView& table, Array& items, const Value& result)
{
    table.setLoadMoreViewHidden(request.currentPage() >= request.pageCount());
    if (!table.isLoadingMore())
        items.clear();
    if (result.isArray()) {
        for (const auto& item : result.asArray())
            items.push_back(item);
    }
    table.reloadData();
    table.stopRefreshing();
    table.stopLoadingMore();
}

void GameListLoading::applyFailure(PullTableView& table, bool keepMarkWhileLoadingMore)
{
    if (!(keepMarkWhileLoadingMore && table.isLoadingMore()))
        table.setRequestFailed(true);
    table.stopRefreshingUnRefreshDate();
    table.stopLoadingMore();
    table.reloadData();
}
