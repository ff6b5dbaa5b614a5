#pragma once

#include "Controller/News/NewsPageCell.h"
#include "Controller/Video/ListAdPlacement.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Column;
class ColumnVideo;
class HYRequester;
class HyAd;
class LiveListRequest;
class ModelBase;
class PullTableView;
class UICustomButton;
class UIGestureRecognizer;
class UILabel;

// What a column list tells the video tab screen.
class LiveAndHotTableViewDelegate {
public:
    virtual ~LiveAndHotTableViewDelegate() = default;
    // The list has no column: the screen should load its columns again.
    virtual void columnRefresh() { }
    virtual void liveControllerTitleCallBackWith(const std::string&) { }
};

// One page of the video tab: a video column (a carousel of big pictures, a
// strip of sub-columns and a two-across grid of videos with a list ad), or
// the live column "直播" (the strip of game sections and one live room per
// row with a live list ad). It shows the archived first page at once,
// fetches its pages (the first of 25, then 20 by the last time stamp) and
// opens the video screen or the live room on a tap. Main thread.
class LiveAndHotTableView : public UIView,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public PullTableViewDelegate,
                            public RequestDelegate,
                            public NewsPageCellDataSource,
                            public NewsPageCellDelegate {
public:
    using Items = ListAdPlacement::Items;

    static constexpr const char* liveColumnName = "直播";
    static constexpr const char* carouselAdPosition = "video_focus_AD_0016";
    static constexpr const char* gridAdPosition = "video_banner_AD_0017";
    static constexpr const char* liveAdPosition = "live_banner_AD_0022";
    static constexpr int64_t videoAdGroup = 6;
    static constexpr int64_t liveAdGroup = 9;
    static constexpr const char* videoRefreshDateKey = "key_hotVideo_last_refresh_time_Column%@-asdavbwe";
    static constexpr const char* liveRefreshDateKey = "Liveslist_last_refresh_date_key_%@-fdlajflkj";
    static constexpr const char* carouselBadgeName = "game_home_ad_tuiguang";
    // The list's own tag while a sub-column is chosen, and in the live
    // layout: the table then counts itself empty when it shows the strip
    // alone.
    static constexpr long subColumnListTag = 77777;

    LiveAndHotTableView();
    ~LiveAndHotTableView() override;

    std::weak_ptr<LiveAndHotTableViewDelegate> delegate;
    void loadSubviewWithFrame(const CGRect& frame);
    void loadCacheVideosWithColumn(const std::shared_ptr<Column>& column);
    void loadCacheVideosWithColumnId(int64_t columnId);
    void requestVideos();
    // The first page of what the list shows is on its way.
    bool isAskingForFirstPage() const;
    void reloadVideo_needAddHyData(const RequestResult& page, bool needAddHyData);
    void hyData(const RequestResult& ads);
    void clearMemory();
    void didTapCell(const std::any& item);
    void selectSubColumn(long index);
    void subColumnButtonClick(UIGestureRecognizer& gesture);
    int32_t subColumnCellHeight() const { return m_subColumnCellHeight; }

    const std::shared_ptr<PullTableView>& mTableView() const { return m_tableView; }
    const std::shared_ptr<Column>& currentChannel() const { return m_currentChannel; }
    void setCurrentChannel(std::shared_ptr<Column> channel) { m_currentChannel = std::move(channel); }
    const std::shared_ptr<Column>& clickColumn() const { return m_clickColumn; }
    void setClickColumn(std::shared_ptr<Column> column) { m_clickColumn = std::move(column); }
    const std::shared_ptr<Column>& selectedSubColumn() const { return m_selectedSubColumn; }
    int64_t pageIndex() const { return m_pageIndex; }
    void setPageIndex(int64_t page) { m_pageIndex = page; }
    bool isLive() const { return m_isLive; }
    const Items& bigPicVideoArray() const { return m_bigPicVideoArray; }
    const Items& currentChannelVideoArray() const { return m_currentChannelVideoArray; }
    const Items& livesList() const { return m_livesList; }
    // Kind of content: 1 a video-tab column, 2 a PC game's videos, 3 a strategy menu's videos.
    int32_t source() const { return m_source; }
    void setSource(int32_t source) { m_source = source; }
    int32_t menuId() const { return m_menuId; }
    void setMenuId(int32_t menuId) { m_menuId = menuId; }
    // Whether scrolling this list hides and shows the tab bar.
    bool isControlTabbar() const { return m_isControlTabbar; }
    void setIsControlTabbar(bool controls) { m_isControlTabbar = controls; }
    long subColumnCount() const;
    // The row heights of the video layout, for the screen's tests.
    CGFloat rowHeight(long row) const;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool respondsToSelector(std::string_view selector) const override;
    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long numberOfPageInScrollView(NewsPageCell& cell) override;
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageTitle_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    CGSize sizeForPageCell(NewsPageCell& cell) override;
    void pageCell_didSelectAtIndex(NewsPageCell& cell, long index) override;

protected:
    // What the family's members do differently.
    // The width the list lays itself out for; sizes are given for 320.
    virtual CGFloat layoutWidth() const;
    virtual CGFloat stripButtonWidth() const;
    virtual bool showsLiveColumn() const { return true; }
    // Ads switched off for the shown column.
    virtual bool hidesAds() const;
    virtual bool placesAdInEmptyGrid() const { return true; }
    virtual bool tellsPlayerTheChannel() const { return true; }
    virtual std::string listAdPosition(const HyAd& ad) const;
    virtual bool reportsAdGame() const { return true; }
    virtual void askForColumns();
    virtual bool showsCarouselBadge() const { return true; }
    // Whether a failed live or ad request shows the failed state too.
    virtual bool handlesAdFailure() const { return true; }
    virtual std::string carouselAdTapPosition() const;
    std::string channelName() const;

private:
    std::shared_ptr<LiveAndHotTableView> self();
    CGFloat scaled(CGFloat value) const;
    long gridRows() const;
    std::shared_ptr<UITableViewCell> stripCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> makeStripCell(const std::string& identifier) const;
    std::shared_ptr<UICustomButton> makeStripButton(const Column& sub, long index);
    std::shared_ptr<UILabel> stripLabel(long index) const;
    void markSelected(const std::shared_ptr<UILabel>& label);
    static void markUnselected(UILabel& label);
    std::string subColumnPageName(const Column& sub) const;
    std::shared_ptr<UITableViewCell> gridCell(UITableView& tableView, long row);
    std::shared_ptr<UITableViewCell> liveCell(UITableView& tableView, long row);
    void requestAds(int64_t group);
    HYRequester& hyRequester();
    void openVideo(const std::shared_ptr<class Video>& video);
    void openLive(const std::shared_ptr<class LiveDetail>& live);
    void gridItemTapped(long row, long index, const std::any& item);
    std::shared_ptr<ModelBase> carouselItem(long index) const;
    void reportAd(bool tapped, const HyAd& ad, const std::string& position) const;
    void reportAdGame(const HyAd& ad, bool isGame, const std::string& position) const;
    std::optional<std::string> liveAdReportPosition() const;
    std::optional<std::string> gridAdReportPosition() const;
    void reportGridAdDisplays(size_t first) const;
    void showCarouselAd(HyAd& ad) const;
    std::string columnIdText(const std::shared_ptr<Column>& column) const;

    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<Column> m_currentChannel;
    std::shared_ptr<Column> m_clickColumn;
    std::shared_ptr<Column> m_selectedSubColumn;
    bool m_isLive = false;
    bool m_isControlTabbar = true;
    int32_t m_source = 1;
    int32_t m_menuId = 0;
    int32_t m_totalLives = 0;
    int64_t m_pageIndex = 1;
    Items m_bigPicVideoArray;
    Items m_currentChannelVideoArray;
    Items m_livesList;
    std::shared_ptr<ColumnVideo> m_videoRequest;
    std::shared_ptr<LiveListRequest> m_liveRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<NewsPageCell> m_pageCell;
    std::weak_ptr<UILabel> m_lastSelectButton;
    int32_t m_subColumnCellHeight = 0;
};
