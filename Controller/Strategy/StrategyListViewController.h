/*
 * Declares a controller that stands as data source and delegate of its pager and as delegate of
 * its strip, so swipes and taps both end in its callbacks. The selected category, the list on
 * screen and the strategy type are kept here, while the zones belong to the lists. Views exist
 * only after viewDidLoad(), and showStrategyAtCategory() is the entry that also works before it.
 */
#pragma once

#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "platform/ui/UIViewController.h"

#include <memory>

class AHColumnView;
class CustomSegmentedControl;
class StrategyBaseTableView;

// The zones of one strategy type (1 mobile, 2 PC) in three columns switched
// by a strip or by swiping: "推荐", "玄鉴宝典" and "全部".
class StrategyListViewController : public UIViewController,
                                   public AHColumnViewDataSource,
                                   public AHColumnViewDelegate,
                                   public AHColumnViewCellDelegate,
                                   public CustomSegmentedControlDelegate {
public:
    static constexpr CGFloat kStripHeight = 32;

    StrategyListViewController();

    void loadView() override;
    void viewDidLoad() override;

    void showStrategyAtCategory(int32_t category);
    void autoRefresh();
    void clearMemory();

    int32_t strategyType() const { return m_strategyType; }
    // Only stores the type; a page takes it over the next time the pager asks for that column.
    void setStrategyType(int32_t type) { m_strategyType = type; }
    long PhonelastIndex() const { return m_phoneLastIndex; }
    long PClastIndex() const { return m_pcLastIndex; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    // May be null, and fills the cached pointer on the first call that finds a page.
    std::shared_ptr<StrategyBaseTableView> currentStrategyTableView();

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    long numberOfColumns(AHColumnView& pager) override;
    double widthForColumn(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    void prepareForReuse(AHColumnViewCell& page) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    long columnOnScreen();

    int32_t m_strategyType = 1;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    // A cache of the list on screen, replaced on each strip selection.
    std::shared_ptr<StrategyBaseTableView> m_currentStrategyTableView;
    long m_phoneLastIndex = 0;
    long m_pcLastIndex = 0;
    // The category to open with, read once by viewDidLoad().
    long m_defaultSelectIndex = 0;
    // Asks the next strip selection to reload even if its page is already showing.
    bool m_refreshSubscribeState = false;
};
