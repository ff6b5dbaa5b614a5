#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class BaseUIViewController;
class PCGameHelper;
class PCGameListRequest;
class PCGameModel;
class PullTableView;
class UINavigationController;

// What the PC-game tabs of the rank and library screens share: one ranked
// list per table (its request, its page items), the mark store of the
// games shown, the answers of the pages, the pull actions and the tap that
// opens a game's strategy zone or, without one, its detail page. The
// host gives the tables and loads the lists; subclasses draw the rows.
class PCGameListLogic : public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate, public RequestDelegate,
                        public std::enable_shared_from_this<PCGameListLogic> {
public:
    struct ListSetup {
        // The list's "operStatus"; empty for the find-games list, whose
        // parameters come from the filter.
        std::string operStatus;
        std::string cacheKey;
        std::string pageName;
    };

    // The host is not retained; it hears requestAllFinishPC when it
    // answers it.
    PCGameListLogic(BaseUIViewController* controller, std::vector<ListSetup> lists);

    void setTableIndex(long index, std::shared_ptr<PullTableView> table);
    // The list's request, made on first use; none for another index.
    virtual std::shared_ptr<PCGameListRequest> pcListRequestIndex(long index);
    PullTableView* pcTableViewIndex(long index) const;
    const Array& pcDataItemsIndex(long index) const;
    const std::shared_ptr<PCGameHelper>& pcHelper() const { return m_pcHelper; }
    long listCount() const { return static_cast<long>(m_lists.size()); }
    // The game of a row (an empty one for a row that is not a dictionary).
    std::shared_ptr<PCGameModel> takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const;
    // The ranking-tap page name of a table.
    std::string pageNameOfTable(const UITableView& table) const;

    // A game's strategy zone when it has one and a zone screen can be
    // made, else its detail page, pushed on `navigation`.
    static void openGame(UINavigationController& navigation, const PCGameModel& game, int32_t zoneId);

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

protected:
    struct List {
        ListSetup setup;
        std::shared_ptr<PullTableView> table;
        std::shared_ptr<PCGameListRequest> request;
        Array items;
    };

    bool isList(long index) const { return index >= 0 && index < listCount(); }
    long indexOfTable(const UITableView& table) const;
    long indexOfRequest(const RequestHelper& request) const;
    // Points the request at the ranked list of its parameters.
    static void addressList(PCGameListRequest& request);
    List& list(long index) { return m_lists[static_cast<size_t>(index)]; }

    BaseUIViewController* m_superController;

private:
    std::vector<List> m_lists;
    std::shared_ptr<PCGameHelper> m_pcHelper;
};
