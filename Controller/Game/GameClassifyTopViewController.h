#pragma once

#include "Controller/Game/ServerColumnControlDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class CusClassifySelectView;
class PullTableView;
class ServerTestListRequest;
class UIControl;

// The mobile games of one category: four sort columns ("新游推荐", "下载最多",
// "最新上架", "分数最高") over a paged list with download or subscribe
// buttons; a row opens the game.
class GameClassifyTopViewController : public BaseUIViewController, public ClassifyColumnControlDelegate, public PullTableViewDelegate,
                                      public UITableViewDataSource, public UITableViewDelegate, public RequestDelegate {
public:
    static constexpr long kButtonTagBase = 100000;

    // The category types and the index are taken from the opener as it has
    // them; the list shows the category's games only.
    GameClassifyTopViewController(int64_t classifyId, Array classifyTypes, long selectIndex);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int64_t classifyId() const { return m_classifyId; }
    long pageIndex() const { return m_pageIndex; }
    const Array& dataItems() const { return m_dataItems; }
    const std::shared_ptr<PullTableView>& classifyTableView() const { return m_classifyTableView; }
    const std::shared_ptr<CusClassifySelectView>& conlumnControl() const { return m_conlumnControl; }

    // A sort column's name; "新游推荐" outside 0 to 3.
    static std::string shangbaoTypeIndex(long index);
    std::string shangbaoKey() const;
    std::string xiazaishangbao(long row) const;

    void didSelectedItemAtIndex_inSubscribedColumns(long index, const Array& columns) override;
    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    bool respondsToSelector(std::string_view selector) const override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    void dowloadBtnClick(UIControl& sender);
    void goBack();
    void searchAction();

private:
    void queryData();
    void stepBackFailedPage();
    long selectedColumn() const;

    int64_t m_classifyId;
    long m_pageIndex = 1;
    Array m_dataItems;
    std::shared_ptr<ServerTestListRequest> m_listRequest;
    std::shared_ptr<PullTableView> m_classifyTableView;
    std::shared_ptr<CusClassifySelectView> m_conlumnControl;
};
