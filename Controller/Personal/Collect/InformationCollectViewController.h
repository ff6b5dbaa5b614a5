/*
 * Declares the favourites screen, which acts as delegate and data source of its pager and as
 * listener to the segment bar. The screen doesn't know the kinds of favourite here: it holds the
 * current page and its marks through CollectPageView and ModelBase, so the same edit, delete and
 * clear steps serve all three pages.
 */
#pragma once

#include "Controller/Personal/Collect/CollectPageView.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class AHColumnView;
class CustomSegmentedControl;
class UIButton;

// The favourites ("资讯收藏"): videos, news and picture groups on three pages
// that a segment bar or a swipe flips between. In edit mode the marked
// favourites of the current page are deleted, or the page is cleared.
class InformationCollectViewController : public BaseUIViewController, public CustomSegmentedControlDelegate, public AHColumnViewCellDelegate,
                                         public AHColumnViewDataSource, public AHColumnViewDelegate {
public:
    static constexpr const char* kPageName = "个人/资讯/资讯收藏";
    // The tags tell the two confirmation alerts apart once the user has answered.
    static constexpr long kDeleteAlertTag = 101;
    static constexpr long kClearAlertTag = 102;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Switches edit mode on or off for the current page; it does nothing before a page exists.
    void editFavoriteList();
    void deleleBtnPress();
    void clearBtnPress();
    void backToMyViewController();

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    long numberOfColumns(AHColumnView& pager) override;
    double widthForColumn(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    const std::shared_ptr<CollectPageView>& currentPage() const { return m_currentPage; }
    const std::shared_ptr<UIButton>& deleteBtn() const { return m_deleteBtn; }
    const std::shared_ptr<UIView>& deleteView() const { return m_deleteView; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    const CollectPageView::Marks& deleteArray() const { return m_deleteArray; }

private:
    void showDeleteTitle();
    void setRightItem(bool editing);
    // Safe to call at any time, unlike editFavoriteList, which would start edit mode.
    void leaveEditModeIfEditing();
    void reportPage(long index);
    void alert_withTag(const std::string& message, long tag);
    void alertConfirmed(long tag);

    std::shared_ptr<CustomSegmentedControl> m_segMentControl;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    // Null until the pager asks for its first column, so each use tests it.
    std::shared_ptr<CollectPageView> m_currentPage;
    // A copy of the marks last reported by a page; it shares ownership, so a marked favourite
    // lives until it is deleted.
    CollectPageView::Marks m_deleteArray;
    std::shared_ptr<UIView> m_deleteView;
    std::shared_ptr<UIButton> m_deleteBtn;
};
