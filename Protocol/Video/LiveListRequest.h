#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// One page of live rooms, of all games (game 0) or of one, for the video
// tab (source 1, a POST) or the PC-game and strategy pages (sources 2 and
// 3, a GET of 20). The first page of each game is kept in the reply cache
// under the game id.
//
// The answer: modelsByKey "list" (a LiveDetailList) and value {"total":
// the reply's "rowCount", 0 without one}; nothing when "result" or its
// "content" is missing or null.
class LiveListRequest : public RequestBase {
public:
    static constexpr int32_t pageSize = 20;

    // "gameId" and "pageIndex" as numbers or texts.
    void LivesListWithParams_source(const Dictionary& params, int32_t source);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    RequestResult getCacheDataByCacheId(const std::string& cacheId) const;
    static RequestResult resultOf(const Value& reply);

    int32_t pageIndex = 0;
    std::string cacheId;
};
