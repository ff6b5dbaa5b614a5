/*
 * Asks the site to confirm the user's identity, with the address chosen by the kind of identity;
 * the answer is left to the base class.
 */
#include "Protocol/GiftUser/QGUserCheckInfoRequest.h"

#include "Model/GiftUser/QGUser.h"
#include "platform/net/ServiceSettings.h"

QGUserCheckInfoRequest::QGUserCheckInfoRequest()
{
    requestMethod = "GET";
}

bool QGUserCheckInfoRequest::checkInfo()
{
    int identity = QGUser::userAvailable();
    if (identity == 0)
        return false;
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + (identity == 2 ? "user/passport" : "user/getuserinfo");
    startRequest();
    return true;
}
