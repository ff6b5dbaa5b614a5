#pragma once

#include "Controller/Video/HotTableView.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/ColumnControlDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class AHColumnView;
class ClassificationView;
class Column;
class ColumnControl;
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
class HotViewController : public BaseUIViewController,
                          public ColumnControlDelegate,
                          public AHColumnViewDataSource,
                          public AHColumnViewDelegate,
                          public AHColumnViewCellDelegate,
                          public HotTableViewDelegate,
                          public RequestDelegate,
                          public AppLifeCycleRefreshing {
public:
    static constexpr double refreshInterval = 1800;
    static constexpr double barHeight = 35;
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

    const std::vector<std::shared_ptr<Column>>& subscribedColumnArray() const { return m_subscribedColumnArray; }
    const std::shared_ptr<Column>& currentChannel() const { return m_currentChannel; }
    const std::shared_ptr<ColumnControl>& columnControl() const { return m_columnControl; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    std::shared_ptr<HotTableView> currentHotTableView();

    bool respondsToSelector(std::string_view selector) const override;
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems& columns) override;
    bool isItemDisable(const ModelBase& column) override;
    void subscribedItemChanged(const ColumnItems& columns) override;
    void dicConfirmBtnClicked() override;
    void didSelectFinished() override;
    long numberOfColumns(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    double widthForColumn(AHColumnView& pager) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void prepareForReuse(AHColumnViewCell& cell) override;
    void needToRefreshCategory() override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    std::shared_ptr<HotViewController> self();
    VideoColumnRequest& request();
    std::shared_ptr<HotTableView> pageOnScreen();
    long indexOfCurrentChannel() const;
    void showPageState(bool failed);

    std::shared_ptr<ColumnControl> m_columnControl;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<VideoColumnRequest> m_request;
    std::vector<std::shared_ptr<Column>> m_subscribedColumnArray;
    std::vector<std::shared_ptr<Column>> m_allColumnArray;
    std::shared_ptr<Column> m_currentChannel;
    std::weak_ptr<HotTableView> m_currentHotTableView;
    std::shared_ptr<ClassificationView> m_classificationView;
    bool m_isFirstLoad = true;
    bool m_isRequestCategory = false;
};
