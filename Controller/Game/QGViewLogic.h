/*
 * Declares one object that serves as delegate, data source and pull delegate of three tables and
 * as delegate of their requests. Its state is an array of three slots, and the index of a slot is
 * also the index of its fixed settings in the source file. The owner holds the object in a
 * shared_ptr, sets the tables, then registers the row class and starts the loads.
 */
#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <array>
#include <memory>
#include <string>

class BaseUIViewController;
class Game;
class PullTableView;
class QGGameListRequest;

// The table logic of the three mobile rank lists (99 picks, the expected
// games, the fastest risers): their requests, rows, taps and answers. The
// owning screen gives it the tables and loads the lists through it.
class QGViewLogic : public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate, public RequestDelegate,
                    public std::enable_shared_from_this<QGViewLogic> {
public:
    // Sizes the slot array and bounds each index check; the settings table in the source file
    // needs as many rows.
    static constexpr long kLists = 3;

    // The owner is not retained; its navigation controller opens games.
    explicit QGViewLogic(BaseUIViewController* controller);

    // Slot numbers are written out in the setters and getters, so the two must agree for each
    // table.
    void setNineTableView(std::shared_ptr<PullTableView> table) { m_lists[0].table = std::move(table); }
    void setMainTableView(std::shared_ptr<PullTableView> table) { m_lists[1].table = std::move(table); }
    void setRiseTableView(std::shared_ptr<PullTableView> table) { m_lists[2].table = std::move(table); }
    const std::shared_ptr<PullTableView>& nineTableView() const { return m_lists[0].table; }
    const std::shared_ptr<PullTableView>& mainTableView() const { return m_lists[1].table; }
    const std::shared_ptr<PullTableView>& riseTableView() const { return m_lists[2].table; }
    // The row class on the three tables (set them first).
    void registerNib();

    // Creates the request on the first call for an index; null outside 0 to 2.
    std::shared_ptr<QGGameListRequest> qgListRequestIndex(long index);
    // Null for a bad index and also while that table is not set.
    PullTableView* qgTableViewIndex(long index) const;
    // The reference is to the stored rows, or to a shared empty list for a bad index.
    const Array& qgDataItemsIndex(long index) const;
    std::shared_ptr<Game> takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const;
    std::string shangbaoKeyTableView(const UITableView& table) const;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    struct List {
        std::shared_ptr<PullTableView> table;
        std::shared_ptr<QGGameListRequest> request;
        Array items;
    };

    // Both lookups return -1 when nothing matches, which the index-taking methods accept.
    long indexOfTable(const UITableView& table) const;
    long indexOfRequest(const RequestHelper& request) const;

    // A plain pointer, so the controller must outlive the taps handled here.
    BaseUIViewController* m_superController;
    std::array<List, kLists> m_lists;
};
