#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>

// The paged lists of the server-opening schedule, the test schedule and
// one category's games, with their first pages kept for 1800 seconds. A
// query that may use its stored page answers from it, inside the call,
// while the page is fresh; otherwise it stores the time and asks the
// server. The delegate receives the page's "data"."list" (null when there
// is no non-empty list). Main thread.
class ServerTestListRequest : public RequestBase {
public:
    static constexpr double kStoredPageLifetime = 1800;

    ServerTestListRequest();
    explicit ServerTestListRequest(std::weak_ptr<RequestDelegate> delegate);

    // `timeWord` is "today", "tomorrow" or "yesterday".
    void queryGameServerList_andPage_andTime(bool useCache, long page, const std::string& timeWord);
    void queryGameTestList_andPage_andTime(bool useCache, long page, const std::string& timeWord);
    void queryGameClassifyList_andPage_andCid_andType(bool useCache, long page, long categoryId, long type);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    bool enforceRefresh() const { return m_enforceRefresh; }
    int64_t currentPage() const { return m_currentPage; }
    int64_t pageCount() const { return m_pageCount; }
    const std::string& dataCacheKey() const { return m_dataCacheKey; }
    const std::string& refreshCacheKey() const { return m_refreshCacheKey; }

    std::string noDataMessage = "没有更多数据";

private:
    // Answers from the store when allowed and fresh, else stores the time
    // and sends; `readsPages` takes the stored page information.
    void query(const std::string& path, const Dictionary& parameters, bool useCache, bool readsPages);
    bool answerFromStore(bool readsPages);

    bool m_enforceRefresh = false;
    int64_t m_currentPage = 1;
    int64_t m_pageCount = 2;
    std::string m_dataCacheKey;
    std::string m_refreshCacheKey;
};
