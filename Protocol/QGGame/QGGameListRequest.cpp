/*
 * The loading methods choose a page and meet in startRequestPage_userCache, which builds the
 * address and the store keys and then answers from disk or sends. The two query methods build
 * their own address and keys. Whatever was sent, the success handler takes the page position from
 * the answer and stores a first page under the keys set last, so the keys must be in place before
 * a request starts and stay unchanged until it answers. Asking for the next page does not move the
 * position; only its answer does.
 */
#include "Protocol/QGGame/QGGameListRequest.h"

#include "Protocol/QGGame/QGGameFailureToast.h"
#include "foundation/ToastPresenter.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

#include <cctype>
#include <cmath>

namespace {

constexpr const char* kEssentialDataKey = "qg_game_essential_list_cache_data_1";
constexpr const char* kEssentialRefreshKey = "qg_game_essential_list_cache_refresh_1";
constexpr long kGradePageSize = 16;

} // namespace

// A string counts only when it starts with a digit: "3" gives 3, while "-3" and "abc" give 1. A
// number is returned as it comes.
long QGGameListRequest::pageValue(const Value& pageInfo, std::string_view key)
{
    const Value& value = pageInfo[key];
    if (value.isNumber())
        return value.longValue();
    if (value.isString() && !value.asString().empty() && std::isdigit(static_cast<unsigned char>(value.asString()[0])))
        return value.longValue();
    return 1;
}

QGGameListRequest::QGGameListRequest()
{
    requestMethod = "GET";
}

QGGameListRequest::QGGameListRequest(std::weak_ptr<RequestDelegate> delegate)
    : QGGameListRequest()
{
    this->delegate = std::move(delegate);
}

std::string QGGameListRequest::addressForPath(const std::string& path)
{
    return ServiceSettings::shared().serviceAddress("mobileGameApi") + path;
}

void QGGameListRequest::load(bool refresh)
{
    m_enforceRefresh = refresh;
    startRequestPage_userCache(m_currentPage, refresh);
}

void QGGameListRequest::loadMore(bool more)
{
    if (!more) {
        // Reset before the call because the store keys are built from the current page, not from
        // the page passed in.
        m_currentPage = 1;
        startRequestPage_userCache(1, false);
        return;
    }
    // The page count starts at 2, so before any answer page 1 still has a next page. After an
    // answer of page 3 of 3 this stops without a request.
    if (m_currentPage >= m_pageCount) {
        ToastPresenter::showMessage(kNoMoreData);
        answerDelegate(Value());
        return;
    }
    startRequestPage_userCache(m_currentPage + 1, true);
}

void QGGameListRequest::enLoad()
{
    m_currentPage = 1;
    startRequestPage_userCache(1, true);
}

void QGGameListRequest::startRequestPage_userCache(long page, bool bypassStore)
{
    // An owner's address may already carry parameters: "list?type=1" gets "&page=2", a plain
    // "list" gets "?page=2".
    requestUrl = url + (url.find('?') == std::string::npos ? "?page=" : "&page=") + std::to_string(page);
    m_refreshCacheKey = cacheKey + "_refresh_" + std::to_string(m_currentPage);
    m_dataCacheKey = cacheKey + "_data_" + std::to_string(m_currentPage);
    // The check reads the two keys just built, so it has to follow them.
    if (bypassStore || !cache()) {
        startRequest();
        return;
    }
    answerFromStore(m_dataCacheKey);
}

bool QGGameListRequest::isFresh(const std::string& refreshKey) const
{
    if (refreshKey.empty())
        return false;
    auto stored = Config::lastRefreshDateForKey(refreshKey);
    // The distance counts in both directions, so a date more than 1800 seconds in the future, as
    // after a clock change, is stale too.
    return stored && std::fabs(stored->timeIntervalSinceNow()) <= kStoredPageLifetime;
}

bool QGGameListRequest::hasStoredPage(const std::string& dataKey) const
{
    // A first page without a list is stored as null and counts as absent here, so it is asked for
    // again even while its date is fresh.
    auto stored = getProtocolCacheDataWithKey(dataKey);
    return stored && !stored->isNull();
}

bool QGGameListRequest::cache() const
{
    return isFresh(m_refreshCacheKey) && hasStoredPage(m_dataCacheKey);
}

bool QGGameListRequest::forcedRefresh() const
{
    if (cacheKey.empty())
        return true;
    // Names the first page's keys itself instead of using the current ones, so it can be asked
    // before any load has set them.
    return !isFresh(cacheKey + "_refresh_1") || !hasStoredPage(cacheKey + "_data_1");
}

Value QGGameListRequest::cacheData() const
{
    // `cache` looks at the current keys, which are empty until a load or query sets them; before
    // that the result is null.
    if (cacheKey.empty() || !cache())
        return Value();
    auto stored = getProtocolCacheDataWithKey(cacheKey + "_data_1");
    return stored ? (*stored)["list"] : Value();
}

void QGGameListRequest::answerFromStore(const std::string& dataKey)
{
    Value stored = getProtocolCacheDataWithKey(dataKey).value_or(Value());
    // Restores the page count before the delegate hears of the list, so a loadMore from inside the
    // callback knows where the list ends.
    m_pageCount = pageValue(stored["pageInfo"], "pageCount");
    answerDelegate(stored["list"]);
}

void QGGameListRequest::answerDelegate(const Value& list)
{
    if (auto listener = delegate.lock())
        listener->requestSuccessed_result(*this, RequestResult { list, nullptr });
}

void QGGameListRequest::queryGameEssential(bool useStore)
{
    requestUrl = addressForPath("index/recommendGames");
    AppendUrlByParams(Dictionary { { "queryType", 4 } });
    m_dataCacheKey = kEssentialDataKey;
    m_refreshCacheKey = kEssentialRefreshKey;
    m_enforceRefresh = useStore;
    if (useStore && isFresh(m_refreshCacheKey) && hasStoredPage(m_dataCacheKey)) {
        answerDelegate(getProtocolCacheDataWithKey(m_dataCacheKey).value_or(Value())["list"]);
        return;
    }
    // The date goes with the stored list when the answer comes: a failed
    // fetch leaves an older list stale, so the next visit asks again.
    startRequest();
}

void QGGameListRequest::queryGameGrade()
{
    requestUrl = addressForPath("newgame/upList");
    AppendUrlByParams(Dictionary { { "pageSize", kGradePageSize } });
    m_dataCacheKey = "qg_game_grade_list_cache_data_" + std::to_string(kGradePageSize);
    m_refreshCacheKey = "qg_game_grade_list_cache_refresh_" + std::to_string(kGradePageSize);
    startRequest();
}

// Items that are no dictionaries are skipped without leaving a gap: A, 5, B, C gives the rows [A,
// B] and [C].
Value QGGameListRequest::homeHandleJsonObjs(const Value& items)
{
    Array rows;
    Array row;
    for (const auto& item : items.asArray()) {
        if (!item.isDictionary())
            continue;
        row.push_back(item);
        if (row.size() == 2) {
            rows.push_back(Value(std::move(row)));
            // A moved-from array has no guaranteed content, so the next row starts from a new one.
            row = Array();
        }
    }
    if (!row.empty())
        rows.push_back(Value(std::move(row)));
    return rows.empty() ? Value() : Value(std::move(rows));
}

Value QGGameListRequest::handleJsonObjs(const Value& answer)
{
    const Value& list = answer["data"]["list"];
    return list.isArray() && !list.empty() ? list : Value();
}

Value QGGameListRequest::handlePageInfo(const Value& answer)
{
    const Value& pageInfo = answer["data"]["pageInfo"];
    return pageInfo.isDictionary() ? pageInfo : Value();
}

RequestResult QGGameListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // A null answer moves the position only when it lies past the end: page 3 of 2 goes back to 2
    // with the toast, page 1 of 2 stays without one.
    if (result.isNull()) {
        if (m_currentPage > m_pageCount) {
            m_currentPage = m_pageCount;
            ToastPresenter::showMessage(noDataMessage);
        }
        return RequestResult {};
    }
    Value list = handleJsonObjs(result);
    Value pageInfo = handlePageInfo(result);
    // Missing page information gives page 1 of 1, so the answer is stored as a first page and the
    // next loadMore reports the end.
    m_currentPage = pageValue(pageInfo, "page");
    m_pageCount = pageValue(pageInfo, "pageCount");
    if (m_currentPage == 1) {
        // Stays null for a missing or empty list, which replaces an older stored page instead of
        // leaving it to answer later.
        Value stored;
        if (!list.isNull())
            stored = Value::dictionary({ { "list", list }, { "pageInfo", Value::dictionary({ { "page", 1 }, { "pageCount", m_pageCount } }) } });
        cacheProtocol_withKey(stored, m_dataCacheKey);
        Config::setLastRefreshDate_forKey(Date::now(), m_refreshCacheKey);
    }
    return RequestResult { list, nullptr };
}

void QGGameListRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    // Names RequestHelper's handler directly, which passes over RequestBase's, because the toast
    // below replaces the request layer's own.
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    QGGameFailureToast::show(*this, errorCode);
}
