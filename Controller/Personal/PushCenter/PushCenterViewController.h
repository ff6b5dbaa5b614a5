#pragma once

#include "Controller/Personal/PushCenter/PushCenterCell.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DBUtil;
class PullTableView;
class PushCenterModel;
class PushCenterRequest;
class UIButton;

// The message centre ("消息中心"): every stored message not deleted, newest
// first. Opening and each pull ask the push server for six lists at once
// (all messages, gift, strategy, mobile game, PC game, activity), each
// paging on its own; every answer lands in the message-centre store and the
// rows are read back from it. A tap marks the message read and opens what
// it points to; edit mode selects messages, by id, and deletes them.
class PushCenterViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                 public PullTableViewDelegate, public RequestDelegate, public PushCenterCellDelegate {
public:
    static constexpr const char* kPageName = "消息中心页";
    static constexpr long kAllSelectTag = 11122;
    static constexpr CGFloat kOperateBarHeight = 44;

    // One of the six lists: its request type, page asked or answered, and
    // page count.
    struct ListState {
        explicit ListState(int32_t type) : requestType(type) { }
        int32_t requestType;
        int32_t pageNum = 1;
        int32_t pageCount = 0;
        std::shared_ptr<PushCenterRequest> request;
    };

    PushCenterViewController();
    ~PushCenterViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBackItemPressed() override;

    void rightBtnPressed();
    void allSelectBtnPressed();
    void deleteBtnPressed();
    void setCellStatus(bool editing);
    void pushMessageisDelete();

    bool respondsToSelector(std::string_view selector) const override;
    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool tableView_canEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_commitEditingStyle_forRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return "删除"; }
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void cell_pushId_selected(PushCenterCell& cell, const std::string& pushId, bool selected) override;

    const std::vector<std::shared_ptr<PushCenterModel>>& dataArray() const { return m_dataArray; }
    const std::vector<std::string>& selectArray() const { return m_selectArray; }
    const std::array<ListState, 6>& lists() const { return m_lists; }
    bool cellDeleteType() const { return m_cellDeleteType; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIButton>& rightBtn() const { return m_rightBtn; }
    const std::shared_ptr<UIView>& caozuoView() const { return m_caozuoView; }

private:
    void framesInView();
    void requestList(ListState& list);
    void reloadFromStore();
    void setMessageisRead(PushCenterModel& message);
    void openMessage(const PushCenterModel& message);
    bool isSelected(const std::string& pushId) const;
    void setPullViewsHidden(bool hidden);

    std::array<ListState, 6> m_lists;
    std::shared_ptr<DBUtil> m_dbUtil;
    std::shared_ptr<UIView> m_listView;
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<UIButton> m_rightBtn;
    std::shared_ptr<UIView> m_caozuoView;
    std::shared_ptr<UIButton> m_allSelectBtn;
    std::vector<std::shared_ptr<PushCenterModel>> m_dataArray;
    // The ids of the selected messages, so that rows an answer adds in edit
    // mode do not move the selection onto other messages.
    std::vector<std::string> m_selectArray;
    bool m_allSelect = false;
    bool m_cellDeleteType = false;
};
