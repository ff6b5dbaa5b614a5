/*
 * Declares a screen that serves as delegate of the segmented control and as data source and
 * delegate of the column pager, so a tapped segment, a finished swipe and the pager's questions
 * about its columns arrive at one object. The selected index, the edit flag and the array of rooms
 * are members shared by those callbacks and by the delete actions. Other code reads them through
 * const accessors and changes the screen through the edit, delete and clear methods.
 */
#pragma once

#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

// References and shared_ptr members work with these incomplete types. Code that calls into one of
// the classes through an accessor has to include that class's header itself.
class AHColumnView;
class CustomSegmentedControl;
class LiveDetail;
class LivePlayHistoryRequest;
class PullTableView;
class UIButton;

// "游戏主播": the rooms the viewer watched and the anchors they follow, on
// two pages under a two-segment control, with an edit mode in which the
// watched rooms are deleted (on the device when logged out, on the live
// site when logged in) from a bar at the bottom.
class GameLiveHistoryViewController : public BaseUIViewController, public CustomSegmentedControlDelegate, public AHColumnViewDataSource,
                                      public AHColumnViewDelegate, public AHColumnViewCellDelegate {
public:
    // The tags have the type pageView takes, and they differ so that a tag names a single page.
    static constexpr long kHistoryViewTag = 101;
    static constexpr long kFollowViewTag = 102;
    static constexpr CGFloat kDeleteBarHeight = 49;

    GameLiveHistoryViewController();
    ~GameLiveHistoryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // With `fromButton` false only the delete bar is brought up to date.
    void editGameLiveHistory(bool fromButton);
    void deleteLiveHistory();
    void clearAllLiveHistory();

    bool tableEdting() const { return m_tableEdting; }
    int32_t selectIndex() const { return m_selectIndex; }
    // Returns the member itself and not a copy, so iterators into it don't outlive a change of the
    // list, nor the reference the controller.
    const std::vector<std::shared_ptr<LiveDetail>>& historyArray() const { return m_historyArray; }
    const std::shared_ptr<UIView>& deleteView() const { return m_deleteView; }
    const std::shared_ptr<UIButton>& deletaBtn() const { return m_deletaBtn; }
    const std::shared_ptr<UIButton>& clearAllBtn() const { return m_clearAllBtn; }
    const std::shared_ptr<CustomSegmentedControl>& liveSegMentControl() const { return m_liveSegMentControl; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    const std::shared_ptr<PullTableView>& currentTable() const { return m_currentTable; }

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    long numberOfColumns(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    double widthForColumn(AHColumnView& pager) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    bool respondsToSelector(std::string_view selector) const override;

    // Play-log ids joined by commas.
    static std::string joinedPlayLogIds(const std::vector<std::shared_ptr<LiveDetail>>& rooms);

private:
    std::shared_ptr<GameLiveHistoryViewController> self();
    void loadSegmentControl();
    void loadHorizontalTableView();
    void loadDeleteBar();
    void updateEditButton();
    void updateDeleteButton();
    void deleteOnServer(const std::string& playLogIds);
    void deletedEverything();
    void askToLogIn();
    static std::string operationName(long index);
    std::shared_ptr<UIView> pageView(long tag) const;

    std::shared_ptr<CustomSegmentedControl> m_liveSegMentControl;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<PullTableView> m_currentTable;
    std::shared_ptr<LivePlayHistoryRequest> m_livePlayHistoryRequest;
    bool m_tableEdting = false;
    bool m_login = false;
    // Starts on the first segment. It is narrower than the long index the control and the pager
    // pass, so storing one of those here is a narrowing conversion.
    int32_t m_selectIndex = 0;
    std::shared_ptr<UIView> m_deleteView;
    // The rooms are shared, so one taken out of the vector lives on while another holder still has
    // it.
    std::vector<std::shared_ptr<LiveDetail>> m_historyArray;
    std::shared_ptr<UIButton> m_deletaBtn;
    std::shared_ptr<UIButton> m_clearAllBtn;
};
