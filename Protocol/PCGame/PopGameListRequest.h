#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <string>

// The PC games of one rank category of the content API, page by page, as
// the news list's ranking mode pages through them. The first page is
// archived under the caller's cache id.
//
// The answer (also of getCacheData): modelsByKey "list" (a PopGameList of
// "result"."content") and value {"total": "result"."rowCount"}; empty when
// the reply, its "result" or its "content" is missing or null.
class PopGameListRequest : public RequestBase {
public:
    // Reads "topCateId", "page", "size" and "cacheId" of `params`.
    void getPopGameWithParams(const Dictionary& params);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    RequestResult getCacheData() const;
    static RequestResult getResultObjectFromJsonDic(const Value& reply);

    std::string cacheId;
    int32_t pageIndex = 0;
};
