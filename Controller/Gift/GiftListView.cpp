/*
 * Shows a paged gift list in a pull table and fills it from the cache or from requests. A pull
 * sets m_page and calls getGiftListRequest, which picks the request by m_cellType; the answer
 * comes back through requestSuccessed_result or requestFailed_errorCode, which bring m_giftList,
 * m_page and the table back in step. The delegate supplies the list's word and game type and is
 * asked again each time they are needed. Build the view with create() and call
 * loadSubviewWithFrame before using the table, since both connect callbacks that need a shared
 * pointer to the view.
 */
#include "Controller/Gift/GiftListView.h"

#include "Controller/Gift/GiftListCell.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Protocol/Gift/GameGiftListRequest.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <set>

namespace {

constexpr const char* kPageSize = "20";
constexpr const char* kFooterIdentifier = "footerCell";
constexpr CGFloat kRowHeight = 83;
// The last gift row is one point shorter, so it ends at 82, exactly where the cell's separator
// line begins.
constexpr CGFloat kLastRowHeight = 82;
constexpr CGFloat kFooterHeight = 35;

// The subscribed games' codes as decimal texts, each once.
std::vector<std::string> subscribedGameCodes()
{
    // The set removes duplicates and orders the codes as text, so "10" comes before "9".
    std::set<std::string> codes;
    for (const auto& row : DatabaseManager::sharedDatabaseManager()->getSubscribeGamecode()) {
        const Value& code = row["gamecode"];
        // Only digits are accepted in text, which rules out signs, spaces and letters. Codes of 0
        // are dropped, and writing the number out afresh gives equal codes the same text.
        bool numeric = code.isNumber() || (code.isString() && !code.asString().empty()
                                              && code.asString().find_first_not_of("0123456789") == std::string::npos);
        if (numeric && code.longValue() > 0)
            codes.insert(std::to_string(code.longValue()));
    }
    return { codes.begin(), codes.end() };
}

// Takes the number 0 or the text "0"; a value of another type counts as an error.
bool isZeroErrno(const Value& value)
{
    return value.isNumber() ? value.longValue() == 0 : value.isString() && value.asString() == "0";
}

} // namespace

// The request's delegate is set here because no shared pointer to the view exists yet while its
// constructor runs.
std::shared_ptr<GiftListView> GiftListView::create()
{
    auto list = std::make_shared<GiftListView>();
    list->m_listRequest->delegate = list;
    return list;
}

GiftListView::GiftListView()
{
    m_giftListTableView = std::make_shared<PullTableView>(CGRectZero);
    m_listRequest = std::make_shared<GiftListRequest>();
}

// Requests still under way are cancelled along with the view that wanted their answers. The
// one-game request may never have been created, hence the check.
GiftListView::~GiftListView()
{
    m_listRequest->cancel();
    if (m_gameGiftListRequest)
        m_gameGiftListRequest->cancel();
}

void GiftListView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    // The table needs a shared pointer to this view, so the view must already be owned by one when
    // this is called.
    auto self = std::static_pointer_cast<GiftListView>(sharedView());
    m_giftListTableView->setFrame(bounds());
    m_giftListTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_giftListTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_giftListTableView->setDataSource(self);
    m_giftListTableView->setDelegate(self);
    m_giftListTableView->setPullDelegate(self);
    m_giftListTableView->setBackgroundColor(UIColor::clearColor());
    m_giftListTableView->setRefreshViewHidden(false);
    // Load-more stays hidden until giftlistData learns from a page how many pages there are.
    m_giftListTableView->setLoadMoreViewHidden(true);
    // Dequeuing by index path in tableView_cellForRowAtIndexPath relies on this registration.
    m_giftListTableView->registerClass_forCellReuseIdentifier<GiftListCell>(GiftListCell::kReuseIdentifier);
    addSubview(m_giftListTableView);
}

// Gives an empty word both without a delegate and when the delegate has none.
std::string GiftListView::interfaceWord()
{
    auto owner = delegate();
    return owner ? owner->interfaceStringForGiftListView(*this).value_or(std::string()) : std::string();
}

std::string GiftListView::ownerGameType()
{
    auto owner = delegate();
    return std::to_string(owner ? owner->gameTypeForGiftListView(*this) : 0);
}

std::string GiftListView::refreshTimeKey()
{
    return "key_last_refresh_time_gift_" + ownerGameType() + "_" + interfaceWord();
}

// Created on first use, as only one-game lists need it, and given its delegate at that moment so
// that no call can go out without one.
const std::shared_ptr<GameGiftListRequest>& GiftListView::gameGiftListRequest()
{
    if (!m_gameGiftListRequest) {
        m_gameGiftListRequest = std::make_shared<GameGiftListRequest>();
        m_gameGiftListRequest->delegate = std::static_pointer_cast<GiftListView>(sharedView());
    }
    return m_gameGiftListRequest;
}

// Fills the list from stored data without sending a request. Gifts are appended rather than
// replaced, so call it on an empty list. Search lists have no cache and are left as they are.
void GiftListView::getGiftListCache()
{
    std::optional<RequestResult> cached;
    if (m_cellType == kOneGame) {
        cached = gameGiftListRequest()->getCacheDataWithGameCode(m_gameCode);
    } else if (m_cellType == kColumnsOrBox) {
        std::string key = GiftListRequest::cacheKey(ownerGameType(), interfaceWord());
        auto archived = key.empty() ? std::nullopt : m_listRequest->getProtocolCacheDataWithKey(key);
        if (archived)
            cached = GiftListRequest::analyticalWithData(*archived);
    }
    if (!cached || (cached->value.empty() && !cached->model))
        return;
    m_page = 1;
    if (auto list = cached->modelAs<GiftList>()) {
        for (const auto& gift : *list)
            m_giftList.push_back(std::static_pointer_cast<Gift>(gift));
    }
    // This can only hide load-more; showing it is left to giftlistData when a fetched page
    // arrives.
    if (1 >= cached->value["pageCount"].longValue())
        m_giftListTableView->setLoadMoreViewHidden(true);
    m_giftListTableView->reloadData();
}

// Starts a refresh under an id of the list's own. Game type 1 with word "5" gives
// "GiftList_RefreshDate_1_5", while "mygift" leaves the game type out and so shares one id across
// game types.
void GiftListView::autoRefreshList()
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->setTabbarHidden(false);
    std::string word = interfaceWord();
    std::string key;
    if (m_cellType == kColumnsOrBox)
        key = word == "mygift" ? "GiftList_RefreshDate_" + word : "GiftList_RefreshDate_" + ownerGameType() + "_" + word;
    else if (m_cellType == kOneGame)
        key = "GameGiftList_RefreshDate_" + std::to_string(m_gameCode);
    else
        key = word;
    m_giftListTableView->setTableRefreshID(key);
    m_giftListTableView->startRefreshing();
}

// Stops both indicators itself instead of waiting for a callback from the cancelled requests.
void GiftListView::cancelLoadingList()
{
    m_listRequest->cancel();
    if (m_gameGiftListRequest)
        m_gameGiftListRequest->cancel();
    m_giftListTableView->stopRefreshing();
    m_giftListTableView->stopLoadingMore();
}

void GiftListView::clearMemory()
{
    m_giftList.clear();
    // Row callbacks index into m_giftList, so the table must be told at once that its rows are
    // gone.
    m_giftListTableView->reloadData();
}

void GiftListView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_page = 1;
    getGiftListRequest();
}

// The page is raised before sending. If page 2 cannot be sent or the request fails, m_page goes
// back to 1, and the next pull asks for page 2 again.
void GiftListView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    ++m_page;
    getGiftListRequest();
}

// Gifts already loaded stay in place. The flag is set before the reload because tipMessage and
// tapPageToRefreshWhenTableIsEmpty read it.
void GiftListView::markFailed()
{
    m_giftListTableView->setRequestFailed(true);
    m_giftListTableView->stopRefreshingUnRefreshDate();
    m_giftListTableView->stopLoadingMore();
    m_giftListTableView->reloadData();
}

void GiftListView::getGiftListRequest()
{
    // Nothing is sent when offline, so no callback will follow; the page step and the indicators
    // have to be undone here.
    if (!m_listRequest->reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        if (m_page > 1)
            --m_page;
        markFailed();
        return;
    }
    std::string word = interfaceWord();
    // A search sends its word alone, without page parameters, so m_page has no effect on it.
    if (m_cellType == kSearch) {
        m_listRequest->giftListInterface_WithDictionary(word, std::nullopt);
    } else if (m_cellType == kOneGame) {
        gameGiftListRequest()->gameGiftListWithDictionary(Dictionary { { "page", std::to_string(m_page) }, { "pageSize", kPageSize },
            { "gameType", "0" }, { "osType", "2" }, { "gameCode", std::to_string(m_gameCode) }, { "showType", "0" } });
    } else {
        Dictionary parameters { { "page", std::to_string(m_page) }, { "pageSize", kPageSize }, { "gameType", ownerGameType() },
            { "osType", "2" }, { "typeId", "0" } };
        // Word "1" is the one list that also passes the codes of the subscribed games.
        if (word == "1")
            m_listRequest->giftListInterface_WithDictionary_subscribedGames(word, parameters, subscribedGameCodes());
        else
            m_listRequest->giftListInterface_WithDictionary(word, parameters);
    }
    // Set only after a request has been handed over; tipMessage uses it to tell a search without
    // results from one not yet made.
    m_requested = true;
}

// A delivered answer can still report an error: anything but a dictionary with errno 0 shows a
// message and leaves the gifts untouched. A good answer without a model empties the list.
void GiftListView::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    if (!result.value.isDictionary() || !isZeroErrno(result.value["errno"])) {
        ToastPresenter::showMessage("数据异常，请稍后再试");
        m_giftListTableView->stopRefreshingUnRefreshDate();
        m_giftListTableView->stopLoadingMore();
        return;
    }
    if (result.model)
        giftlistData(result);
    else
        clearMemory();
    // Clears an earlier failure before the reload, so that tipMessage stops giving the failure
    // text.
    m_giftListTableView->setRequestFailed(false);
    m_giftListTableView->reloadData();
    m_giftListTableView->stopRefreshing();
    m_giftListTableView->stopLoadingMore();
}

// Page 1 replaces the gifts and records the refresh time; later pages are appended and leave that
// time alone.
void GiftListView::giftlistData(const RequestResult& page)
{
    if (m_page == 1) {
        m_giftList.clear();
        m_giftListTableView->reloadData();
        if (m_cellType == kColumnsOrBox)
            Config::setLastRefreshDate_forKey(Date::now(), refreshTimeKey());
        else if (m_cellType == kOneGame)
            Config::setLastRefreshDate_forKey(Date::now(), "key_last_refresh_time_gameGiftList_" + std::to_string(m_gameCode) + "dafds");
    }
    if (auto list = page.modelAs<GiftList>()) {
        for (const auto& gift : *list)
            m_giftList.push_back(std::static_pointer_cast<Gift>(gift));
    }
    // With a pageCount of 3, load-more is offered after pages 1 and 2 and hidden after page 3; a
    // count of 0 hides it too.
    m_giftListTableView->setLoadMoreViewHidden(m_page >= page.value["pageCount"].longValue());
}

void GiftListView::requestFailed_errorCode(RequestHelper&, int32_t)
{
    // A failed refresh stays on page 1, so m_page never drops below it here.
    if (m_page > 1)
        --m_page;
    markFailed();
}

bool GiftListView::tapPageToRefreshWhenTableIsEmpty()
{
    return m_giftListTableView->requestFailed() || m_giftListTableView->isTableEmpty();
}

// A failure takes priority over the empty texts. A search shows no text until its first request
// has been sent.
std::string GiftListView::tipMessage()
{
    if (m_giftListTableView->requestFailed())
        return kFailedText;
    if (m_cellType != kSearch)
        return "暂无礼包信息～";
    return m_requested ? "抱歉，没有找到您想要的礼包╮(╯_╰)╭" : "";
}

std::shared_ptr<UIImage> GiftListView::tipIcon()
{
    return UIImage::imageNamed("emptyOrFailState");
}

// Lists the callbacks this view answers to by name; one missing here is reported as unsupported
// even if the method exists.
bool GiftListView::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage" || selector == "tipIcon";
}

// Scrolling is passed to the tab bar only when this list is set to control it, here and in
// scrollViewDidScroll.
void GiftListView::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

void GiftListView::scrollViewDidScroll(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}

// A gift box gets one extra row for the footer picture, so 5 gifts give 6 rows. An empty box gets
// none, which keeps the row count at 0.
long GiftListView::tableView_numberOfRowsInSection(UITableView&, long)
{
    long rows = static_cast<long>(m_giftList.size());
    return rows > 0 && isGiftBox() ? rows + 1 : rows;
}

// In a gift box with 5 gifts, rows 0 to 3 are 83 high, row 4 is 82 and the footer, row 5, is 35.
CGFloat GiftListView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    long gifts = static_cast<long>(m_giftList.size());
    if (indexPath.row() >= gifts)
        return kFooterHeight;
    return indexPath.row() == gifts - 1 ? kLastRowHeight : kRowHeight;
}

std::shared_ptr<UITableViewCell> GiftListView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // An index past the gifts means the footer. Its picture is added only when the cell is
    // created, so a reused footer does not gain a second one; a 320-point table centres it at x
    // 10.
    if (indexPath.row() >= static_cast<long>(m_giftList.size())) {
        auto footer = tableView.dequeueReusableCellWithIdentifier(kFooterIdentifier);
        if (!footer) {
            footer = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kFooterIdentifier);
            footer->setSelectionStyle(UITableViewCellSelectionStyle::None);
            auto picture = std::make_shared<UIImageView>(CGRectMake((tableView.bounds().size.width - 300) / 2, 0, 300, kFooterHeight));
            picture->setImage(UIImage::imageNamed("giftBox_image.png"));
            footer->contentView()->addSubview(picture);
        }
        return footer;
    }
    auto cell = std::dynamic_pointer_cast<GiftListCell>(
        tableView.dequeueReusableCellWithIdentifier_forIndexPath(GiftListCell::kReuseIdentifier, indexPath));
    if (!cell)
        return cell;
    auto owner = delegate();
    cell->setGameType(static_cast<int32_t>(owner ? owner->gameTypeForGiftListView(*this) : 0));
    cell->loadDataWithGift_withInterface(m_giftList[static_cast<size_t>(indexPath.row())], interfaceWord());
    return cell;
}

void GiftListView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    // The footer row has no gift behind it, so a tap there is deselected but not reported.
    if (indexPath.row() >= static_cast<long>(m_giftList.size()))
        return;
    if (auto owner = delegate())
        owner->giftSelected_atIndex(m_giftList[static_cast<size_t>(indexPath.row())], indexPath.row());
}
