#pragma once

#include "Controller/Video/LiveAccountListView.h"

#include <memory>

class LiveSubscribeRequest;

// "关注主播": the anchors the logged-in user follows, from the live site;
// in edit mode each row offers to unfollow. A row of a live anchor opens
// the anchor's room.
class LiveSubscribeView : public LiveAccountListView {
public:
    static constexpr const char* kCancelNotification = "cancelLiveMasterNotification";

    LiveSubscribeView();
    ~LiveSubscribeView() override;

    void loadSubviewWithFrame(const CGRect& frame) { LiveAccountListView::loadSubviewWithFrame(frame, true); }
    void autoRefreshList() override;
    void cancelRequest() override;
    void cancelSubscribe(const std::shared_ptr<LiveDetail>& anchor);

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    std::string tipMessage() override;

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    const std::shared_ptr<LiveSubscribeRequest>& liveSubscribeRequest();
    void getLiveSubscribeData();

    std::shared_ptr<LiveSubscribeRequest> m_liveSubscribeRequest;
    // Its own request: the unfollow's answer fetches the list again, which
    // would restart (and free) a shared request inside its own callback.
    std::shared_ptr<LiveSubscribeRequest> m_unfollowRequest;
    std::shared_ptr<LiveDetail> m_liveMaster;
};
