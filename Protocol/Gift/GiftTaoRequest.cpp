/*
 * Posts a gift id and an optional captcha as form fields, then puts the answer through the same
 * code step as the grab.
 */
#include "Protocol/Gift/GiftTaoRequest.h"

#include "Model/Gift/Gift.h"
#include "Protocol/Gift/GiftCodeAnswer.h"
#include "platform/net/ServiceSettings.h"

// Takes only the id from the gift and does not keep the pointer; a caller that wants the code
// written back sets the member itself.
bool GiftTaoRequest::taoWithGift_andVcode(const std::shared_ptr<Gift>& gift, const std::optional<std::string>& vcode)
{
    return taoWithGiftId_andVcode(std::to_string(gift ? gift->giftId : 0), vcode);
}

bool GiftTaoRequest::taoWithGiftId_andVcode(const std::string& giftId, const std::optional<std::string>& vcode)
{
    // Starting from an empty dictionary keeps an earlier call's captcha out of this one.
    postFormDataDictionary = Dictionary();
    postFormDataDictionary.set("giftId", giftId);
    if (vcode && !vcode->empty())
        postFormDataDictionary.set("captcha", *vcode);
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "gift/taopost";
    startRequest();
    return true;
}

RequestResult GiftTaoRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    QGRequestBase::handleRequestSuccess_result(request, result);
    GiftCodeAnswer::apply(*response, gift.get());
    return RequestResult { Value(), response };
}
