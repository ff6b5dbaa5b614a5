/*
 * Pages through a list of games and answers from the archive where it can. loadMore and enLoad
 * choose the page, load builds the address and decides between archive and network, and the
 * success handler sets the page count that the next loadMore checks. Only page 1 is archived here,
 * as its list and page count beside a refresh date. A reply without games is read as a category
 * tree and gives filter choices instead.
 */
#include "Protocol/PCGame/PCGameListRequest.h"

#include "Protocol/QGGame/QGGameFailureToast.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/URLEncoding.h"
#include "shell/Config.h"

#include <cctype>
#include <cmath>

PCGameListRequest::PCGameListRequest()
    : parameters { { "operStatus", "0" }, { "gameFrame", "0" }, { "gameStyle", "0" }, { "fightMode", "0" }, { "gameType", "0" }, { "size", "20" } }
{
    requestMethod = "GET";
}

PCGameListRequest::PCGameListRequest(std::weak_ptr<RequestDelegate> delegate)
    : PCGameListRequest()
{
    this->delegate = std::move(delegate);
}

std::string PCGameListRequest::generateGetUrlBody(const Dictionary& parameters)
{
    std::string body;
    for (const auto& [key, value] : parameters) {
        // Numbers and empty texts are left out: {"a": "1", "b": "", "c": "3"} gives "a=1&c=3".
        if (value.isString() && !value.asString().empty())
            body += URLEncoding::encodeComponent(key) + "=" + URLEncoding::encodeComponent(value.asString()) + "&";
    }
    if (!body.empty())
        body.pop_back();
    return body;
}

void PCGameListRequest::loadMore(bool more)
{
    if (!more) {
        m_currentPage = 1;
        m_loadingNextPage = false;
        load(false);
        return;
    }
    // No request is made past the last page, but the delegate is still answered, with a null
    // value, so a caller waiting for more is not left hanging.
    if (m_currentPage >= m_pageCount) {
        ToastPresenter::showMessage(noDataMessage);
        answerDelegate(Value());
        return;
    }
    // Moved on before the request starts; handleRequestFailed_errorCode takes the step back.
    ++m_currentPage;
    m_loadingNextPage = true;
    load(true);
}

// Starts over at page 1 like loadMore(false), but goes to the network however fresh the archive
// is.
void PCGameListRequest::enLoad()
{
    m_currentPage = 1;
    m_loadingNextPage = false;
    load(true);
}

void PCGameListRequest::load(bool force)
{
    // An address that already has a query is extended: "list?x=1" becomes "list?x=1&page=2", while
    // "list" becomes "list?page=2".
    requestUrl = url + (url.find('?') == std::string::npos ? "?page=" : "&page=") + std::to_string(m_currentPage);
    m_refreshCacheKey = cacheKey + "_refresh_" + std::to_string(m_currentPage);
    m_dataCacheKey = cacheKey + "_data_" + std::to_string(m_currentPage);
    if (force || !cache()) {
        startRequest();
        return;
    }
    Value archived = getProtocolCacheDataWithKey(m_dataCacheKey).value_or(Value());
    // The page count is restored with the list because loadMore compares against it. If it is
    // missing, 1 stops the paging after the first page.
    m_pageCount = integerOf(archived["pageInfo"]["pageCount"]).value_or(1);
    answerDelegate(archived["list"]);
}

bool PCGameListRequest::isFresh(const std::string& refreshKey) const
{
    // A key without a date reads as 1970: long past.
    auto stored = Config::lastRefreshDateForKey(refreshKey);
    // A past date gives a negative interval, hence the absolute value; a date too far in the
    // future counts as stale as well.
    return stored && std::fabs(stored->timeIntervalSinceNow()) <= kStoredPageLifetime;
}

bool PCGameListRequest::hasArchive(const std::string& dataKey) const
{
    auto archived = getProtocolCacheDataWithKey(dataKey);
    return archived && !archived->isNull();
}

bool PCGameListRequest::cache() const
{
    return isFresh(m_refreshCacheKey) && hasArchive(m_dataCacheKey);
}

// Builds the page 1 keys itself, so the answer depends neither on the current page nor on load
// having run.
bool PCGameListRequest::forcedRefresh() const
{
    return !hasArchive(cacheKey + "_data_1") || !isFresh(cacheKey + "_refresh_1");
}

void PCGameListRequest::answerDelegate(const Value& list)
{
    if (auto listener = delegate.lock())
        listener->requestSuccessed_result(*this, RequestResult { list, nullptr });
}

// A text counts only if it starts with a digit: "12" gives 12, while "-3" and "" give nothing.
std::optional<long> PCGameListRequest::integerOf(const Value& value)
{
    if (value.isNumber() && !value.isBool())
        return value.longValue();
    if (value.isString() && !value.asString().empty() && std::isdigit(static_cast<unsigned char>(value.asString()[0])))
        return value.longValue();
    return std::nullopt;
}

RequestResult PCGameListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    m_loadingNextPage = false;
    if (result.isNull())
        return {};
    const Value& content = result["result"]["content"];
    if (result["result"].isDictionary() && content.isArray() && !content.asArray().empty()) {
        // The page number in the reply takes precedence over the one asked for.
        if (auto page = integerOf(result["result"]["curPage"]))
            m_currentPage = *page;
        auto rows = integerOf(result["result"]["rowCount"]);
        // Rounds up: with a page size of 20, 41 rows give 60 / 20 = 3 pages and 40 rows give 59 /
        // 20 = 2. Without a row count the result is 0, so the next loadMore reports no more data.
        m_pageCount = rows ? (*rows + kPageSize - 1) / kPageSize : 0;
        if (m_currentPage == 1) {
            Value archive = Value::dictionary({ { "list", content }, { "pageInfo", Value::dictionary({ { "page", 1 }, { "pageCount", m_pageCount } }) } });
            // The keys are spelled out for page 1, since "curPage" may have moved m_currentPage
            // off the page for which load built the member keys.
            cacheProtocol_withKey(archive, cacheKey + "_data_1");
            Config::setLastRefreshDate_forKey(Date::now(), cacheKey + "_refresh_1");
        }
        return RequestResult { content, nullptr };
    }
    // An empty content array ends up here too and, without a tree, gives an empty array.
    Array choices;
    const Value& tree = result["result"]["cateTree"];
    if (tree.isArray()) {
        for (const Value& group : tree.asArray()) {
            if (group["childCate"].isArray())
                choices.push_back(group["childCate"]);
        }
    }
    return RequestResult { Value(std::move(choices)), nullptr };
}

void PCGameListRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    // The page that failed is asked again by the next load-more.
    if (m_loadingNextPage && m_currentPage > 1)
        --m_currentPage;
    // Cleared only after the step back above, which depends on it.
    m_loadingNextPage = false;
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    QGGameFailureToast::show(*this, errorCode);
}
