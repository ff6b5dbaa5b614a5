/*
 * Follows or unfollows an anchor and queries follow states on the live site, naming the user by
 * the passport cookies. Values are matched to placeholders by position, so their order has to be
 * that of the path format. The variants with blocks store them first and then start the request.
 */
#include "Protocol/Video/LiveSubscribeRequest.h"

void LiveSubscribeRequest::subScrbieLiveReporterWithId_IsSubscribe(const std::string& masterId, bool subscribe)
{
    auto values = passportValues();
    // Here the anchor's id comes after the three passport values, as "subid" ends both paths.
    values.push_back(masterId);
    startLiveSiteRequest(subscribe ? "sub/sub.action?ppinf=%@&ppmdig=%@&pprdig=%@&subid=%@"
                                   : "sub/unsub.action?ppinf=%@&ppmdig=%@&pprdig=%@&subid=%@",
        values);
}

void LiveSubscribeRequest::subScrbieLiveReporterWithId_IsSubscribe_Susess_Fail(const std::string& masterId, bool subscribe,
    SuccessBlock success, FailBlock fail)
{
    successBlock = std::move(success);
    failBlock = std::move(fail);
    // Both variants share this call, so a path change in one place serves the two.
    subScrbieLiveReporterWithId_IsSubscribe(masterId, subscribe);
}

void LiveSubscribeRequest::querySubscribeStateByReporterID_Susess_Fail(const std::string& masterId, SuccessBlock success,
    FailBlock fail)
{
    successBlock = std::move(success);
    failBlock = std::move(fail);
    // This path begins with "subid", so the id precedes the passport values, the reverse of the
    // follow request.
    std::vector<std::string> values { masterId };
    for (auto& value : passportValues())
        values.push_back(std::move(value));
    startLiveSiteRequest("sub/subInfo.action?subid=%@&ppinf=%@&ppmdig=%@&pprdig=%@", values);
}

void LiveSubscribeRequest::querySubscribedList_Fail(SuccessBlock success, FailBlock fail)
{
    successBlock = std::move(success);
    failBlock = std::move(fail);
    startLiveSiteRequest("sub/queryAll.action?pageNum=1&pageSize=20000&ppinf=%@&ppmdig=%@&pprdig=%@", passportValues());
}

RequestResult LiveSubscribeRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return {};
    RequestResult answer;
    answer.value = result;
    return answer;
}
