/*
 * Collects the filter groups from the category tree of a reply. A missing "cateTree", or one that
 * is not an array, gives an empty array instead of a null value.
 */
#include "Protocol/PCGame/FullSelectDataRequest.h"

FullSelectDataRequest::FullSelectDataRequest()
{
    requestMethod = "GET";
    isSilenceRequest = true;
}

RequestResult FullSelectDataRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    Array groups;
    const Value& tree = result["result"]["cateTree"];
    if (tree.isArray()) {
        for (const Value& group : tree.asArray()) {
            if (group["childCate"].isArray())
                groups.push_back(group["childCate"]);
        }
    }
    return RequestResult { Value(std::move(groups)), nullptr };
}
