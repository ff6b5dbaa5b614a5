#pragma once

#include "Controller/News/NewsPageCell.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class Column;
class HYRequester;
class HyAd;
class NewsDetail;
class NewsListRequest;
class OperationQueue;
class PopGame;
class PopGameListRequest;
class PullTableView;

// What a news list tells its owner; every call optional.
class NewsListViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void newsSelectedWithColumn(const std::shared_ptr<NewsDetail>&) { }
    virtual void newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>&) { }
    // A pull to refresh while the list has no column.
    virtual void columnRefresh() { }
};

// The pull-to-refresh news list of one column, topic, game or strategy
// menu: a carousel row of up to four big-picture items of the first page,
// then the news rows with the list ads of group 11 mixed in, each row with
// its comment count. It shows the archived first page at once and fetches
// by itself when the column's last refresh is over 1800 s old or it has
// nothing to show. Answers for another column than the one shown are
// dropped. Main thread; the comment counts run on the view's own queue.
class NewsListView : public UIView,
                     public PullTableViewDelegate,
                     public RequestDelegate,
                     public ZRRequestDelegate,
                     public NewsPageCellDataSource,
                     public NewsPageCellDelegate,
                     public UITableViewDataSource,
                     public UITableViewDelegate {
public:
    using Item = std::variant<std::shared_ptr<NewsDetail>, std::shared_ptr<HyAd>>;

    static constexpr double kRefreshInterval = 1800;
    static constexpr int64_t kAdGroup = 11;
    static constexpr const char* kCarouselAdPosition = "news_focus_AD_0010";
    static constexpr const char* kListAdPosition = "news_banner_AD_0012";
    static constexpr size_t kCarouselSize = 4;
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* kEmptyText = "内容暂时为空，敬请期待~";
    // cellType of a game ranking instead of news.
    static constexpr int32_t kRankCellType = 1;
    static constexpr double kRankRowHeight = 83;
    // The ranking category asked for the news tab's PC-game ranking.
    static constexpr const char* kPopGameCategory = "2";

    NewsListView();
    ~NewsListView() override;

    void setDelegate(std::weak_ptr<NewsListViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<Column>& clickedColumn() const { return m_clickedColumn; }
    void setClickedColumn(std::shared_ptr<Column> column) { m_clickedColumn = std::move(column); }
    int32_t source() const { return m_source; }
    void setSource(int32_t source) { m_source = source; }
    void setMenuId(int32_t menuId) { m_menuId = menuId; }
    int32_t cellType() const { return m_cellType; }
    void setCellType(int32_t type) { m_cellType = type; }
    void setIsColumn(bool isColumn) { m_isColumn = isColumn; }
    const std::string& platName() const { return m_platName; }
    void setPlatName(std::string name) { m_platName = std::move(name); }

    void loadSubviewWithFrame(const CGRect& frame);
    void getNewsListCache();
    void autoRefreshList();
    // The columns could not be fetched: the empty list says the loading
    // failed, and a tap on it asks for the columns again.
    void showColumnsFailed();
    void clearMemory();
    void newsLoadFinished(int64_t newsId);
    void stopPageView() { }
    const std::shared_ptr<PullTableView>& newsListTableView() const { return m_tableView; }

    // The refresh-time key of a column, shared by all its sources and menus.
    static std::string refreshTimeKeyForColumnID(int64_t columnId);

    const std::vector<Item>& carouselItems() const { return m_carouselItems; }
    const std::vector<Item>& listItems() const { return m_listItems; }
    // The ranking's games in ranking mode, and how many it has in all.
    const std::vector<std::shared_ptr<PopGame>>& rankItems() const { return m_rankItems; }
    long rankTotal() const { return m_rankTotal; }
    void setIsNewsPopGame(bool popGame) { m_isNewsPopGame = popGame; }
    long pageIndex() const { return m_pageIndex; }
    double orderts() const { return m_orderts; }
    std::optional<long> commentSum(const std::string& sid) const;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest*, const NSError&) override { }

    long numberOfPageInScrollView(NewsPageCell& cell) override;
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageTitle_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    CGSize sizeForPageCell(NewsPageCell& cell) override;
    void pageCell_didSelectAtIndex(NewsPageCell& cell, long index) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    int64_t columnId() const;
    std::string commentKey() const;
    void getNewsListRequest();
    bool isRankMode() const { return m_cellType == kRankCellType; }
    void getRankCache();
    void getRankRequest();
    void rankData(const RequestResult& answer);
    std::shared_ptr<UITableViewCell> rankCell(UITableView& tableView, long row);
    void openRankedGame(const PopGame& game);
    void newslistData(const RequestResult& answer);
    void fillCarouselFromList();
    void hyData(const std::map<std::string, std::shared_ptr<HyAd>>& ads);
    void requestCommentCount(const std::string& sids, const std::string& key);
    void handleCommentData(const Value& answer);
    std::shared_ptr<UITableViewCell> newsCell(UITableView& tableView, const NewsDetail& news);
    std::shared_ptr<UITableViewCell> adCell(UITableView& tableView, const std::shared_ptr<HyAd>& ad);
    std::string pictureOf(const Item& item) const;
    void reportAd(const HyAd& ad, bool tapped, const std::string& position) const;
    std::optional<std::string> listAdPosition() const;
    std::string gameKindOf(const NewsDetail* news) const;
    void reportRowTap(long row, const NewsDetail* tapped) const;
    std::shared_ptr<NewsListView> self();

    std::weak_ptr<NewsListViewDelegate> m_delegate;
    std::shared_ptr<Column> m_clickedColumn;
    int32_t m_source { 1 };
    int32_t m_menuId { 0 };
    int32_t m_cellType { 0 };
    bool m_isColumn { false };
    std::string m_platName;

    long m_pageIndex { 1 };
    double m_orderts { 0 };
    std::vector<Item> m_carouselItems;
    std::vector<Item> m_listItems;
    std::map<std::string, long> m_commentSums;
    long m_tappedRow { 0 };
    // The last fetch failed: the state page offers a retry.
    bool m_requestFailed { false };

    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<NewsPageCell> m_pageCell;
    std::shared_ptr<NewsListRequest> m_request;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<PopGameListRequest> m_rankRequest;
    std::vector<std::shared_ptr<PopGame>> m_rankItems;
    long m_rankTotal { 0 };
    bool m_isNewsPopGame { true };
    std::unique_ptr<OperationQueue> m_operationQueue;
};
