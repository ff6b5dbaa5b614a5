/*
 * Posts a signed request for a gift code and stores the code that comes back. The fields become
 * JSON, then Base64, then bytes XORed with a configured mask. The method and content type are set
 * on the HTTP request just before it starts. When the answer arrives, the shared code step fills
 * the held gift, which only the entry point taking a Gift sets by itself.
 */
#include "Protocol/Gift/GiftQiangRequest.h"

#include "Model/Gift/Gift.h"
#include "Model/GiftUser/QGUser.h"
#include "Protocol/Gift/GiftCodeAnswer.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JSON.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

#include <cstdio>

GiftQiangRequest::GiftQiangRequest()
{
    requestMethod = "POST";
}

bool GiftQiangRequest::qiangWithGift_andVcode(const std::shared_ptr<Gift>& gift, const std::optional<std::string>& vcode)
{
    this->gift = gift;
    return qiangWithGiftId_andVcode(std::to_string(gift ? gift->giftId : 0), vcode);
}

Value GiftQiangRequest::grabObject(const std::string& giftId, const std::optional<std::string>& vcode, double now)
{
    char time[32];
    // The format rounds to a whole number without an exponent. The same text goes into "time" and
    // "sign", so the two agree.
    std::snprintf(time, sizeof time, "%.0lf", now);
    Dictionary object;
    object.set("giftId", giftId);
    if (vcode && !vcode->empty())
        object.set("captcha", *vcode);
    object.set("time", std::string(time));
    // Time "100" and id "7" are signed as "1007".
    object.set("sign", stringFromMD5(std::string(time) + giftId).value_or(std::string()));
    return Value(std::move(object));
}

// With the text "abc", the mask "xy" and a space as filler, the bytes are 19, 1B, 43 and the
// closing 00 in hexadecimal. A mask longer than the text is used only up to the text's length.
Bytes GiftQiangRequest::scrambledBody(std::string_view base64, const std::string& mask, char filler)
{
    Bytes body(base64.size() + 1, 0);
    for (size_t i = 0; i < base64.size(); ++i) {
        char key = i < mask.size() ? mask[i] : filler;
        body[i] = static_cast<uint8_t>(base64[i] ^ key);
    }
    return body;
}

bool GiftQiangRequest::qiangWithGiftId_andVcode(const std::string& giftId, const std::optional<std::string>& vcode)
{
    if (QGUser::userAvailable() == 0)
        return false;
    Value object = grabObject(giftId, vcode, Date::now().timeIntervalSince1970());
    std::string base64 = base64Encode(JSON::write(object, true).value_or(std::string()));
    const auto& settings = ServiceSettings::shared();
    // The mask only obfuscates the body, which anyone holding the setting
    // can undo; what authorises the grab is the site identity's cookies,
    // sent over https with every gift request.
    std::string filler = settings.string("giftRequestMaskFiller");
    postFormat = 1;
    // Only the first character of the filler setting counts, and an empty setting gives a space.
    postData = scrambledBody(base64, settings.string("giftRequestMask"), filler.empty() ? ' ' : filler[0]);
    requestUrl = settings.serviceAddress("giftApi") + "gift/qiangpost2";
    startRequest();
    return true;
}

void GiftQiangRequest::requestWillStart()
{
    // The site reads the grab body only from a POST, and as raw bytes
    // rather than a form.
    if (hclRequest()) {
        hclRequest()->setMethod("POST");
        hclRequest()->setHeader("Content-Type", "application/octet-stream");
    }
    QGRequestBase::requestWillStart();
}

RequestResult GiftQiangRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    // The base handler has to run first, because the code step reads the response and may turn it
    // into a failure. The same object is then returned as the model, so the delegate sees that
    // change.
    QGRequestBase::handleRequestSuccess_result(request, result);
    GiftCodeAnswer::apply(*response, gift.get());
    return RequestResult { Value(), response };
}
