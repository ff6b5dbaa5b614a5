#pragma once

#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/ColumnControlDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class AHColumnView;
class Column;
class ColumnControl;
class LiveAndHotTableView;

// The base of the video screens that show a bar of columns over a pager with
// one column list per column: it builds the bar and the pager, makes and
// parks the pages, keeps the bar on the page the pager stops at and finds the
// list on screen.
class ColumnPagerViewController : public BaseUIViewController,
                                  public ColumnControlDelegate,
                                  public AHColumnViewDataSource,
                                  public AHColumnViewDelegate,
                                  public AHColumnViewCellDelegate,
                                  public RequestDelegate,
                                  public AppLifeCycleRefreshing {
public:
    static constexpr double refreshInterval = 1800;
    static constexpr double barHeight = 35;

    const std::vector<std::shared_ptr<Column>>& subscribedColumnArray() const { return m_subscribedColumnArray; }
    const std::shared_ptr<Column>& currentChannel() const { return m_currentChannel; }
    const std::shared_ptr<ColumnControl>& columnControl() const { return m_columnControl; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }

    long numberOfColumns(AHColumnView& pager) override;
    double widthForColumn(AHColumnView& pager) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void prepareForReuse(AHColumnViewCell& cell) override;

protected:
    // The page list on screen, looked up again once the last one is gone.
    std::shared_ptr<LiveAndHotTableView> currentList();
    // The list of the page at the pager's offset.
    std::shared_ptr<LiveAndHotTableView> listOnScreen();

    // Adds the bar (hidden until it has columns) and the pager below it.
    void addColumnBarAndPager();
    // A dequeued page with its list, or a new one with a new list.
    std::shared_ptr<AHColumnViewCell> columnPage(AHColumnView& pager, const char* identifier, std::shared_ptr<LiveAndHotTableView>& list);
    // Loads the column's cached videos into a list that shows another.
    static void showColumnInList(LiveAndHotTableView& list, const std::shared_ptr<Column>& column);
    // Scrolls the pager to the column's page when it is not there; whether
    // it moved.
    bool showColumnPage(long index);
    // The list's empty (or failed) state while there is nothing to show.
    void showListState(bool failed);

    // A new list for a page, told to this screen.
    virtual std::shared_ptr<LiveAndHotTableView> makeColumnList() = 0;

    std::shared_ptr<ColumnControl> m_columnControl;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::vector<std::shared_ptr<Column>> m_subscribedColumnArray;
    std::shared_ptr<Column> m_currentChannel;
    std::weak_ptr<LiveAndHotTableView> m_currentTableView;
    bool m_isFirstLoad = true;
    bool m_isRequestCategory = false;

private:
    std::shared_ptr<ColumnPagerViewController> self();
};
