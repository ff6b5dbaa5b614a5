#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>

// A paged mobile-game list: the list's address with a page number added,
// the first page kept on disk for 1800 seconds and answered from there
// while fresh, the current page and the page count read from each answer.
// It goes the content API's way (common headers, the device user-id step)
// although it talks to the mobile-game API, and hands its delegate the
// answer's "data"."list" (null when there is no non-empty list).
//
// A stored first page answers inside the loading call, before it returns.
// Main thread.
class QGGameListRequest : public RequestBase {
public:
    static constexpr double kStoredPageLifetime = 1800;
    static constexpr const char* kNoMoreData = "没有更多数据";

    QGGameListRequest();
    explicit QGGameListRequest(std::weak_ptr<RequestDelegate> delegate);

    // The mobile-game API's base address followed by `path`.
    static std::string addressForPath(const std::string& path);

    // The current page; `refresh` bypasses the stored page.
    void load(bool refresh);
    // False: page 1, the stored page allowed. True: the next page, or, past
    // the last one, the toast "没有更多数据" and a null result.
    void loadMore(bool more);
    // Page 1 from the network (pull to refresh).
    void enLoad();
    // The list must come from the network: no cache name, no stored first
    // page, or one dated more than 1800 seconds away from now.
    bool forcedRefresh() const;
    // The stored page under the current keys is fresh and present.
    bool cache() const;
    // The stored first page's list when `cache` holds.
    Value cacheData() const;
    void startRequestPage_userCache(long page, bool bypassStore);

    // The must-have list ("index/recommendGames", queryType 4); `useStore`
    // lets a fresh stored list answer.
    void queryGameEssential(bool useStore);
    // The new-game grades ("newgame/upList", 16 a page), always from the
    // network; its first page is stored all the same.
    void queryGameGrade();

    // The dictionaries of `items`, in order, in rows of two (a last odd one
    // alone); null when there is none.
    static Value homeHandleJsonObjs(const Value& items);
    // "data"."list" when it is an array with an element; else null.
    static Value handleJsonObjs(const Value& answer);
    // "data"."pageInfo" when both are dictionaries; else null.
    static Value handlePageInfo(const Value& answer);
    // "page" or "pageCount" of page information; 1 when it is missing or no
    // number.
    static long pageValue(const Value& pageInfo, std::string_view key);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    bool enforceRefresh() const { return m_enforceRefresh; }
    long currentPage() const { return m_currentPage; }
    long pageCount() const { return m_pageCount; }
    const std::string& refreshCacheKey() const { return m_refreshCacheKey; }
    const std::string& dataCacheKey() const { return m_dataCacheKey; }

    // Set by the owner: the list's address without the page, its cache name.
    std::string url;
    std::string cacheKey;
    std::string noDataMessage = kNoMoreData;

private:
    bool isFresh(const std::string& refreshKey) const;
    bool hasStoredPage(const std::string& dataKey) const;
    // Hands the stored page under `dataKey` to the delegate.
    void answerFromStore(const std::string& dataKey);
    void answerDelegate(const Value& list);

    bool m_enforceRefresh = false;
    long m_currentPage = 1;
    long m_pageCount = 2;
    std::string m_refreshCacheKey;
    std::string m_dataCacheKey;
};
