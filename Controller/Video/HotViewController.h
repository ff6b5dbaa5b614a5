#pragma once

#include "Controller/Video/ColumnPagerViewController.h"
#include "Controller/Video/HotTableView.h"

#include <memory>
#include <string>
#include <vector>

class ClassificationView;
class VideoColumnRequest;

// Told when the user has finished editing the column bar.
class ColumnControlDidSelectedFinishedDelegate {
public:
    virtual ~ColumnControlDidSelectedFinishedDelegate() = default;
    virtual void columnControlDidSelectedFinished() { }
};

// The video half of the video tab: the bar of the user's video columns over
// a pager with one column list per column. The shown column is refreshed
// when its last answer is half an hour old or its page is empty.
class HotViewController : public ColumnPagerViewController, public HotTableViewDelegate {
public:
    static constexpr const char* pageIdentifier = "Cell";

    HotViewController();
    ~HotViewController() override;

    std::weak_ptr<ColumnControlDidSelectedFinishedDelegate> delegate;
    void setClassificationView(std::shared_ptr<ClassificationView> view) { m_classificationView = std::move(view); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillAppearForDataReporter();
    void viewWillDisappearForDataReporter();
    void refreshAfterEnterForeground() override;
    void clearMemory() override;
    void refreshCategory();
    void refreshVideos();
    void reloadCategory_fromCache(const std::vector<std::shared_ptr<Column>>& columns, bool fromCache);
    void searchButtonTapped();

    std::shared_ptr<HotTableView> currentHotTableView();

    bool respondsToSelector(std::string_view selector) const override;
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems& columns) override;
    bool isItemDisable(const ModelBase& column) override;
    void subscribedItemChanged(const ColumnItems& columns) override;
    void dicConfirmBtnClicked() override;
    void didSelectFinished() override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    void needToRefreshCategory() override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    std::shared_ptr<HotViewController> self();
    VideoColumnRequest& request();
    long indexOfCurrentChannel() const;
    std::shared_ptr<LiveAndHotTableView> makeColumnList() override;

    std::shared_ptr<VideoColumnRequest> m_request;
    std::vector<std::shared_ptr<Column>> m_allColumnArray;
    std::shared_ptr<ClassificationView> m_classificationView;
};
