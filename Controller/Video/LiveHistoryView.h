#pragma once

#include "Controller/Video/LiveAccountListView.h"

#include <functional>
#include <memory>
#include <vector>

class LivePlayHistoryRequest;

// "观看历史": the rooms the user watched: the live site's play log when
// logged in, else the device's live history with the rooms' live state
// asked from the live site. In edit mode rows are selected for the
// owner's delete; outside it a live room's row opens the room.
class LiveHistoryView : public LiveAccountListView {
public:
    using EditHandler = std::function<void(const std::vector<std::shared_ptr<LiveDetail>>& selected)>;

    LiveHistoryView();
    ~LiveHistoryView() override;

    void loadSubviewWithFrame(const CGRect& frame);
    void autoRefreshList() override;
    void cancelRequest() override;
    void setIsEditing(bool editing) override;
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    const std::vector<std::shared_ptr<LiveDetail>>& selectArray() const { return m_selectArray; }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    std::string tipMessage() override;

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The rooms' ids joined by commas, in order.
    static std::string joinedRoomIds(const std::vector<std::shared_ptr<LiveDetail>>& rooms);

private:
    const std::shared_ptr<LivePlayHistoryRequest>& livePlayHistoryRequest();
    void getLiveHistoryData();
    void getRoomLiveState();
    void toggleSelection(long row);

    std::shared_ptr<LivePlayHistoryRequest> m_livePlayHistoryRequest;
    std::vector<std::shared_ptr<LiveDetail>> m_selectArray;
    EditHandler m_editHandler;
};
