/*
 * Shows one news column in a pull table, with a carousel in row 0 and news and ads below it, or a
 * game ranking when isRankMode() holds. getNewsListCache fills the table from stored answers,
 * autoRefreshList starts a refresh when those are old or absent, and the pull callbacks ask for
 * pages. Answers come back to requestSuccessed_result, which tells the requests apart by address;
 * rows are taken in first, then ads are placed among them, and comment counts arrive on their own
 * path. The page number and the orderts cursor are shared by all these steps, and
 * loadSubviewWithFrame must run first to connect the table.
 */
#include "Controller/News/NewsListView.h"

#include "Controller/News/GameRankCell.h"
#include "Controller/News/NewsAdCell.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "Controller/ZRSDK/ZRBaseRequest.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Model/PCGame/PopGame.h"
#include "Model/PCGame/PopGameList.h"
#include "Model/Video/Column.h"
#include "Protocol/News/NewsListRequest.h"
#include "Protocol/PCGame/PopGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "foundation/Utility.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Model/HyAdPosition.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/NavigationController.h"
#include "shell/Protocol/HyAdPositionRequest.h"
#include "shell/RouteScreenRegistry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNewsRowHeight = 71;
constexpr double kAdRowHeight = 195;
// Row 0 is the carousel, so taps on rows 1 to 9, the first nine list items, are reported.
constexpr long kReportedRows = 9;

// Doubles as the type test: the result is null when the item holds an ad, so callers branch on the
// pointer. adOf does the same the other way round.
std::shared_ptr<NewsDetail> newsOf(const NewsListView::Item& item)
{
    auto* news = std::get_if<std::shared_ptr<NewsDetail>>(&item);
    return news ? *news : nullptr;
}

std::shared_ptr<HyAd> adOf(const NewsListView::Item& item)
{
    auto* ad = std::get_if<std::shared_ptr<HyAd>>(&item);
    return ad ? *ad : nullptr;
}

// Keeps hyData from placing a second ad, since it runs once for the cached ads and again for the
// fetched ones over what may be the same rows.
bool holdsAd(const std::vector<NewsListView::Item>& items)
{
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return adOf(item) != nullptr; });
}

// A big-picture item of the first page that is neither a topic nor pinned.
bool qualifiesForCarousel(const NewsDetail& news)
{
    return !news.bigPicUrl.empty() && news.topicId == 0 && news.topicUrl.empty() && news.isNewsSetTop != 1;
}

// Decides which cell newsCell uses: one picture field out of the four is enough for the picture
// cell.
bool hasPicture(const NewsDetail& news)
{
    return !news.bigPicUrl.empty() || !news.picUrl.empty() || !news.contentPicArray.empty() || !news.contentVpicArray.empty();
}

std::string adTitle(const HyAd& ad)
{
    return ad.custom ? ad.custom->ad_title : "";
}

// Inserts at the 1-based position when the items reach it, else appends
// when `appendBeyond`.
void placeAd(std::vector<NewsListView::Item>& items, const std::shared_ptr<HyAd>& ad, long position, bool appendBeyond)
{
    // With three items and position 2 the ad goes in at index 1. With one item and position 3 the
    // list is too short, so the ad goes to the end or is dropped, as appendBeyond says; a position
    // below 1 is treated the same way.
    if (position >= 1 && static_cast<long>(items.size()) >= position)
        items.insert(items.begin() + (position - 1), ad);
    else if (appendBeyond)
        items.push_back(ad);
}

} // namespace

NewsListView::NewsListView()
    : m_tableView(std::make_shared<PullTableView>(CGRectZero))
    , m_operationQueue(std::make_unique<OperationQueue>())
{
}

// The requests are shared objects and may outlive the view, so their delegates are cleared to keep
// late answers from reaching it. The carousel's scrolling is stopped and the queued comment count
// operations are cancelled for the same reason.
NewsListView::~NewsListView()
{
    if (m_pageCell)
        m_pageCell->autoScrollStop();
    if (m_request)
        m_request->delegate.reset();
    if (m_hyRequest)
        m_hyRequest->delegate.reset();
    if (m_rankRequest)
        m_rankRequest->delegate.reset();
    m_operationQueue->cancelAllOperations();
}

std::shared_ptr<NewsListView> NewsListView::self()
{
    return std::static_pointer_cast<NewsListView>(sharedView());
}

// The table is connected here and not in the constructor, because self() needs a shared pointer
// that already owns the view. Load-more stays hidden until an answer tells whether there is a
// further page.
void NewsListView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    m_tableView->setFrame(bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setDelegate(self());
    m_tableView->setDataSource(self());
    m_tableView->setPullDelegate(self());
    m_tableView->setBackgroundColor(UIColor::clearColor());
    m_tableView->setRefreshViewHidden(false);
    m_tableView->setLoadMoreViewHidden(true);
    addSubview(m_tableView);
}

// Gives 0 when no column is chosen, so keys and comparisons built on it need no null check.
int64_t NewsListView::columnId() const
{
    return m_clickedColumn ? m_clickedColumn->columnId : 0;
}

// The key depends on the column id alone; source and menu play no part in it, unlike in
// commentKey.
std::string NewsListView::refreshTimeKeyForColumnID(int64_t columnId)
{
    return "key_last_refresh_time_News" + std::to_string(columnId) + "-ixjendb";
}

// Names the stored comment counts of one list: column 12, source 1 and menu 0 give "12-1-0". The
// same key must be used for writing, in onZRRequestSucceeded_JsonData, and for reading, in
// getNewsListCache.
std::string NewsListView::commentKey() const
{
    return std::to_string(columnId()) + "-" + std::to_string(m_source) + "-" + std::to_string(m_menuId);
}

// No value means that no count has arrived for this sid, which differs from a count of zero;
// newsCell shows both as blank.
std::optional<long> NewsListView::commentSum(const std::string& sid) const
{
    auto found = m_commentSums.find(sid);
    if (found == m_commentSums.end())
        return std::nullopt;
    return found->second;
}

// Archive and refresh ------------------------------------------------------------

void NewsListView::getNewsListCache()
{
    // Must be 1 before newslistData or rankData runs, because both replace the old rows and
    // newslistData fills the carousel on page 1 alone.
    m_pageIndex = 1;
    m_carouselItems.clear();
    m_listItems.clear();
    m_rankItems.clear();
    if (isRankMode()) {
        getRankCache();
        m_tableView->reloadData();
        return;
    }
    RequestResult cached = NewsListRequest().getCacheDataWithID_source_menu(static_cast<int32_t>(columnId()), m_source, m_menuId);
    if (cached.modelForKey<NewsDetailList>("content")) {
        // The order matters: newslistData clears the comment counts on page 1, so the stored
        // counts go in after it, and ads are placed by position among rows that must already be
        // there.
        newslistData(cached);
        if (auto counts = RequestBase().getProtocolCacheDataWithKey(commentKey()))
            handleCommentData(*counts);
        if (Config::enableAD()) {
            if (!m_hyRequest)
                m_hyRequest = std::make_shared<HYRequester>();
            // Cached ads are returned directly, so no delegate is set here;
            // requestSuccessed_result sets one before it asks the network.
            if (auto ads = m_hyRequest->getHYADCacheWithGroup(kAdGroup))
                hyData(*ads);
        }
    }
    m_tableView->reloadData();
}

void NewsListView::autoRefreshList()
{
    if (!m_clickedColumn)
        return;
    // Column 12 gives "NewsList_RefreshDate_12"; with source 3 and menu 5 it becomes
    // "NewsList_RefreshDate_12_5", which keeps the menus of one column apart.
    std::string refreshID = "NewsList_RefreshDate_" + std::to_string(columnId());
    if (m_source == 3)
        refreshID += "_" + std::to_string(m_menuId);
    m_tableView->setTableRefreshID(refreshID);
    // A column with no stored time counts as last refreshed at Date(0), long ago, so it comes out
    // as due.
    Date last = Config::lastRefreshDateForKey(refreshTimeKeyForColumnID(columnId())).value_or(Date(0));
    bool empty = isRankMode() ? m_rankItems.empty() : m_carouselItems.empty() && m_listItems.empty();
    // The absolute difference also makes a refresh due when the stored time lies far in the
    // future, as after the clock was set back. An empty list is due whatever its time says.
    bool due = std::fabs(Date::now().timeIntervalSinceDate(last)) > kRefreshInterval || empty;
    if (!due)
        return;
    // Earlier news list requests are cancelled before the refresh starts a new one, so that two do
    // not run side by side.
    ProtocolHelper::cancelSameKeyRequestsWithKey("NewsListRequest");
    m_tableView->startRefreshing();
}

// With the column gone as well as the rows, autoRefreshList does nothing and a pull asks the
// delegate for the columns, until a column is set again.
void NewsListView::clearMemory()
{
    m_clickedColumn.reset();
    m_carouselItems.clear();
    m_listItems.clear();
    m_rankItems.clear();
    m_rankTotal = 0;
    m_tableView->reloadData();
}

// Redraws the row whose article was opened, so that newsCell looks up its read mark again. The id
// passed in is not used: m_tappedRow says which row it is, and 0 means none because row 0 is the
// carousel.
void NewsListView::newsLoadFinished(int64_t)
{
    if (m_listItems.empty() || m_tappedRow == 0)
        return;
    // The list may have been replaced by a shorter one since the tap, and reloading a row past the
    // end is an error in a table view.
    if (m_tappedRow < m_tableView->numberOfRowsInSection(0))
        m_tableView->reloadRowsAtIndexPaths_withRowAnimation({ NSIndexPath::indexPathForRow_inSection(m_tappedRow, 0) }, UITableViewRowAnimation::None);
    m_tappedRow = 0;
}

// Requests ---------------------------------------------------------------------

void NewsListView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Without a column there is no list to ask for, so the pull is passed on to the owner to fetch
    // the columns.
    if (!m_clickedColumn) {
        if (auto delegate = m_delegate.lock())
            delegate->columnRefresh();
        return;
    }
    // Page 1 with a zero cursor starts the list over. The rows on screen stay until the answer
    // arrives, since newslistData does the clearing.
    m_pageIndex = 1;
    m_orderts = 0;
    getNewsListRequest();
}

void NewsListView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Raised before the answer is known; requestFailed_errorCode lowers it again if the page does
    // not come.
    ++m_pageIndex;
    getNewsListRequest();
}

void NewsListView::getNewsListRequest()
{
    if (isRankMode()) {
        getRankRequest();
        return;
    }
    if (!m_request) {
        m_request = std::make_shared<NewsListRequest>();
        m_request->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
    }
    // The cursor is a floating-point number but is sent as whole digits: 1500000000.0 becomes
    // "1500000000", with no fraction or exponent.
    char orderts[32];
    std::snprintf(orderts, sizeof orderts, "%.0f", m_orderts);
    Dictionary params {
        { "page", std::to_string(m_pageIndex) },
        { "size", "20" },
        { "orderts", std::string(orderts) },
        { "menu", std::to_string(m_menuId) },
    };
    m_request->getNewsList_orderts_withID_source(params, m_orderts, static_cast<int32_t>(columnId()), m_source);
}

// Three kinds of request share this callback and are told apart by address. The ranking and ad
// branches return early; what is left is handled as the news list.
void NewsListView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (m_rankRequest && &request == m_rankRequest.get()) {
        // Only the ranking of the column shown.
        if (isRankMode() && m_rankRequest->cacheId == std::to_string(columnId())) {
            if (m_pageIndex == 1)
                Config::setLastRefreshDate_forKey(Date::now(), refreshTimeKeyForColumnID(columnId()));
            rankData(result);
        }
        // Runs for an answer to another column too, so the refresh and load-more indicators do not
        // stay on.
        m_requestFailed = false;
        m_tableView->reloadData();
        m_tableView->stopRefreshing();
        m_tableView->stopLoadingMore();
        return;
    }
    if (m_hyRequest && &request == m_hyRequest.get()) {
        std::map<std::string, std::shared_ptr<HyAd>> ads;
        // The key of each model is its ad position, which hyData looks up; models that are not ads
        // are skipped.
        for (const auto& [position, model] : result.modelsByKey) {
            if (auto ad = std::dynamic_pointer_cast<HyAd>(model))
                ads.emplace(position, ad);
        }
        // Ads are an addition to rows already shown, so this branch leaves the failed flag and the
        // refresh indicators to the news answer.
        hyData(ads);
        m_tableView->reloadData();
        return;
    }
    // An answer for a column shown earlier says nothing of the one shown now.
    bool forShownColumn = m_request && &request == m_request.get() && m_request->columnID == columnId();
    // Just the first page counts as a refresh; loading further pages does not postpone the next
    // automatic one.
    if (forShownColumn && m_pageIndex == 1)
        Config::setLastRefreshDate_forKey(Date::now(), refreshTimeKeyForColumnID(columnId()));
    m_requestFailed = false;
    bool hasContent = !result.modelsByKey.empty() || !result.value.empty();
    if (hasContent && forShownColumn) {
        // Stays empty for later pages, and an empty key keeps their comment counts out of the
        // store. The stored counts thus belong to the first page, the one getNewsListCache shows.
        std::string key;
        if (m_pageIndex == 1) {
            key = commentKey();
            if (Config::enableAD()) {
                if (!m_hyRequest)
                    m_hyRequest = std::make_shared<HYRequester>();
                m_hyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
                m_hyRequest->getHYADWithGroup(kAdGroup);
            }
        }
        requestCommentCount(result.value["sids"].stringValue(), key);
        newslistData(result);
    }
    m_tableView->reloadData();
    m_tableView->stopRefreshing();
    m_tableView->stopLoadingMore();
}

// Puts the list into its failed state without a request of its own having failed. Once
// m_requestFailed is set, tipMessage and tapPageToRefreshWhenTableIsEmpty answer as they do after
// a failed page.
void NewsListView::showColumnsFailed()
{
    m_requestFailed = true;
    m_tableView->setHoldTableState(false);
    m_tableView->setRequestFailed(true);
    m_tableView->reloadData();
}

void NewsListView::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A missing ad is no failure of the list, so the rows and the state page stay as they are.
    if (m_hyRequest && &request == m_hyRequest.get())
        return;
    // A failed page, news or ranking, is asked again as the same page.
    if (m_pageIndex > 1)
        --m_pageIndex;
    // A pull refresh set the cursor to 0 before it failed, while the old rows are still shown.
    // Taking the cursor from the last news item again lets the next load-more continue after those
    // rows.
    if (!m_listItems.empty() && m_pageIndex == 1) {
        if (auto last = newsOf(m_listItems.back()))
            m_orderts = last->orderts;
    }
    m_requestFailed = true;
    m_tableView->setRequestFailed(true);
    m_tableView->stopRefreshingUnRefreshDate();
    m_tableView->stopLoadingMore();
    m_tableView->refreshTable();
}

// The game ranking -------------------------------------------------------------------

void NewsListView::getRankCache()
{
    if (!m_rankRequest)
        m_rankRequest = std::make_shared<PopGameListRequest>();
    m_rankRequest->cacheId = std::to_string(columnId());
    rankData(m_rankRequest->getCacheData());
}

void NewsListView::getRankRequest()
{
    // One request object serves both the cache read and the network, and is made by whichever
    // comes first.
    if (!m_rankRequest)
        m_rankRequest = std::make_shared<PopGameListRequest>();
    m_rankRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
    m_rankRequest->requestMethod = "GET";
    // The category sent is the fixed one for the popular games list and otherwise the column id.
    // The cacheId is the column id in both cases, since requestSuccessed_result compares it with
    // the column shown.
    m_rankRequest->getPopGameWithParams({
        { "page", std::to_string(m_pageIndex) },
        { "size", "20" },
        { "topCateId", m_isNewsPopGame ? std::string(kPopGameCategory) : std::to_string(columnId()) },
        { "cacheId", std::to_string(columnId()) },
    });
}

void NewsListView::rankData(const RequestResult& answer)
{
    // Page 1 replaces the ranking and also drops any news rows left from the other mode; later
    // pages are appended.
    if (m_pageIndex == 1) {
        m_carouselItems.clear();
        m_listItems.clear();
        m_rankItems.clear();
    }
    if (auto games = answer.modelForKey<PopGameList>("list")) {
        for (const auto& model : games->array) {
            if (auto game = std::dynamic_pointer_cast<PopGame>(model))
                m_rankItems.push_back(std::move(game));
        }
    }
    m_rankTotal = answer.value["total"].longValue();
    // With a total of 45 and pages of 20, load-more shows after 20 and 40 games and is hidden once
    // all 45 are in.
    m_tableView->setLoadMoreViewHidden(static_cast<long>(m_rankItems.size()) >= m_rankTotal);
}

std::shared_ptr<UITableViewCell> NewsListView::rankCell(UITableView& tableView, long row)
{
    auto cell = std::dynamic_pointer_cast<GameRankCell>(tableView.dequeueReusableCellWithIdentifier(GameRankCell::kReuseIdentifier));
    if (!cell) {
        cell = GameRankCell::loadFromXib();
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    const PopGame& game = *m_rankItems[static_cast<size_t>(row)];
    // A ranking has no carousel row, so row 0 is rank 1 and the row is the index into m_rankItems
    // without an offset.
    cell->setRank(row + 1);
    cell->titleLabel()->setText(game.gameName);
    cell->contentLabel()->setText(game.gameIntro);
    cell->viewLabel()->setText(std::to_string(game.heats));
    setImageWithURL_placeholderImage(*cell->iconImageView(), Utility::popGamePicUrlDeal_width_height(game.logoPicUrl, 144, 108).value_or(""),
        UIImage::imageNamed("placeholder-news.png"));
    return cell;
}

void NewsListView::openRankedGame(const PopGame& game)
{
    auto app = AppDelegate::getAppDelegate();
    auto* navigation = app ? app->navigationConroller().get() : nullptr;
    if (!navigation)
        return;
    // A game with a strategy id opens its strategy home under that id; one without opens the
    // game's detail page under its gameCode. If the registry makes no screen for the route, the
    // tap has no effect.
    RouteScreenRequest request;
    if (game.strategyId > 0)
        request = { .screen = RouteScreen::StrategyHomeViewController, .contentId = game.strategyId, .title = game.gameName };
    else
        request = { .screen = RouteScreen::PopGameDetailViewController, .contentId = game.gameCode, .title = game.gameName };
    if (auto screen = RouteScreenRegistry::shared().makeScreen(request))
        navigation->pushViewController_animated(screen, true);
}

// Taking a page in -----------------------------------------------------------------

void NewsListView::newslistData(const RequestResult& answer)
{
    // The first page starts afresh, comment counts included, so that none are carried over from
    // the column shown before. Later pages add to what is there.
    if (m_pageIndex == 1) {
        m_carouselItems.clear();
        m_listItems.clear();
        m_commentSums.clear();
    }
    if (auto content = answer.modelForKey<NewsDetailList>("content")) {
        for (const auto& model : content->array) {
            if (auto news = std::dynamic_pointer_cast<NewsDetail>(model))
                m_listItems.emplace_back(news);
        }
    }
    // The cursor is the last news item's; an ad carries none.
    for (auto it = m_listItems.rbegin(); it != m_listItems.rend(); ++it) {
        if (auto news = newsOf(*it)) {
            m_orderts = news->orderts;
            break;
        }
    }
    if (m_pageIndex == 1)
        fillCarouselFromList();
    // The answer itself says whether another page exists; a "more" of 0 hides load-more.
    m_tableView->setLoadMoreViewHidden(answer.value["more"].longValue() == 0);
}

// Moves items rather than copying them, so that a story is not shown in both the carousel and the
// list. It stops at kCarouselSize, and further qualifying items stay in the list as ordinary rows.
void NewsListView::fillCarouselFromList()
{
    for (size_t index = 0; index < m_listItems.size() && m_carouselItems.size() < kCarouselSize;) {
        auto news = newsOf(m_listItems[index]);
        if (news && qualifiesForCarousel(*news)) {
            m_carouselItems.push_back(m_listItems[index]);
            m_listItems.erase(m_listItems.begin() + static_cast<long>(index));
            // After the erase the next item has moved into this index, so the index must not
            // advance. From A, B, C with A and C qualifying, A is taken at 0, B is passed at 0 and
            // C is taken at 1, which leaves B.
            continue;
        }
        ++index;
    }
}

// Places at most one ad in the carousel and one in the list, at the positions HyAdPositionRequest
// gives. It needs the rows in place first, because a position counts items already there.
void NewsListView::hyData(const std::map<std::string, std::shared_ptr<HyAd>>& ads)
{
    auto positions = HyAdPositionRequest::getHyAdPosition();
    long position = 1;
    auto carouselAd = ads.find(kCarouselAdPosition);
    bool knownPlat = m_platName == "手游" || m_platName == "端游";
    // The carousel takes an ad for source 1 on one of the two known platforms, and just when it
    // holds none yet.
    if (m_source == 1 && carouselAd != ads.end() && knownPlat && !holdsAd(m_carouselItems)) {
        for (const auto& record : positions) {
            if (record->adNums == kCarouselAdPosition)
                position = record->sequence;
        }
        // When the carousel is shorter than the position, the mobile platform appends the ad in
        // any case, while the PC platform does so if the list has rows.
        bool appendBeyond = m_platName == "手游" || !m_listItems.empty();
        placeAd(m_carouselItems, carouselAd->second, position, appendBeyond);
    }
    auto listAd = ads.find(kListAdPosition);
    if (listAd == ads.end() || holdsAd(m_listItems))
        return;
    // The list ad's number alone does not identify its record; the page name must match as well,
    // and it differs between source 1 and the game lists.
    std::string page = m_source == 1 ? "news_list" : "news_list_game";
    for (const auto& record : positions) {
        if (record->adNums == kListAdPosition && record->idenNums == page)
            position = record->sequence;
    }
    // An empty list gets no ad, so an ad does not stand alone in place of the state page. With
    // five items and position 3 the ad goes in at index 2, which is table row 3 below the
    // carousel.
    placeAd(m_listItems, listAd->second, position, !m_listItems.empty());
}

// Comment counts -------------------------------------------------------------------

void NewsListView::requestCommentCount(const std::string& sids, const std::string& key)
{
    if (sids.empty())
        return;
    auto api = ZRSDK::getInstance()->shareApi();
    // An empty key is turned into no key at all, which marks counts that are not to be stored.
    std::optional<std::string> requestKey;
    if (!key.empty())
        requestKey = key;
    auto operation = api->getCommentCountWithSID_client_id_requestKey_RequestDelegate(sids,
        ServiceSettings::shared().string("commentClientId"), requestKey, std::dynamic_pointer_cast<ZRRequestDelegate>(self()));
    // Queued on the view's own queue, so the destructor can cancel what is still waiting.
    if (operation)
        m_operationQueue->addOperation(operation);
}

void NewsListView::onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData)
{
    // The raw answer is stored, not the parsed counts, so getNewsListCache can pass it through
    // handleCommentData just like a fresh one.
    if (!request.requestKey.empty())
        RequestBase().cacheProtocol_withKey(jsonData, request.requestKey);
    handleCommentData(jsonData);
    m_tableView->reloadData();
}

// Expects "result" to map each sid to an entry with a "sum". Counts are merged into the map, so
// those of page 2 join those of page 1, and a repeated sid takes the newer count.
void NewsListView::handleCommentData(const Value& answer)
{
    for (const auto& [sid, entry] : answer["result"].asDictionary())
        m_commentSums[sid] = entry["sum"].longValue();
}

// Carousel -------------------------------------------------------------------------

std::string NewsListView::pictureOf(const Item& item) const
{
    if (auto news = newsOf(item))
        return news->bigPicUrl;
    // An ad's picture lives in its custom part; an ad without one gives an empty address, not a
    // null access.
    auto ad = adOf(item);
    return ad && ad->custom ? ad->custom->ad_url : "";
}

long NewsListView::numberOfPageInScrollView(NewsPageCell&)
{
    return static_cast<long>(m_carouselItems.size());
}

CGSize NewsListView::sizeForPageCell(NewsPageCell&)
{
    // Pages are twice as wide as high: a 320-point screen gives 320 by 160. Row 0 uses the same
    // half width for its height, and the two must be changed together.
    double width = UIScreen::mainScreen().bounds().size.width;
    return CGSizeMake(width, width / 2);
}

std::shared_ptr<UIView> NewsListView::pageView_cellForItemAtIndex(NewsPageCell& cell, long index)
{
    CGSize size = sizeForPageCell(cell);
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
    page->setBackgroundColor(UIColor::blackColor());
    // An index outside the carousel yields a plain black page, so a caller still gets a view to
    // show.
    if (index < 0 || index >= static_cast<long>(m_carouselItems.size()))
        return page;
    const Item& item = m_carouselItems[static_cast<size_t>(index)];
    auto image = std::make_shared<UIImageView>(CGRectMake(0, 0, size.width, size.height));
    image->setContentMode(UIViewContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*image, pictureOf(item), UIImage::imageNamed(NewsPageCell::kPlaceholderName));
    page->addSubview(image);
    if (auto ad = adOf(item)) {
        // Building the page counts as showing the ad. The report that follows is limited to source
        // 1 in a column, because its position text is made from the platform and column names.
        ad->show();
        if (m_source == 1 && m_isColumn)
            reportAd(*ad, false, "头条/新闻/" + m_platName + "/" + (m_clickedColumn ? m_clickedColumn->name : "") + "/轮播图广告1位");
    }
    return page;
}

std::string NewsListView::pageImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_carouselItems.size()))
        return {};
    const Item& item = m_carouselItems[static_cast<size_t>(index)];
    // Fetching the picture address of an ad also marks it as shown, so this call has an effect
    // beyond its return value.
    if (auto ad = adOf(item))
        ad->show();
    return pictureOf(item);
}

std::string NewsListView::pageTitle_cellForItemAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_carouselItems.size()))
        return {};
    const Item& item = m_carouselItems[static_cast<size_t>(index)];
    if (auto news = newsOf(item))
        return news->title;
    // Dereferences without a check: an item that is not news must hold a non-null ad.
    return adTitle(*adOf(item));
}

// Three different answers: an empty string for an index out of range, the name of the promotion
// badge for an ad, and no value for news, which has no badge.
std::optional<std::string> NewsListView::pageSmallImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_carouselItems.size()))
        return std::string();
    if (adOf(m_carouselItems[static_cast<size_t>(index)]))
        return std::string("game_home_ad_tuiguang");
    return std::nullopt;
}

void NewsListView::pageCell_didSelectAtIndex(NewsPageCell&, long index)
{
    if (index < 0 || index >= static_cast<long>(m_carouselItems.size()))
        return;
    const Item& item = m_carouselItems[static_cast<size_t>(index)];
    auto delegate = m_delegate.lock();
    bool reported = m_source == 1 && m_isColumn;
    std::string columnName = m_clickedColumn ? m_clickedColumn->name : "";
    if (auto news = newsOf(item)) {
        if (delegate)
            delegate->newsSelectedWithColumn(news);
    } else if (auto ad = adOf(item)) {
        if (delegate)
            delegate->newsSelectedWithAdvertisement(ad);
        if (reported)
            reportAd(*ad, true, "头条/新闻/" + m_platName + "/" + columnName + "/轮播图广告1位");
    }
    // Positions are reported from 1, so index 0 is sent as "第1位"; news and ads are both counted
    // here, in addition to the ad's own report.
    if (reported)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("新闻" + m_platName + columnName + "-轮播图", "第" + std::to_string(index + 1) + "位");
}

// Rows -------------------------------------------------------------------------------

long NewsListView::tableView_numberOfRowsInSection(UITableView&, long)
{
    if (isRankMode())
        return static_cast<long>(m_rankItems.size());
    // One row more than the list, for the carousel in row 0. An empty list gives no rows at all,
    // the carousel row included, which leaves the table empty for the state page.
    return m_listItems.empty() ? 0 : static_cast<long>(m_listItems.size()) + 1;
}

CGFloat NewsListView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (isRankMode())
        return kRankRowHeight;
    // An empty carousel keeps its row but with no height, so the offset of one between rows and
    // list items holds everywhere.
    if (indexPath.row() == 0)
        return m_carouselItems.empty() ? 0 : UIScreen::mainScreen().bounds().size.width / 2;
    size_t index = static_cast<size_t>(indexPath.row() - 1);
    if (index >= m_listItems.size())
        return 0;
    double height = adOf(m_listItems[index]) ? kAdRowHeight : kNewsRowHeight;
    // The last row is 3 points shorter: 68 instead of 71 for news, 192 instead of 195 for an ad.
    bool lastRow = indexPath.row() == static_cast<long>(m_listItems.size());
    return lastRow ? height - 3 : height;
}

std::shared_ptr<UITableViewCell> NewsListView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (isRankMode())
        return rankCell(tableView, indexPath.row());
    if (indexPath.row() == 0) {
        auto cell = std::dynamic_pointer_cast<NewsPageCell>(tableView.dequeueReusableCellWithIdentifier(NewsPageCell::kReuseIdentifier));
        if (!cell) {
            cell = NewsPageCell::loadFromXib();
            cell->setBackgroundColor(UIColor::clearColor());
            // Set once when the cell is made; a reused cell still has them and just reloads its
            // pages below.
            cell->delegate = std::dynamic_pointer_cast<NewsPageCellDelegate>(self());
            cell->dataSource = std::dynamic_pointer_cast<NewsPageCellDataSource>(self());
        }
        // Remembered so that the destructor can stop the cell's automatic scrolling.
        m_pageCell = cell;
        cell->pageCellLoadData();
        return cell;
    }
    // Row 1 is item 0. The row is trusted to lie within the count given by
    // tableView_numberOfRowsInSection, so the list and the table must be changed together, with a
    // reload after each change.
    const Item& item = m_listItems[static_cast<size_t>(indexPath.row() - 1)];
    if (auto ad = adOf(item))
        return adCell(tableView, ad);
    return newsCell(tableView, *newsOf(item));
}

std::shared_ptr<UITableViewCell> NewsListView::newsCell(UITableView& tableView, const NewsDetail& news)
{
    bool isRead = DatabaseManager::sharedDatabaseManager()->newsHasReaded(news.newsId);
    auto sum = commentSum(news.sid).value_or(0);
    // The count goes into the cell's timeLabel, and both zero and a count not yet received leave
    // it blank. It is set on every pass, because a reused cell still holds the text of its former
    // row.
    std::string count = sum != 0 ? std::to_string(sum) : "";
    if (hasPicture(news)) {
        auto cell = std::dynamic_pointer_cast<NewsOnePicCell>(tableView.dequeueReusableCellWithIdentifier(NewsOnePicCell::kReuseIdentifier));
        if (!cell) {
            cell = NewsOnePicCell::loadFromXib();
            cell->setBackgroundColor(UIColor::clearColor());
        }
        cell->loadDataWithModel_isRead(news, isRead);
        cell->timeLabel()->setText(count);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NewsTextCell>(tableView.dequeueReusableCellWithIdentifier(NewsTextCell::kReuseIdentifier));
    if (!cell) {
        cell = NewsTextCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    cell->loadDataWithModel_isRead(news, isRead);
    cell->timeLabel()->setText(count);
    return cell;
}

std::shared_ptr<UITableViewCell> NewsListView::adCell(UITableView& tableView, const std::shared_ptr<HyAd>& ad)
{
    auto cell = std::dynamic_pointer_cast<NewsAdCell>(tableView.dequeueReusableCellWithIdentifier(NewsAdCell::kReuseIdentifier));
    if (!cell) {
        cell = NewsAdCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    cell->loadDataWithModel(ad);
    // An impression is reported whenever the table asks for this cell, so scrolling the ad away
    // and back may report it again.
    if (auto position = listAdPosition())
        reportAd(*ad, false, *position);
    return cell;
}

void NewsListView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    long row = indexPath.row();
    if (isRankMode()) {
        if (row >= 0 && row < static_cast<long>(m_rankItems.size()))
            openRankedGame(*m_rankItems[static_cast<size_t>(row)]);
        return;
    }
    // The carousel handles its own taps through pageCell_didSelectAtIndex, so row 0 is ignored
    // here.
    if (row == 0 || row > static_cast<long>(m_listItems.size()))
        return;
    const Item& item = m_listItems[static_cast<size_t>(row - 1)];
    auto delegate = m_delegate.lock();
    auto news = newsOf(item);
    if (news) {
        // Kept so that newsLoadFinished can redraw this row once the article has loaded.
        m_tappedRow = row;
        if (delegate) {
            delegate->newsSelectedWithColumn(news);
            // Checked after the delegate has run, since that call may have changed the rows.
            if (row < m_tableView->numberOfRowsInSection(0))
                m_tableView->reloadRowsAtIndexPaths_withRowAnimation({ indexPath }, UITableViewRowAnimation::Automatic);
        }
    } else if (auto ad = adOf(item); ad && delegate) {
        delegate->newsSelectedWithAdvertisement(ad);
        if (auto position = listAdPosition())
            reportAd(*ad, true, *position);
    }
    // For an ad the news pointer is null, and gameKindOf then judges by the first list item
    // instead.
    reportRowTap(row, news.get());
}

// Reports ------------------------------------------------------------------------------

void NewsListView::reportAd(const HyAd& ad, bool tapped, const std::string& position) const
{
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(tapped, ad.originalityId, adTitle(ad), position);
    // A tap on an ad that carries a game id is also counted as a game download, under the same
    // position; showing the ad is not.
    if (tapped && !ad.gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad.gameId, ad.gameName, ad.type != 2, position);
}

std::string NewsListView::gameKindOf(const NewsDetail* news) const
{
    const NewsDetail* judged = news;
    // With no news given, the first list item stands in for the whole list. If that is an ad or
    // the list is empty, the result falls through to the mobile kind. The raw pointer stays valid
    // because the list still owns the item.
    if (!judged && !m_listItems.empty())
        judged = newsOf(m_listItems.front()).get();
    return judged && judged->gameType == 2 ? "端游" : "手游";
}

// In a column of source 1 the position names platform and column; elsewhere it names the game
// kind, which is read from the list. An empty list therefore has no position, and the callers then
// skip the report.
std::optional<std::string> NewsListView::listAdPosition() const
{
    std::string columnName = m_clickedColumn ? m_clickedColumn->name : "";
    if (m_source == 1 && m_isColumn)
        return "头条/新闻/" + m_platName + "/" + columnName + "/列表广告2位";
    if (m_listItems.empty())
        return std::nullopt;
    return "头条/游戏/" + gameKindOf(nullptr) + "/新闻资讯/列表广告2位";
}

void NewsListView::reportRowTap(long row, const NewsDetail* tapped) const
{
    if (row > kReportedRows)
        return;
    std::string position = "第" + std::to_string(row) + "位";
    if (m_source == 1 && m_isColumn) {
        std::string columnName = m_clickedColumn ? m_clickedColumn->name : "";
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("新闻" + m_platName + columnName + "-列表", position);
        return;
    }
    if (m_source == 2 || m_source == 3) {
        // The prefix keeps the two sources apart for one id: column 12 is reported as "S_12" for
        // source 3 and "G_12" for source 2. Other sources report no row taps here.
        std::string code = (m_source == 3 ? "S_" : "G_") + std::to_string(columnId());
        DataReporter::trackEvenTOP10WithPageName_withGamecode_wihtPositon("攻略加游戏内列表" + gameKindOf(tapped), code, position);
    }
}

// The state page ------------------------------------------------------------------------

bool NewsListView::tapPageToRefreshWhenTableIsEmpty()
{
    // A tap on the empty page retries after a failure; a list that loaded but has nothing in it
    // does not react. tipMessage picks its text by the same flag, so text and behaviour agree.
    return m_requestFailed;
}

std::string NewsListView::tipMessage()
{
    return m_requestFailed ? kFailedText : kEmptyText;
}

// Lists by name the optional pull table methods this view answers; a handler added later needs its
// name here too.
bool NewsListView::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}
