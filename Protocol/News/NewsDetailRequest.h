#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>

class NewsDetail;

// One article from one of three sources (1 column news, 2 game news, 3
// strategy news). Each answer is archived under the article id so that the
// article screen can show the article again at once. The delegate receives
// the NewsDetail as the result's model, or no model when the answer's
// "result" is null.
class NewsDetailRequest : public RequestBase {
public:
    // `params` holds "newsId" and optionally "columnId" (texts).
    void NewsDetailWithParams_source(const Dictionary& params, int32_t source);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived article of cacheId; the source is not consulted.
    std::shared_ptr<NewsDetail> getCacheDataWithSource(int32_t source) const;

    // A 13-digit millisecond time as the local "yyyy-MM-dd HH:mm:ss";
    // other texts unchanged.
    static std::string localTimeOfMilliseconds(const std::string& addTime);

    std::string cacheId;
};
