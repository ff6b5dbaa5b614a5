/*
 * Declares the controller that connects the search box, the category bar, the pager and the result
 * panes by acting as delegate or data source for all of them. A caller sets the keyword, the
 * search type and the other entry values before the view loads, because viewDidLoad picks the
 * first category from them. The entry type stays as set and selects the layout, while a separate
 * current type follows the visible category and decides what a tapped item opens. Panes are owned
 * by a cache and handed out to cells as needed.
 */
#pragma once

#include "Controller/Search/CategoryControlDataSource.h"
#include "Controller/Search/CategoryControlDelegate.h"
#include "Controller/Search/SearchBoxDelegate.h"
#include "Controller/Search/SearchResultViewDelegate.h"
#include "Controller/Search/SearchType.h"
#include "UIHelper/AHColumnViewCellDelegate.h"
#include "UIHelper/AHColumnViewDataSource.h"
#include "UIHelper/AHColumnViewDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "platform/foundation/NotificationObserver.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Forward declarations are enough here, since the header only holds and returns pointers to these
// types.
class AHColumnView;
class CategoryControl;
class SearchBoxViewController;
class SearchResultView;

// The results of one keyword in several categories: the search box, a bar
// of category buttons and under it one result pane per category, side by
// side in a pager. A tapped result opens its own screen.
class SearchResultViewController : public BaseUIViewController, public SearchBoxDelegate, public CategoryControlDataSource,
                                   public CategoryControlDelegate, public AHColumnViewCellDelegate, public AHColumnViewDataSource,
                                   public AHColumnViewDelegate, public SearchResultViewDelegate, public AppLifeCycleRefreshing {
public:
    // Also decides where the pager starts, as its top is the lower edge of the bar.
    static constexpr CGFloat kCategoryBarHeight = 90;
    // Marks the pane inside a reused cell; no other view in the cell should carry this tag, or the
    // lookup could find the wrong one.
    static constexpr long kPaneTag = 101;
    // The text must equal the name used by the poster exactly, as observers are matched by name.
    static constexpr const char* kStrategySubscribedNotification = "STRATEGY_SUBSCIBED_NOTIFICATION";

    // One category of the bar.
    struct Category {
        const char* title;
        const char* picture;
        // Hex digits without a leading "#".
        const char* color;
        // Serves both as the key of the pane cache and as the name makePane turns into an object.
        const char* paneClass;
    };

    SearchResultViewController();
    ~SearchResultViewController() override;

    const std::optional<std::string>& keyword() const { return m_keyword; }
    // No value leaves the panes' own keyword untouched, while a single space is a real keyword
    // that the search field shows as empty.
    void setKeyword(std::optional<std::string> keyword) { m_keyword = std::move(keyword); }
    int64_t gameCode() const { return m_gameCode; }
    void setGameCode(int64_t code) { m_gameCode = code; }
    SearchType searchType() const { return m_searchType; }
    // Set it before the view loads: Strategy changes the categories, the titles and the menu
    // button, and the bar is built only once, in viewDidLoad.
    void setSearchType(SearchType type) { m_searchType = type; }
    int32_t totalCount() const { return m_totalCount; }
    int32_t videoID() const { return m_videoID; }
    void setVideoID(int32_t videoId) { m_videoID = videoId; }
    bool isFromMoreVideo() const { return m_isFromMoreVideo; }
    void setIsFromMoreVideo(bool fromMoreVideo) { m_isFromMoreVideo = fromMoreVideo; }
    const std::shared_ptr<SearchBoxViewController>& boxViewController() const { return m_boxViewController; }
    const std::shared_ptr<CategoryControl>& categoryBar() const { return m_categoryBar; }
    const std::shared_ptr<AHColumnView>& horizontalTableView() const { return m_horizontalTableView; }
    SearchType currentSearchType() const { return m_currentSearchType; }
    long categoryBarSelected() const { return m_categoryBarSelected; }
    // The categories of the screen's context, in bar order.
    std::vector<Category> categories() const;
    // The cached pane of a class; null before its column was first shown.
    std::shared_ptr<SearchResultView> paneOfClass(const std::string& className) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBackItemPressed() override;
    void refreshAfterEnterForeground() override;

    void searchWithKeyword_boxViewController(const std::string& keyword, SearchBoxViewController& box) override;
    double widthForCategoryControlCell_cellForItemAtIndex(CategoryControl& control, long index) override;
    void categoryControlCell_didSelectAtIndex(CategoryControl& control, long index) override;
    long numberOfColumns(AHColumnView& pager) override;
    double widthForColumn(AHColumnView& pager) override;
    std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) override;
    void prepareForReuse(AHColumnViewCell&) override { }
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void cellSelectedWithColumn(const std::shared_ptr<ModelBase>& item) override;
    // Holds the count last handed over by a pane, whichever category that pane belongs to.
    void setSearchResultTotalCount(int32_t count) override { m_totalCount = count; }

    // Null until the first column has been supplied. The controller keeps ownership, so the
    // pointer must not be kept beyond its lifetime.
    SearchResultView* getCurrentTable() const { return m_currentTable; }
    SearchType getSearchTypeWithIndex(long index) const;
    void updateCurrentSearchTypeWithIndex(SearchType type);

private:
    std::shared_ptr<SearchResultViewController> self();
    std::shared_ptr<SearchResultView> makePane(const std::string& className, const CGRect& frame);
    std::shared_ptr<SearchResultView> cachedPane(const std::string& className, const CGRect& frame);
    void feedPane(SearchResultView& pane);
    void switchToCategory(long index);
    void dataReportRefresh();
    void openScreen(const std::shared_ptr<UIViewController>& screen);
    void jumpGameDetail(const std::shared_ptr<ModelBase>& item);
    void openGift(const std::shared_ptr<ModelBase>& item);
    void openVideo(const std::shared_ptr<ModelBase>& item);
    void openNews(const std::shared_ptr<ModelBase>& item);
    void openPicture(const std::shared_ptr<ModelBase>& item);
    void toggleMenu();
    // Tests the entry type, so the answer stays the same while the user moves between categories.
    bool isStrategySearch() const { return m_searchType == SearchTypes::Strategy; }

    std::optional<std::string> m_keyword;
    int64_t m_gameCode = 0;
    SearchType m_searchType = SearchTypes::None;
    int32_t m_totalCount = 0;
    int32_t m_videoID = 0;
    bool m_isFromMoreVideo = false;
    std::shared_ptr<SearchBoxViewController> m_boxViewController;

    std::shared_ptr<UIView> m_searchView;
    std::shared_ptr<CategoryControl> m_categoryBar;
    std::shared_ptr<AHColumnView> m_horizontalTableView;
    // Follows the visible category, unlike m_searchType, and chooses the branch in
    // cellSelectedWithColumn.
    SearchType m_currentSearchType = SearchTypes::Game;
    long m_categoryBarSelected = 0;
    // Points into the cache below and is replaced each time a column is supplied.
    SearchResultView* m_currentTable = nullptr;
    // Holds at most one pane for each class name, so a pane keeps its results while another
    // category is shown.
    std::map<std::string, std::shared_ptr<SearchResultView>> m_subviewCacheDictionary;
    bool m_isSubscribeStateChanged = false;
    bool m_newsReaded = false;
    // False until a result is tapped, then true for the rest of the screen's life.
    bool m_isFirst = false;
    // The category page whose start was last reported and whose end is still due; empty when there
    // is none.
    std::string m_currentPageName;
    PopMenuWatch m_menuWatch;
    // The callbacks of both observers capture the controller as a plain pointer, so they are held
    // as members and must not outlive it.
    NotificationObserver m_hotKeywordsObserver;
    NotificationObserver m_subscribedObserver;
};
