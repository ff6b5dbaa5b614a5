#pragma once

#include "platform/foundation/Value.h"

class PullTableView;
class QGGameListRequest;

// How the owners of paged mobile-game lists drive a list's request and its
// pull table.
class GameListLoading {
public:
    // A list comes into view: a stale first page refreshes the table (which
    // ends in the request's enLoad), items already held only reload it, and
    // otherwise page 1 is asked for, the stored page allowed.
    static void show(QGGameListRequest& request, PullTableView& table, bool hasItems);
    // A page arrived: the footer shows while pages remain, a first page
    // replaces the items, an array result is appended, and the table reloads
    // and ends its refresh and load-more.
    static void applyAnswer(const QGGameListRequest& request, PullTableView& table, Array& items, const Value& result);
    // A load failed: the table is marked failed (unless it was loading more
    // and `keepMarkWhileLoadingMore`), ends both animations without storing
    // a refresh date and reloads.
    static void applyFailure(PullTableView& table, bool keepMarkWhileLoadingMore);
};
