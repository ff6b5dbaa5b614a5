#pragma once

#include "UIHelper/PullTableView.h"
#include "platform/foundation/Value.h"

// How the owners of paged game lists (mobile or PC) drive a list's request
// and its pull table. A request has forcedRefresh(), loadMore(bool),
// currentPage() and pageCount().
class GameListLoading {
public:
    // A list comes into view: a stale first page refreshes the table (which
    // ends in the request's enLoad), items already held only reload it, and
    // otherwise page 1 is asked for, the stored page allowed.
    template<typename Request>
    static void show(Request& request, PullTableView& table, bool hasItems)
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
    // A page arrived: the footer shows while pages remain, a first page
    // replaces the items, an array result is appended, and the table reloads
    // and ends its refresh and load-more.
    template<typename Request>
    static void applyAnswer(const Request& request, PullTableView& table, Array& items, const Value& result)
    {
        applyPage(request.currentPage() >= request.pageCount(), table, items, result);
    }
    // A load failed: the table is marked failed (unless it was loading more
    // and `keepMarkWhileLoadingMore`), ends both animations without storing
    // a refresh date and reloads.
    static void applyFailure(PullTableView& table, bool keepMarkWhileLoadingMore);

private:
    static void applyPage(bool lastPage, PullTableView& table, Array& items, const Value& result);
};
