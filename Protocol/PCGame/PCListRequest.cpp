/*
 * Turns a reply of a PC-game list into the dictionary its delegate reads. The success handler and
 * storedFirstPage both go through handleJsonObjs, so a fresh page and a stored one have the same
 * shape. They share cacheKey: a page is found again only under the key it was stored with.
 */
#include "Protocol/PCGame/PCListRequest.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"

PCListRequest::PCListRequest()
{
    requestMethod = "GET";
}

RequestResult PCListRequest::handleJsonObjs(const Value& answer)
{
    if (answer.isNull())
        return RequestResult { Value::dictionary({ { "dataArray", Array {} }, { "pageNum", "1" }, { "rowCount", "0" } }), nullptr };
    const Value& result = answer["result"];
    const Value& content = result["content"];
    // A "content" that is not an array becomes an empty one, so readers can rely on an array here.
    Value page = Value::dictionary({ { "dataArray", content.isArray() ? content : Value(Array {}) },
        { "pageNum", result["curPage"].stringValue() }, { "rowCount", result["rowCount"].stringValue() } });
    return RequestResult { std::move(page), nullptr };
}

std::optional<RequestResult> PCListRequest::storedFirstPage() const
{
    auto stored = getProtocolCacheDataWithKey(cacheKey);
    if (!stored || stored->isNull())
        return std::nullopt;
    return handleJsonObjs(*stored);
}

RequestResult PCListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    // The raw reply is stored, not the parsed page, because storedFirstPage parses it again.
    if (!result.isNull() && result["result"]["curPage"].longValue() == 1)
        cacheProtocol_withKey(result, cacheKey);
    return handleJsonObjs(result);
}

void PCListRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    // A missing connection is tested first and hides the code. When online, 504 gives the
    // slow-network text and 500 the general one.
    bool slow = errorCode == 0 || errorCode == 408 || errorCode == 502 || errorCode == 504;
    ToastPresenter::showMessage(!reachablityToInternet() ? NSLocalizedString("Network unreachable string")
            : slow                                       ? "网络不太给力哦，一会再试试~"
                                                         : "数据加载异常，请稍后重试");
}
