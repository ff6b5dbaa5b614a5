#pragma once

#include "Controller/Video/LiveAndHotTableView.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/ColumnControlDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class AHColumnView;
class Column;
class ColumnControl;
class CustomSegmentedControl;
class LiveSectionList;
class LiveSectionRequest;
class VideoColumnRequest;

// The video section: a two-segment title ("手游", "端游"), the bar of the
// chosen segment's columns and a pager with one column list per column. On
// the PC-game segment, when live sections are known, a live column "直播"
// stands second, its sub-columns the live sections. The segment chosen is
// kept for the next visit. Main thread.
class LiveAndHotViewController : public BaseUIViewController,
                                 public CustomSegmentedControlDelegate,
                                 public ColumnControlDelegate,
                                 public AHColumnViewDataSource,
                                 public AHColumnViewDelegate,
                                 public AHColumnViewCellDelegate,
                                 public LiveAndHotTableViewDelegate,
                                 public RequestDelegate,
                                 public AppLifeCycleRefreshing {
public:
    static constexpr const char* segmentIndexKey = "hotviewcontroller-currentIndex-aasdfjlasdf";
    static constexpr const char* liveSectionDateKey = "Lives_section_last_refresh_date_key";
    static constexpr double refreshInterval = 1800;
    static constexpr double barHeight = 35;

    LiveAndHotViewController();
    ~LiveAndHotViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshCategory();
    void refreshVideos();
    void refreshAfterEnterForeground() override;
    void clearMemory() override;
    void loadCachedCategory();
    void reloadCategory(const std::vector<std::shared_ptr<Column>>& columns);
    std::shared_ptr<LiveAndHotTableView> currentTableView();
    std::shared_ptr<LiveAndHotTableView> getCurrentReusedView();
    void searchButtonTapped();

    long currentSegIndex() const { return m_currentSegIndex; }
    const std::vector<std::shared_ptr<Column>>& subscribedColumnArray() const { return m_subscribedColumnArray; }
    const std::shared_ptr<Column>& currentChannel() const { return m_currentChannel; }
    const std::shared_ptr<ColumnControl>& columnControl() const { return m_columnControl; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_segmentedControl; }

    bool respondsToSelector(std::string_view selector) const override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems& columns) override;
    bool isItemDisable(const ModelBase& column) override;
    long numberOfColumns(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    double widthForColumn(AHColumnView& pager) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void prepareForReuse(AHColumnViewCell& cell) override;
    void columnRefresh() override;
    void liveControllerTitleCallBackWith(const std::string& title) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    std::shared_ptr<LiveAndHotViewController> self();
    std::shared_ptr<Column> liveColumn() const;
    bool isDateDue(const std::string& key) const;
    void selectColumn(long index);
    std::string segmentTitle() const;

    bool m_isLive = false;
    bool m_isFirstLoad = true;
    bool m_isRequestCategory = false;
    long m_currentSegIndex = 0;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    std::shared_ptr<ColumnControl> m_columnControl;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<VideoColumnRequest> m_videoRequest;
    std::shared_ptr<LiveSectionRequest> m_liveRequest;
    std::vector<std::shared_ptr<Column>> m_subscribedColumnArray;
    std::shared_ptr<LiveSectionList> m_liveSectionArray;
    std::shared_ptr<Column> m_currentChannel;
    std::weak_ptr<LiveAndHotTableView> m_currentTableView;
};
