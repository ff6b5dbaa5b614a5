/*
 * Each call builds its own request and sets no delegate; when no identity cookie is held, the
 * request still goes out, without cookies.
 */
#include "Protocol/GiftUser/QGUserUnbindRequest.h"

#include "Model/GiftUser/QGUser.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

void QGUserUnbindRequest::unbind()
{
    auto request = HttpRequest::create(ServiceSettings::shared().serviceAddress("giftApi") + "user/userlogout");
    request->setHeader("userFrom", "2");
    if (auto cookies = QGUser::currentUserCookie())
        request->setCookies(*cookies);
    request->start();
}
