/*
 * Declares a view controller that is itself the delegate or data source for the segmented control,
 * the pager and its cells, the news lists and the requests, so their events meet in one object.
 * Its state narrows step by step: an array of news kinds with an index into it, the columns of a
 * kind, and one list view held as the current one. The column bar has no interface among the base
 * classes; its selection arrives through a plain public method. The array and view accessors
 * mostly hand out references to the members, so a caller sees later changes through them.
 */
#pragma once

#include "Controller/News/NewsColumnBar.h"
#include "Controller/News/NewsListView.h"
#include "Controller/News/NewsLoadFinishedDelegate.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/CustomSegmentedControlDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Names are enough for these, because a shared_ptr member accepts an incomplete type.
// NewsColumnBar is included in full instead: its nested Columns type appears in a signature below,
// and columnBarView() calls into it inline.
class AHColumnView;
class Column;
class CustomSegmentedControl;
class NewsInfoRequest;

// The news screen: a switch in the navigation bar between the news kinds of
// the column tree (mobile-game and PC-game news), a column bar with the
// kind's columns and a pager of one news list per column. The chosen kind is
// remembered across launches ("news_type_save"); the tree and each kind's
// column list come from the archive first.
class NewsListViewController : public BaseUIViewController,
                               public CustomSegmentedControlDelegate,
                               public AHColumnViewDataSource,
                               public AHColumnViewDelegate,
                               public AHColumnViewCellDelegate,
                               public NewsListViewDelegate,
                               public NewsLoadFinishedDelegate,
                               public RequestDelegate,
                               public AppLifeCycleRefreshing {
public:
    // The saved choice is found under this string, so changing it would lose what earlier launches
    // stored.
    static constexpr const char* kNewsTypeKey = "news_type_save";
    // Unsigned, so comparing it with a long index converts the index first: -1 becomes a huge
    // number and counts as above 5.
    static constexpr size_t kMaxNewsTypes = 5;
    // Columns of this type list a game ranking.
    static constexpr int32_t kRankColumnType = 15;
    static constexpr CGFloat kColumnBarHeight = 35;
    static constexpr const char* kSearchPageName = "新闻栏目列表";
    static constexpr long kSearchHotType = 5;

    NewsListViewController();
    ~NewsListViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshAfterEnterForeground() override;
    void clearMemory() override;

    void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) override;
    // The column bar's selection, with the bar's list.
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const NewsColumnBar::Columns& columns);
    bool isItemDisable(const ModelBase& column) const;

    long numberOfColumns(AHColumnView& pager) override;
    double widthForColumn(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    void prepareForReuse(AHColumnViewCell& cell) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& news) override;
    void newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>& ad) override;
    void columnRefresh() override;
    void newsLoadFinished(int64_t newsId) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    void searchButtonTapped();

    // Refers to the member itself. Copy it before a loop that could cause the array to be
    // replaced, since that would invalidate the iterators.
    const std::vector<std::shared_ptr<Column>>& newsTypeArray() const { return m_newsTypeArray; }
    long newsTypeIndex() const { return m_newsTypeIndex; }
    const std::vector<std::shared_ptr<Column>>& subscribedColumnArray() const { return m_subscribedColumnArray; }
    const std::shared_ptr<Column>& clickedColumn() const { return m_clickedColumn; }
    const std::shared_ptr<NewsListView>& currentNewsTableView() const { return m_currentNewsTableView; }
    // The column bar (item n tagged 2000 + n).
    std::shared_ptr<UIView> columnBarView() const { return m_columnBar->view(); }
    const std::shared_ptr<AHColumnView>& columnView() const { return m_columnView; }
    const std::shared_ptr<CustomSegmentedControl>& segmentedControl() const { return m_segmentedControl; }

private:
    std::shared_ptr<NewsListViewController> self();
    void handleData(const RequestResult& answer);
    // The kind at `index` of the tree becomes the one shown.
    void selectNewsType(size_t index);
    // Archived and freshly loaded columns share this signature, and only the flag tells them
    // apart, so pass it truthfully.
    void refreshColumn_fromCache(const std::vector<std::shared_ptr<Column>>& columns, bool fromCache);
    void getNewsInfoRequest();
    std::shared_ptr<NewsListView> getCurrentReusedView();
    std::shared_ptr<NewsListView> listViewOf(const AHColumnViewCell& cell) const;
    std::string kindName(long index) const;
    std::string pageName(long kindIndex, const Column& column) const;
    static int32_t cellTypeOf(const Column& column);
    // Returned by value, so reordering the result leaves the source's own list alone; the elements
    // are pointers, though, and may be shared with it.
    static std::vector<std::shared_ptr<Column>> columnsOf(const Column& kind);

    std::vector<std::shared_ptr<Column>> m_newsTypeArray;
    // A position in m_newsTypeArray, so the two have to change together. The array starts empty,
    // when even 0 is out of range. Rule out negatives before passing it to selectNewsType, which
    // takes a size_t.
    long m_newsTypeIndex = 0;
    long m_lastNewsTypeIndex = 0;
    std::vector<std::shared_ptr<Column>> m_subscribedColumnArray;
    std::vector<std::shared_ptr<Column>> m_allColumnArray;
    std::shared_ptr<Column> m_clickedColumn;
    // Null until a list is assigned, so users of currentNewsTableView() have to test it.
    std::shared_ptr<NewsListView> m_currentNewsTableView;
    std::string m_columnName;
    std::string m_newsName;
    std::shared_ptr<NewsInfoRequest> m_newsInfoRequest;
    bool m_isColumnTreeLoaded = false;
    bool m_isColumnListChanged = false;
    std::shared_ptr<CustomSegmentedControl> m_segmentedControl;
    // Owned by the controller alone. columnBarView() dereferences it without a test, so the bar
    // must exist before that getter is called.
    std::unique_ptr<NewsColumnBar> m_columnBar;
    std::shared_ptr<AHColumnView> m_columnView;
};
