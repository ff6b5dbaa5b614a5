/*
 * Declares a controller that is at once data source and delegate for a column pager, delegate for
 * the picture lists, and receiver of request results. A refresh asked for through the column
 * interface is passed on to autoRefresh, so both ways in share one path. The pager, the sections
 * and the current list are held by shared pointers, while the bar belongs to the controller alone.
 * Some accessors hand out references to live members, so what a caller sees changes as the
 * controller's state does.
 */
#pragma once

#include "Controller/News/NewsColumnBar.h"
#include "Controller/Picture/PhotosTableView.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough for these types, which appear below only as references or inside
// shared_ptr. NewsColumnBar needs its full header, for the nested Columns type and the inline call
// to view().
class AHColumnView;
class Column;
class SectionList;
class SectionListRequest;

// The funny-picture channel ("内涵囧图"): the picture sections in a bar and
// one funny-picture list per section in a pager below it. The sections and
// the first page of each come from the archive first; coming back from a
// group's detail page skips one refresh.
class PhotosViewController : public BaseUIViewController,
                             public AHColumnViewDataSource,
                             public AHColumnViewDelegate,
                             public AHColumnViewCellDelegate,
                             public PhotosTableViewDelegate,
                             public PhotosTableViewDataSource,
                             public RequestDelegate,
                             public AppLifeCycleRefreshing {
public:
    static constexpr const char* kTitle = "内涵囧图";
    static constexpr const char* kSectionsKey = "SectionListRequest";
    static constexpr CGFloat kBarHeight = 35;

    PhotosViewController();
    ~PhotosViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshAfterEnterForeground() override;
    void clearMemory() override;

    void autoRefresh();
    // Only raises the flag and starts no refresh itself. It is a bool and not a count, so two
    // calls in a row have the effect of one.
    void backFromDetailPage() { m_isBackFromDetailPage = true; }

    // The bar's selection.
    void didSelectedItemAtIndex_inSubscribedColumns(long index, const NewsColumnBar::Columns& columns);
    bool isItemDisable(const ModelBase& column) const;

    long numberOfColumns(AHColumnView& pager) override;
    double widthForColumn(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void columnRefresh() override { autoRefresh(); }
    std::string clumnName() override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    // Returns the member itself, not a copy. Copy the vector before doing anything that could
    // replace the sections during a loop over it.
    const std::vector<std::shared_ptr<Column>>& selectedSections() const { return m_selectedSections; }
    const std::shared_ptr<Column>& clickedColumn() const { return m_clickedColumn; }
    std::shared_ptr<PhotosTableView> curTableView();
    // Dereferences m_columnBar without a check, so the bar must already have been created when
    // this is called.
    std::shared_ptr<UIView> columnBarView() const { return m_columnBar->view(); }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }

private:
    std::shared_ptr<PhotosViewController> self();
    void getSectionList();
    void takeSections(std::shared_ptr<SectionList> sections);
    void refreshColumn_isFromCache(bool fromCache);
    void showTitle();
    std::shared_ptr<PhotosTableView> listOf(const AHColumnViewCell& cell) const;

    std::unique_ptr<NewsColumnBar> m_columnBar;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    std::shared_ptr<SectionListRequest> m_request;
    std::shared_ptr<SectionList> m_sectionList;
    std::vector<std::shared_ptr<Column>> m_sectionColumns;
    std::vector<std::shared_ptr<Column>> m_selectedSections;
    std::shared_ptr<Column> m_clickedColumn;
    std::shared_ptr<PhotosTableView> m_curTableView;
    bool m_isBackFromDetailPage = false;
    // Declared last and therefore destroyed first, so the observer is gone before the members
    // above it are torn down.
    NotificationObserver m_backObserver;
};
