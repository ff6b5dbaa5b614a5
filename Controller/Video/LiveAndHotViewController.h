#pragma once

#include "Controller/Video/ColumnPagerViewController.h"
#include "Controller/Video/LiveAndHotTableView.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"

#include <memory>
#include <vector>

class CustomSegmentedControl;
class LiveSectionList;
class LiveSectionRequest;
class TabBarViewController;
class VideoColumnRequest;

// The video section: a two-segment title ("手游", "端游"), the bar of the
// chosen segment's columns and a pager with one column list per column. On
// the PC-game segment, when live sections are known, a live column "直播"
// stands second, its sub-columns the live sections. The segment chosen is
// kept for the next visit. Main thread.
class LiveAndHotViewController : public ColumnPagerViewController, public CustomSegmentedControlDelegate, public LiveAndHotTableViewDelegate {
public:
    static constexpr const char* segmentIndexKey = "hotviewcontroller-currentIndex-aasdfjlasdf";
    static constexpr const char* liveSectionDateKey = "Lives_section_last_refresh_date_key";
    static constexpr const char* videoListRequestKey = "VideoListRequestKey-faafbsrrq";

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
    // The bar shows these columns, in this order.
    bool isShownOnTheBar(const std::vector<std::shared_ptr<Column>>& columns) const;
    std::shared_ptr<LiveAndHotTableView> currentTableView();
    std::shared_ptr<LiveAndHotTableView> getCurrentReusedView();
    void searchButtonTapped();

    long currentSegIndex() const { return m_currentSegIndex; }
    // The columns or the live sections are on their way.
    bool isAskingForColumns() const;
    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_segmentedControl; }

    bool respondsToSelector(std::string_view selector) const override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems& columns) override;
    bool isItemDisable(const ModelBase& column) override;
    void subscribedItemChanged(const ColumnItems& columns) override;
    void dicConfirmBtnClicked() override;
    void didSelectFinished() override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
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
    std::shared_ptr<LiveAndHotTableView> makeColumnList() override;
    static std::shared_ptr<TabBarViewController> appTabBar();

    bool m_isLive = false;
    long m_currentSegIndex = 0;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    std::shared_ptr<VideoColumnRequest> m_videoRequest;
    std::shared_ptr<LiveSectionRequest> m_liveRequest;
    std::shared_ptr<LiveSectionList> m_liveSectionArray;
};
