#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <optional>
#include <string>

// A ranked PC-game list of the content API, page by page ("page" added to
// the owner's address), or the category tree of the find-games filters
// when the answer holds no list. Page 1 is archived and answered from the
// archive while it is at most 1800 seconds old. The delegate gets the page's
// PC-game dictionaries, the tree's choice arrays, or null for a next page
// past the last. Failures show the lists' toasts, and a failed next page is
// asked again by the following load-more. Main thread.
class PCGameListRequest : public RequestBase {
public:
    static constexpr double kStoredPageLifetime = 1800;
    static constexpr long kPageSize = 20;
    static constexpr const char* kNoMoreData = "没有更多数据";

    PCGameListRequest();
    explicit PCGameListRequest(std::weak_ptr<RequestDelegate> delegate);

    // "key=value" for every member whose value is non-empty text, joined
    // by "&", in the dictionary's order; names and values percent-encoded.
    static std::string generateGetUrlBody(const Dictionary& parameters);
    // A number the content service gives as a number or as text that starts
    // with a digit; nothing otherwise.
    static std::optional<long> integerOf(const Value& value);

    // False: page 1, the archive allowed. True: the next page from the
    // network, or past the last page the toast "没有更多数据" and null.
    void loadMore(bool more);
    // Page 1 from the network.
    void enLoad();
    // Page 1 must come from the network: no archive or an old one.
    bool forcedRefresh() const;
    // The current page has a fresh archive.
    bool cache() const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long currentPage() const { return m_currentPage; }
    long pageCount() const { return m_pageCount; }
    const std::string& refreshCacheKey() const { return m_refreshCacheKey; }
    const std::string& dataCacheKey() const { return m_dataCacheKey; }

    Dictionary parameters;
    std::string url;
    std::string cacheKey;
    std::string noDataMessage = kNoMoreData;

private:
    void load(bool force);
    bool isFresh(const std::string& refreshKey) const;
    bool hasArchive(const std::string& dataKey) const;
    void answerDelegate(const Value& list);

    long m_currentPage = 1;
    long m_pageCount = 2;
    // The load in flight is a next page: a failure steps the page back.
    bool m_loadingNextPage = false;
    std::string m_refreshCacheKey;
    std::string m_dataCacheKey;
};
