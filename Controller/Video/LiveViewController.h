/*
 * Declares a screen controller that is delegate and data source to its own parts: the bar, the
 * pager, the pager's cells, the live lists and the request all report back to this one object.
 * Returning to the foreground and columnRefresh both lead to autoRefresh, so there is one way into
 * a timed refresh. The parts are held by shared pointer, and the public getters expose them
 * without giving up the controller's own hold.
 */
#pragma once

#include "Controller/Video/LiveTableViewDelegate.h"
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
class Column;
class ColumnControl;
class LiveSectionList;
class LiveSectionRequest;
class LiveTableView;

// The live column: a bar with one item per live section (one game each),
// a pager with the section's live list on each page, the title "直播" and a
// button to the viewer's anchors. The sections are archived and asked
// again when the last answer is five minutes old.
class LiveViewController : public BaseUIViewController, public ColumnControlDelegate, public AHColumnViewDataSource,
                           public AHColumnViewDelegate, public AHColumnViewCellDelegate, public LiveTableViewDelegate,
                           public RequestDelegate, public AppLifeCycleRefreshing {
public:
    static constexpr const char* kSectionRefreshDateKey = "Lives_section_last_refresh_date_key";
    static constexpr const char* kPageIdentifier = "LiveTableViewCell";
    // In seconds: 300 / 60 gives the five minutes named above.
    static constexpr double kSectionsMaxAge = 300;
    static constexpr CGFloat kBarHeight = 35;
    static constexpr CGFloat kBarWidth = 320;

    LiveViewController();
    ~LiveViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The live half is on screen: the tab bar shows.
    void viewWillAppearForDataReporter();
    void viewWillDisappear(bool animated) override;

    void autoRefresh();
    void refreshAfterEnterForeground() override { autoRefresh(); }
    void columnRefresh() override { autoRefresh(); }
    void clearMemory() override;
    void gotoMySubscribe();
    // The list of the page on screen.
    std::shared_ptr<LiveTableView> curTableView();

    // These four getters return references to the members, not copies. What a caller sees through
    // them changes when the controller replaces the member, so copy the shared pointer (or the
    // vector) to keep the present value across a refresh.
    const std::vector<std::shared_ptr<Column>>& sectionColumns() const { return m_sectionColumns; }
    const std::shared_ptr<Column>& clickedColumn() const { return m_clickedColumn; }
    const std::shared_ptr<ColumnControl>& columnBar() const { return m_columnBar; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }

    void didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems& columns) override;
    long numberOfColumns(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    double widthForColumn(AHColumnView& pager) override;
    void prepareForReuse(AHColumnViewCell& cell) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    // Returned by value, so a callback that stores the result also keeps the controller alive for
    // as long as it is stored.
    std::shared_ptr<LiveViewController> self();
    const std::shared_ptr<LiveSectionRequest>& liveRequest();
    void loadControl();
    void refreshColumn();
    void getSectionList();
    void rebuildColumns(const LiveSectionList& sections);
    void selectFirstSection(bool withRefreshId);
    std::shared_ptr<LiveTableView> getCurrentReusedView();
    // Static, so it works from the column id alone and cannot depend on which page or section is
    // selected.
    static std::string refreshIdOf(int64_t columnId);
    long currentPage();

    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<ColumnControl> m_columnBar;
    std::vector<std::shared_ptr<Column>> m_sectionColumns;
    // Shares ownership with m_sectionColumns: a column dropped from that vector stays alive while
    // it is held here, so this pointer need not be found in the vector.
    std::shared_ptr<Column> m_clickedColumn;
    std::shared_ptr<LiveSectionList> m_sectionList;
    std::shared_ptr<LiveTableView> m_curTableView;
    std::shared_ptr<LiveSectionRequest> m_liveRequest;
};
