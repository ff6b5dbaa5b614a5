/*
 * Each public query sets its pair of store keys and hands its path and parameters to `query`,
 * which answers from the stored page or sends. The success handler stores a first page under the
 * keys set last. The three lists share those keys and the page position, so an instance should
 * have one query under way at a time.
 */
#include "Protocol/QGGame/ServerTestListRequest.h"

#include "Protocol/QGGame/QGGameFailureToast.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "foundation/ToastPresenter.h"
#include "shell/Config.h"

#include <cmath>

namespace {

constexpr long kPageSize = 20;
constexpr long kScheduleQueryType = 4;

} // namespace

ServerTestListRequest::ServerTestListRequest()
{
    requestMethod = "GET";
}

ServerTestListRequest::ServerTestListRequest(std::weak_ptr<RequestDelegate> delegate)
    : ServerTestListRequest()
{
    this->delegate = std::move(delegate);
}

void ServerTestListRequest::queryGameServerList_andPage_andTime(bool useCache, long page, const std::string& timeWord)
{
    // The keys hold the time word but not the page, since only first pages are stored. `useCache`
    // therefore belongs with page 1: with page 2 a fresh first page would answer instead.
    m_dataCacheKey = "qg_game_service_list_cache_data_1_" + timeWord;
    m_refreshCacheKey = "qg_game_service_list_cache_refresh_1_" + timeWord;
    query("rank/service", Dictionary { { "queryType", kScheduleQueryType }, { "page", page }, { "pageSize", kPageSize }, { "time", timeWord } },
        useCache, true);
}

void ServerTestListRequest::queryGameTestList_andPage_andTime(bool useCache, long page, const std::string& timeWord)
{
    m_dataCacheKey = "qg_game_test_list_cache_data_1_" + timeWord;
    m_refreshCacheKey = "qg_game_test_list_cache_refresh_1_" + timeWord;
    query("rank/test", Dictionary { { "queryType", std::to_string(kScheduleQueryType) }, { "page", page }, { "pageSize", kPageSize },
        { "time", timeWord } }, useCache, false);
}

void ServerTestListRequest::queryGameClassifyList_andPage_andCid_andType(bool useCache, long page, long categoryId, long type)
{
    // The separator keeps pairs apart: category 12 with type 3 gives "12_3", category 1 with type
    // 23 gives "1_23".
    std::string key = std::to_string(categoryId) + "_" + std::to_string(type);
    m_dataCacheKey = "qg_game_classify_list_cache_data_1_" + key;
    m_refreshCacheKey = "qg_game_classify_list_cache_refresh_1_" + key;
    query("classify/newList", Dictionary { { "page", page }, { "type", type }, { "id", categoryId } }, useCache, false);
}

void ServerTestListRequest::query(const std::string& path, const Dictionary& parameters, bool useCache, bool readsPages)
{
    // Assigned anew for each query, so parameters of an earlier one do not pile up.
    requestUrl = QGGameListRequest::addressForPath(path);
    AppendUrlByParams(parameters);
    m_enforceRefresh = useCache;
    // A true result means the query is finished and nothing is sent, even if the delegate is
    // already gone.
    if (useCache && answerFromStore(readsPages))
        return;
    Config::setLastRefreshDate_forKey(Date::now(), m_refreshCacheKey);
    startRequest();
}

bool ServerTestListRequest::answerFromStore(bool readsPages)
{
    auto stored = Config::lastRefreshDateForKey(m_refreshCacheKey);
    if (!stored || std::fabs(stored->timeIntervalSinceNow()) > kStoredPageLifetime)
        return false;
    auto page = getProtocolCacheDataWithKey(m_dataCacheKey);
    // A null page stands for a first page that had no list; it does not answer, so the server is
    // asked again.
    if (!page || page->isNull())
        return false;
    // Only the server-opening schedule takes its position from the store. For the other two lists
    // a stored answer leaves the page and count as they were.
    if (readsPages) {
        m_currentPage = QGGameListRequest::pageValue((*page)["pageInfo"], "page");
        m_pageCount = QGGameListRequest::pageValue((*page)["pageInfo"], "pageCount");
    }
    // Called after the position is set, so the delegate can read the page and count inside the
    // callback.
    if (auto listener = delegate.lock())
        listener->requestSuccessed_result(*this, RequestResult { (*page)["list"], nullptr });
    return true;
}

RequestResult ServerTestListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (result.isNull()) {
        // Steps back to the last page when the position had run past it, as from 3 to 2 when the
        // count is 2; otherwise a null answer changes nothing.
        if (m_pageCount < m_currentPage) {
            m_currentPage = m_pageCount;
            ToastPresenter::showMessage(noDataMessage);
        }
        return RequestResult {};
    }
    Value list = QGGameListRequest::handleJsonObjs(result);
    const Value& data = result["data"];
    // Page information is looked for beside the list inside "data", and at the top level when
    // "data" is no dictionary.
    const Value& pageInfo = data.isDictionary() ? data["pageInfo"] : result["pageInfo"];
    m_currentPage = QGGameListRequest::pageValue(pageInfo, "page");
    m_pageCount = QGGameListRequest::pageValue(pageInfo, "pageCount");
    if (m_currentPage == 1) {
        Value stored;
        // Without a list the stored page becomes null, so an earlier list cannot answer the next
        // query.
        if (!list.isNull())
            stored = Value::dictionary({ { "list", list }, { "pageInfo", Value::dictionary({ { "page", 1 }, { "pageCount", m_pageCount } }) } });
        cacheProtocol_withKey(stored, m_dataCacheKey);
        Config::setLastRefreshDate_forKey(Date::now(), m_refreshCacheKey);
    }
    return RequestResult { list, nullptr };
}

void ServerTestListRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    // Goes straight to RequestHelper's handler, past RequestBase's, so that the toast below is the
    // one shown.
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    QGGameFailureToast::show(*this, errorCode);
}
