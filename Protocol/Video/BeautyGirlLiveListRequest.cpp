/*
 * Starts a GET with an empty address and passes a reply on unchanged if it is a dictionary.
 */
#include "Protocol/Video/BeautyGirlLiveListRequest.h"

void BeautyGirlLiveListRequest::GetBeautyGirlLiveList(int32_t)
{
    requestUrl.clear();
    requestMethod = "GET";
    startRequest();
}

RequestResult BeautyGirlLiveListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return {};
    RequestResult answer;
    answer.value = result;
    return answer;
}
