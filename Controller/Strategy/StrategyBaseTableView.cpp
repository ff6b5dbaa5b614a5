/*
 * Runs one pull-to-refresh page on separate requests for the list, the live marks, the gifts and
 * the ads. loadCacheStrategy() draws from the caches and notes which marks are due; autoRefresh()
 * then either starts a refresh, whose list answer asks for the marks, or sends the noted ones.
 * Answers come in through one pair of delegate methods, are told apart by request address and go
 * on to virtual handlers. setUp() must run before any loading, and type and category must be set
 * by then, as the cache and refresh keys are built from them.
 */
#include "Controller/Strategy/StrategyBaseTableView.h"

#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Protocol/Gift/GamesGiftListRequest.h"
#include "Protocol/PCGame/BatchStrategyAndPCGameRequest.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "Protocol/Strategy/StrategyListRequest.h"
#include "UIHelper/PullTableView.h"
#include "shell/Model/HyAd.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/Date.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/NavigationController.h"
#include "shell/TabBarViewController.h"

#include <cmath>

StrategyBaseTableView::StrategyBaseTableView(const CGRect& frame)
    : UIView(frame)
{
}

StrategyBaseTableView::~StrategyBaseTableView() = default;

std::shared_ptr<StrategyBaseTableView> StrategyBaseTableView::self()
{
    return std::dynamic_pointer_cast<StrategyBaseTableView>(shared_from_this());
}

// Kept out of the constructor because the delegates need a shared_ptr to this view, and none
// exists until construction is over.
void StrategyBaseTableView::setUp()
{
    auto me = self();
    setBackgroundColor(UIColor::clearColor());
    m_contentTableView = std::make_shared<PullTableView>(CGRectZero);
    m_contentTableView->setFrame(bounds());
    m_contentTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_contentTableView->setAlwaysBounceVertical(true);
    m_contentTableView->setBackgroundColor(colorWithHexString("#f5f5f5").value_or(UIColor::whiteColor()));
    m_contentTableView->setPullDelegate(me);
    m_contentTableView->setRefreshViewHidden(false);
    m_contentTableView->setLoadMoreViewHidden(true);
    m_contentTableView->setDataSource(me);
    m_contentTableView->setDelegate(me);
    addSubview(m_contentTableView);
    m_strategyListRequest = std::make_shared<StrategyListRequest>();
    m_strategyListRequest->delegate = me;
    m_giftRequest = std::make_shared<GamesGiftListRequest>();
    m_giftRequest->delegate = me;
    m_liveRequest = std::make_shared<BatchStrategyAndPCGameRequest>();
    m_liveRequest->requestType = 1;
    m_liveRequest->delegate = me;
    m_recommendDir = DatabaseManager::sharedDatabaseManager()->getRecommendStrategy().asDictionary();
}

void StrategyBaseTableView::layoutSubviews()
{
    UIView::layoutSubviews();
    // A layout pass may come before setUp() has made the table.
    if (m_contentTableView)
        m_contentTableView->setFrame(bounds());
}

std::string StrategyBaseTableView::refreshTimeKey() const
{
    // Type 1 with category 2 gives "TableRefreshKey-1-2". The live and gift cache keys contain
    // this key as well, so each pair of type and category has its own entries.
    return "TableRefreshKey-" + std::to_string(m_strategyType) + "-" + std::to_string(m_strategyCategory);
}

std::string StrategyBaseTableView::columnName() const
{
    static const char* names[] = { "推荐", "玄鉴宝典", "全部" };
    // Category 2 gives "全部"; one outside 0 to 2 gives an empty name instead of a read past the
    // array.
    return m_strategyCategory >= 0 && m_strategyCategory < 3 ? names[m_strategyCategory] : "";
}

void StrategyBaseTableView::loadCacheStrategy()
{
    m_contentTableView->setTableRefreshID(refreshTimeKey());
    m_contentTableView->setContentOffset_animated(CGPointZero, false);
    // The cached draw counts as page 1, so a load-more after it asks for page 2.
    m_pageIndex = 1;
    m_strategyListRequest->type = m_strategyType;
    m_strategyListRequest->category = m_strategyCategory;
    // While this flag is up, askForMarks() notes the zones without sending anything. The handler
    // call has to stay between the two assignments, or drawing from the cache would send requests
    // of its own.
    m_drawingCache = true;
    handleRequestSuccessed(m_strategyListRequest->getCachedStrategyList());
    m_drawingCache = false;
    // The key must be set before the cache is read; requestLive() builds the same one.
    m_liveRequest->cacheKey = "strategy_list_live_" + refreshTimeKey();
    auto lives = m_liveRequest->getCachedBatchStragety();
    // A missing cache entry is passed on as null, which lets the handler drop marks left from
    // another type or category.
    handleLiveRequestSuccessed(lives ? *lives : Value::null());
    if (Config::enableGame()) {
        m_giftRequest->cacheKey = "strategy_list_gift_" + refreshTimeKey();
        handleGiftRequestSuccessed(m_giftRequest->getCachedGameGift().value);
    }
    if (Config::enableAD()) {
        // Made on first need, here or in requestAds(), so with ads switched off there may be no
        // requester at all.
        if (!m_hyRequest) {
            m_hyRequest = std::make_shared<HYRequester>();
            m_hyRequest->delegate = self();
        }
        handleHyAdRequestSuccessed(m_hyRequest->getHYADCacheWithGroup(kAdGroup));
    }
}

void StrategyBaseTableView::autoRefresh()
{
    // A list already on its way is not asked for twice.
    if (m_listRequestRunning)
        return;
    auto last = Config::lastRefreshDateForKey(refreshTimeKey());
    // Without a stored date the age counts from 1970 and is far above the 1800 s limit, so a
    // refresh starts. The absolute value covers a clock set back: a date 2000 s in the future also
    // gives 2000 and refreshes.
    double age = std::fabs(Date::now().timeIntervalSince1970() - (last ? last->timeIntervalSince1970() : 0));
    if (m_contentTableView->isTableEmpty() || age > kRefreshInterval) {
        m_contentTableView->startRefreshing();
        return;
    }
    m_contentTableView->refreshTable();
    // No refresh follows on this path, so marks noted by the cached draw are asked for now. A
    // second call finds the flag down and sends nothing.
    if (m_marksDue)
        sendMarkRequests();
}

void StrategyBaseTableView::cancelRequest()
{
    m_strategyListRequest->cancel();
    // Has to go down with the cancel, since autoRefresh() returns early while it is up.
    m_listRequestRunning = false;
    m_contentTableView->stopRefreshingUnRefreshDate();
    m_contentTableView->stopLoadingMore();
}

void StrategyBaseTableView::requestStrategyList()
{
    m_strategyListRequest->type = m_strategyType;
    m_strategyListRequest->category = m_strategyCategory;
    m_strategyListRequest->page = m_pageIndex;
    m_strategyListRequest->pageSize = 100;
    // The subscribed codes are read from the database for each request of this column, so a new
    // subscription counts from the next request on.
    if (m_strategyCategory == StrategyListRequest::kRecommend)
        m_strategyListRequest->gamecodes = getSubscribedGameCodes();
    m_listRequestRunning = true;
    m_strategyListRequest->requestStrategyList();
}

bool StrategyBaseTableView::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore" || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void StrategyBaseTableView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_pageIndex = 1;
    requestStrategyList();
}

void StrategyBaseTableView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    ++m_pageIndex;
    requestStrategyList();
}

void StrategyBaseTableView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request == m_strategyListRequest.get()) {
        m_listRequestRunning = false;
        // The model is passed on unchecked, so an override has to cope with a null answer.
        handleRequestSuccessed(result.modelAs<StrategyListAnswer>());
        m_contentTableView->stopRefreshing();
        m_contentTableView->stopLoadingMore();
    } else if (&request == m_giftRequest.get()) {
        handleGiftRequestSuccessed(result.value);
    } else if (&request == m_liveRequest.get()) {
        handleLiveRequestSuccessed(result.value);
    } else if (m_hyRequest && &request == m_hyRequest.get()) {
        HYRequester::Ads ads;
        for (const auto& [position, model] : result.modelsByKey) {
            // Models of another type are left out, so the map holds no null ads.
            if (auto ad = std::dynamic_pointer_cast<HyAd>(model))
                ads[position] = ad;
        }
        handleHyAdRequestSuccessed(ads);
    }
}

// Only the list itself can fail a page: the rows' marks and the carousel's
// ads failing leave the page and its table as they are.
void StrategyBaseTableView::requestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    if (&request != m_strategyListRequest.get())
        return;
    m_listRequestRunning = false;
    // A failed load-more of page 3 goes back to 2, so that the next one asks for 3 again. A failed
    // refresh stays at 1, the first page.
    if (m_pageIndex > 1)
        --m_pageIndex;
    m_contentTableView->setRequestFailed(true);
    m_contentTableView->stopRefreshingUnRefreshDate();
    m_contentTableView->stopLoadingMore();
    handleRequestFailed(errorCode);
}

// Keeps a single set of zones: a new call replaces the earlier one, even if that was never sent.
// Sending is put off just while loadCacheStrategy() draws.
void StrategyBaseTableView::askForMarks(const Zones& zones, bool withAds)
{
    m_zonesToMark = zones;
    m_marksWithAds = withAds;
    m_marksDue = true;
    if (!m_drawingCache)
        sendMarkRequests();
}

void StrategyBaseTableView::sendMarkRequests()
{
    m_marksDue = false;
    // The ads do not depend on the zones, so they are asked for before an empty list ends the
    // method.
    if (m_marksWithAds)
        requestAds();
    if (m_zonesToMark.empty())
        return;
    requestLive(m_zonesToMark);
    requestGifts(m_zonesToMark);
}

void StrategyBaseTableView::requestLive(const Zones& zones)
{
    Array codes;
    for (const auto& code : getGameCodesForArray(zones))
        codes.emplace_back(code);
    // Set anew for each request, because type and category may have changed since the last one.
    m_liveRequest->cacheKey = "strategy_list_live_" + refreshTimeKey();
    m_liveRequest->getBatchLive(Value(codes));
}

bool StrategyBaseTableView::asksForGifts() const
{
    return Config::enableGame();
}

void StrategyBaseTableView::requestGifts(const Zones& zones)
{
    if (!asksForGifts())
        return;
    Dictionary parameters;
    // The game kind is swapped for this request: type 1 goes out as "2", any other type as "1".
    parameters.set("gameType", Value(m_strategyType == 1 ? "2" : "1"));
    parameters.set("osType", Value("2"));
    parameters.set("gameCode", Value(getGameCodes(zones)));
    m_giftRequest->cacheKey = "strategy_list_gift_" + refreshTimeKey();
    m_giftRequest->gamesGiftListWithDictionary_requestDataType(parameters, 3);
}

void StrategyBaseTableView::requestAds()
{
    // Types other than 1 and 2, such as the initial 0, ask for no ads.
    if (!Config::enableAD() || (m_strategyType != 1 && m_strategyType != 2))
        return;
    if (!m_hyRequest) {
        m_hyRequest = std::make_shared<HYRequester>();
        m_hyRequest->delegate = self();
    }
    m_hyRequest->getHYADWithGroup(kAdGroup);
}

void StrategyBaseTableView::showLoadMoreWhile(const std::string& total, size_t held)
{
    // atol() gives 0 for text that is not a number, which hides load-more. A total of "250" shows
    // it with 100 zones held and hides it with 250.
    long count = std::atol(total.c_str());
    m_contentTableView->setLoadMoreViewHidden(!(count > static_cast<long>(held)));
}

void StrategyBaseTableView::takeListPage(Zones& held, const StrategyListAnswer& answer)
{
    if (m_strategyListRequest->page == 1)
        held = answer.strategyList;
    else
        held.insert(held.end(), answer.strategyList.begin(), answer.strategyList.end());
    // Must follow the merge, as it compares the new size: 100 zones from page 1 and 50 from page 2
    // make 150, and a total of "150" then hides load-more.
    showLoadMoreWhile(answer.total, held.size());
}

std::string StrategyBaseTableView::getGameCodes(const Zones& zones)
{
    std::string codes;
    // Each code is followed by a comma, the last one too: 12 and 7 give "12,7,".
    for (const auto& zone : zones)
        codes += std::to_string(zone->gameCode) + ",";
    return codes;
}

std::vector<std::string> StrategyBaseTableView::getGameCodesForArray(const Zones& zones)
{
    std::vector<std::string> codes;
    for (const auto& zone : zones)
        codes.push_back(std::to_string(zone->gameCode));
    return codes;
}

std::vector<std::string> StrategyBaseTableView::getSubscribedGameCodes()
{
    std::vector<std::string> codes;
    for (const Value& row : DatabaseManager::sharedDatabaseManager()->getSubscribeGamecode())
        codes.push_back(row["gamecode"].stringValue());
    return codes;
}

std::string StrategyBaseTableView::pageName() const
{
    // Type 1 with category 0 gives "攻略-手游-推荐". Page start and page end are both reported under
    // this name, so type and category should not change between the two.
    return "攻略-" + typeName() + "-" + columnName();
}

void StrategyBaseTableView::viewWillAppearForDataReporter()
{
    if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
        app->tabBarViewController()->setTabbarHidden(false);
    DataReporter::trackEventPageStartWithPageName(pageName());
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("攻略", typeName(), "_" + columnName());
}

void StrategyBaseTableView::viewWillDisappearForDataReporter()
{
    DataReporter::trackEventPageEndWithPageName(pageName());
}

void StrategyBaseTableView::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // Scrolling is passed on to the tab bar controller; without an app delegate or controller the
    // event is dropped.
    if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

void StrategyBaseTableView::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}

void StrategyBaseTableView::openZone(const StrategyDetailInfo& zone)
{
    auto home = std::make_shared<StrategyHomeViewController>();
    home->setStrategyID(zone.ID);
    home->setTitleString(zone.name);
    if (auto app = AppDelegate::getAppDelegate(); app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(home, true);
}
