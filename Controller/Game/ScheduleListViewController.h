#pragma once

#include "Controller/Game/ServerColumnControlDelegate.h"
#include "Controller/Game/ServerListViewDelegate.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class AHColumnView;
class ServerColumnControl;
class ServerListView;

// What the server-opening page and the test page share: a bar of two
// columns (today, and already opened or in test) over a pager of one
// schedule list per column; showing a column resets its list and loads it
// afresh. The two pages differ only in their names and list type.
class ScheduleListViewController : public BaseUIViewController, public AHColumnViewDataSource, public AHColumnViewDelegate,
                                   public AHColumnViewCellDelegate, public ServerColumnControlDelegate, public ServerListViewDelegate {
public:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfColumns(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    double widthForColumn(AHColumnView& pager) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const Array& columns) override;
    void gameSelected_atIndex(const std::shared_ptr<QGGameDetail>& game, long index) override;

    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    const std::shared_ptr<ServerColumnControl>& columnBar() const { return m_columnBar; }
    long lastSelectedConlumn() const { return m_lastSelectedConlumn; }
    // The list shown in a column, when its page is on screen.
    std::shared_ptr<ServerListView> listAtColumn(long column) const;

protected:
    ScheduleListViewController(std::string nibName, long cellType, const char* todayName, const char* pastName);

private:
    std::string columnName(long column) const;
    std::string pageName(long column) const;

    long m_cellType;
    std::string m_todayName;
    std::string m_pastName;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<ServerColumnControl> m_columnBar;
    long m_lastSelectedConlumn = 0;
};
