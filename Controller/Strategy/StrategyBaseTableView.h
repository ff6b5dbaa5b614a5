#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"
#include "shell/Protocol/HYRequester.h"

#include <memory>
#include <string>
#include <vector>

class BatchStrategyAndPCGameRequest;
class GamesGiftListRequest;
class PullTableView;
class StrategyDetailInfo;
class StrategyListAnswer;
class StrategyListRequest;

// One column of the strategy lists: a pull-to-refresh table with the list
// request and the follow-ups that mark its rows (live flags and subscriber
// counts, gifts, and carousel ads). It draws the cached first page at once
// and refreshes when the last refresh is over 1800 s old or it is empty.
// Subclasses fill the table from the answers.
class StrategyBaseTableView : public UIView,
                              public RequestDelegate,
                              public PullTableViewDelegate,
                              public UITableViewDataSource,
                              public UITableViewDelegate {
public:
    using Zones = std::vector<std::shared_ptr<StrategyDetailInfo>>;
    static constexpr double kRefreshInterval = 1800;
    static constexpr int64_t kAdGroup = 3;

    explicit StrategyBaseTableView(const CGRect& frame);
    ~StrategyBaseTableView() override;

    // Sets the table up (call once after making the view).
    void setUp();
    void layoutSubviews() override;

    void loadCacheStrategy();
    void autoRefresh();
    void cancelRequest();
    std::string refreshTimeKey() const;
    void requestStrategyList();
    void viewWillAppearForDataReporter();
    void viewWillDisappearForDataReporter();
    virtual void clearMemory() { }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    static std::string getGameCodes(const Zones& zones);
    static std::vector<std::string> getGameCodesForArray(const Zones& zones);
    static std::vector<std::string> getSubscribedGameCodes();
    int32_t exchangeEnum() const { return m_strategyType == 1 ? 1 : 2; }

    const std::shared_ptr<PullTableView>& contentTableView() const { return m_contentTableView; }
    long pageIndex() const { return m_pageIndex; }
    int32_t strategyType() const { return m_strategyType; }
    void setStrategyType(int32_t type) { m_strategyType = type; }
    int32_t strategyCategory() const { return m_strategyCategory; }
    void setStrategyCategory(int32_t category) { m_strategyCategory = category; }
    const Dictionary& giftsDir() const { return m_giftsDir; }
    const Dictionary& liveDir() const { return m_liveDir; }
    const Dictionary& recommendDir() const { return m_recommendDir; }

protected:
    virtual void handleRequestSuccessed(const std::shared_ptr<StrategyListAnswer>&) { }
    virtual void handleGiftRequestSuccessed(const Value&) { }
    virtual void handleLiveRequestSuccessed(const Value&) { }
    virtual void handleHyAdRequestSuccessed(const std::optional<HYRequester::Ads>&) { }
    virtual void handleRequestFailed(int32_t) { }

    // Whether the gift marks are asked for: with the games switch on.
    virtual bool asksForGifts() const;
    // The follow-ups of a list answer, for its zones in list order: their
    // live flags and subscriber counts, their gifts and, `withAds`, the
    // carousel's ads. A page drawn from the caches shows the cached marks;
    // its zones are asked about only when no refresh follows, since the
    // refresh's answer asks about them again. No zones, no marks to ask.
    void askForMarks(const Zones& zones, bool withAds = false);
    void openZone(const StrategyDetailInfo& zone);
    std::string typeName() const { return m_strategyType == 1 ? "手游" : "端游"; }
    std::string columnName() const;
    // "total" of an answer held against the zones held: shows load-more.
    void showLoadMoreWhile(const std::string& total, size_t held);
    // The first page replaces the zones held, a later one adds to them.
    void takeListPage(Zones& held, const StrategyListAnswer& answer);

    Dictionary m_giftsDir;
    Dictionary m_liveDir;
    Dictionary m_recommendDir;
    std::shared_ptr<PullTableView> m_contentTableView;
    std::shared_ptr<StrategyListRequest> m_strategyListRequest;

private:
    std::string pageName() const;
    std::shared_ptr<StrategyBaseTableView> self();
    void sendMarkRequests();
    void requestLive(const Zones& zones);
    void requestGifts(const Zones& zones);
    void requestAds();

    std::shared_ptr<GamesGiftListRequest> m_giftRequest;
    std::shared_ptr<BatchStrategyAndPCGameRequest> m_liveRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    long m_pageIndex = 1;
    bool m_listRequestRunning = false;
    bool m_drawingCache = false;
    // The zones of the page shown and whether their marks are still to ask.
    Zones m_zonesToMark;
    bool m_marksWithAds = false;
    bool m_marksDue = false;
    int32_t m_strategyType = 0;
    int32_t m_strategyCategory = 0;
};
