/*
 * Declares one controller that is delegate to the column bar, the pager, its cells, the segment
 * control and the gift lists, so their events all meet in the same few fields. The segment and
 * column fields decide what the lists load and what the reports say, while the drag start and
 * delta describe a swipe before the bar has caught up. Other screens may set the segment and the
 * detail origin from outside.
 */
#pragma once

#include "Controller/Gift/GiftColumnControlDelegate.h"
#include "Controller/Gift/GiftListViewDelegate.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>

class AHColumnView;
class CustomSegmentedControl;
class GiftColumnControl;
class GiftListView;
class UIButton;

// The gift centre: mobile ("手游") or PC ("端游") gifts in four columns,
// recommended, newest, tao and upcoming, side by side in a pager that the
// column bar and swipes switch. Its bar button opens the gift box.
class GiftListViewController : public BaseUIViewController, public GiftColumnControlDelegate, public AHColumnViewDataSource,
                               public AHColumnViewDelegate, public AHColumnViewCellDelegate, public GiftListViewDelegate,
                               public CustomSegmentedControlDelegate, public AppLifeCycleRefreshing {
public:
    // Must match the length of the tag, word and column tables in the implementation, which are
    // indexed up to this bound.
    static constexpr long kColumns = 4;

    GiftListViewController();

    long segmentedControlTitleSelectedIndex() const { return m_segmentedControlTitleSelectedIndex; }
    // Changes the stored index only; viewWillAppear later carries it over to the control, so a
    // visible screen does not switch at once.
    void setSegmentedControlTitleSelectedIndex(long index) { m_segmentedControlTitleSelectedIndex = index; }
    int64_t gameType() const { return m_gameType; }
    int64_t giftDetailFrom() const { return m_giftDetailFrom; }
    void setGiftDetailFrom(int64_t from) { m_giftDetailFrom = from; }
    // Can be null, notably before the first appearance.
    std::shared_ptr<GiftListView> currentGiftTableView() const;
    // Null until viewDidAppear has run once, as is the pager below.
    const std::shared_ptr<GiftColumnControl>& columnControl() const { return m_columnControl; }
    const std::shared_ptr<AHColumnView>& columnView() const { return m_columnView; }
    const std::shared_ptr<CustomSegmentedControl>& titleControl() const { return m_segmentedControl; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshAfterEnterForeground() override;
    void clearMemory() override;

    void personalButtonTapped();
    // Opens the gift search on the chosen segment.
    void searchBoxButtonPressed();
    const std::shared_ptr<UIButton>& searchButton() const { return m_searchButton; }

    std::optional<std::string> interfaceStringForGiftListView(GiftListView& list) override;
    int64_t gameTypeForGiftListView(GiftListView& list) override;
    void giftSelected_atIndex(const std::shared_ptr<Gift>& gift, long index) override;
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const Array& columns) override;
    long numberOfColumns(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    double widthForColumn(AHColumnView& pager) override;
    void prepareForReuse(AHColumnViewCell& cell) override;
    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    // "手游" or "端游" for the chosen segment.
    const char* kindWord() const;
    // The column's name as the reports spell it.
    static const char* columnWord(long column);

private:
    std::shared_ptr<GiftListViewController> self();
    void addSearchButton();
    void refreshCurrentList();

    // The segment to show, which can be set before the view loads.
    long m_segmentedControlTitleSelectedIndex = 0;
    // Starts as mobile, matching segment 0.
    int64_t m_gameType = 2;
    int64_t m_giftDetailFrom = 0;
    // The column last reported as open; it supplies the name when that page's end is reported.
    long m_lastColumn = 0;
    // The segment last chosen through the control; list requests and report words follow it.
    long m_lastSegment = 0;
    // The pager's offset when the drag began, or -1 when there is no drag.
    double m_scrollStartX = -1;
    // Added to the bar's selection to find the column being swiped in; 0 at rest.
    long m_columnDelta = 0;
    // Keeps later appearances from building a second bar and pager.
    bool m_firstLoadDone = false;
    // Set by a successful login and used up by the next appearance.
    bool m_loginSuccessAndPushToMyGift = false;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    std::shared_ptr<GiftColumnControl> m_columnControl;
    std::shared_ptr<AHColumnView> m_columnView;
    std::shared_ptr<UIButton> m_searchButton;
};
