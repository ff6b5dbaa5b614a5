/*
 * Fetches a captcha picture, either for a gift or for binding a phone, and hands it to the
 * delegate. The success and failure handlers both end in the same delivery step, which goes by the
 * HTTP status and not by which handler ran.
 */
#include "Protocol/Gift/VcodeRequest.h"

#include "Model/GiftUser/QGUser.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

VcodeRequest::VcodeRequest()
{
    requestMethod = "GET";
}

bool VcodeRequest::requestVcodeImage()
{
    if (QGUser::userAvailable() == 0)
        return false;
    int mul = UIScreen::mainScreen().scale() >= 2 ? 2 : 1;
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/captcha?mul=" + std::to_string(mul);
    startRequest();
    return true;
}

// Unlike the gift captcha, this one is sent without checking for a site identity.
void VcodeRequest::requestVcodeImageForBindingPhone(const std::string& phone)
{
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "user/captcha?phone=" + URLEncodingUTF8String(phone);
    startRequest();
}

RequestResult VcodeRequest::handleRequestSuccess_result(RequestHelper&, const Value&)
{
    deliverPicture();
    return RequestResult {};
}

void VcodeRequest::handleRequestFailed_errorCode(RequestHelper&, int32_t)
{
    deliverPicture();
}

void VcodeRequest::deliverPicture()
{
    std::shared_ptr<UIImage> image;
    if (hclRequest() && hclRequest()->statusCode() == 200)
        image = UIImage::imageWithData(hclRequest()->response().body);
    // The delegate is held weakly, so one that is gone is skipped. A null picture is still
    // delivered, which is how the delegate learns that none came.
    if (auto listener = vcodeDelegate.lock())
        listener->vcodeRequest_withVcodeImage(*this, image);
}
