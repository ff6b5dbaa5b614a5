#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// One page of search results of one category ("rest/search/<category>"),
// or the videos related to a video. The delegate receives the reply's
// "result" object (one key per category) as the result's value; a reply
// without one gives an empty dictionary. Related videos that come as a bare
// list are handed on under "video".
class SearchRequest : public RequestBase {
public:
    static constexpr int kPageSize = 20;

    // `category` is "game", "video", "news" or "picture"; a game code of 0
    // or less filters nothing.
    void fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode(const std::string& keyword, long pageIndex, const std::string& category,
        int64_t gameCode);
    void fetchVideoMoreWithID(int32_t videoId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::string searchType;

private:
    bool m_isMoreLike = false;
};
