/*
 * Applies the outcome of a page request, items or failure, to a pull table and its item array.
 */
#include "Controller/Game/GameListLoading.h"

void GameListLoading::applyPage(bool lastPage, PullTableView& table, Array& items, const Value& result)
{
    table.setLoadMoreViewHidden(lastPage);
    // Read before stopLoadingMore ends that state: page 2 is appended, while a refresh starts from
    // an empty array.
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
