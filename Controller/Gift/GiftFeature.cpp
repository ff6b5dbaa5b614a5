#include "Controller/Gift/GiftFeature.h"

#include "Model/GiftUser/QGUser.h"
#include "foundation/Protocol/QGRequestBase.h"

void registerGiftFeature()
{
    QGRequestBase::setCurrentUserCookieProvider([] { return QGUser::currentUserCookie().value_or(std::vector<HttpCookie>()); });
}
