#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <optional>
#include <string>

// One page of a PC-game list of the older list screen; its owner sets the
// method and the address. A first page ("curPage" 1) is archived whole
// under `cacheKey`, whatever page was asked. The delegate's value is
// {"dataArray": the games' dictionaries, "pageNum", "rowCount"}. Every
// failure shows a toast.
class PCListRequest : public RequestBase {
public:
    PCListRequest();

    // The answer's list, page and row count; {[], "1", "0"} for none.
    static RequestResult handleJsonObjs(const Value& answer);
    // The stored first page, parsed; none when nothing is stored.
    std::optional<RequestResult> storedFirstPage() const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    std::string cacheKey;
};
