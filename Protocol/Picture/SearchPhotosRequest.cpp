/*
 * Asks the content API for one strategy picture group by its id.
 */
#include "Protocol/Picture/SearchPhotosRequest.h"

#include "platform/net/ServiceSettings.h"

SearchPhotosRequest::SearchPhotosRequest()
{
    showFailToast = false;
}

void SearchPhotosRequest::fetchPhotosWithImgGrpId(int32_t groupId)
{
    // Returns before startRequest, so the delegate hears nothing for such an id.
    if (groupId <= 0)
        return;
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/strategy/picGroup/" + std::to_string(groupId);
    startRequest();
}
