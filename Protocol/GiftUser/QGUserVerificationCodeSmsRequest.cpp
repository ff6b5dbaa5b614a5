/*
 * Checks the phone and device id, signs and scrambles the fields, and posts them through the base
 * request. An empty phone or device id is reported to the delegate at once, and no request is
 * started.
 */
#include "Protocol/GiftUser/QGUserVerificationCodeSmsRequest.h"

#include "Protocol/GiftUser/QGUserSiteBody.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

QGUserVerificationCodeSmsRequest::QGUserVerificationCodeSmsRequest()
{
    requestMethod = "POST";
}

// The sign hashes the texts joined without separators, time first: time "1", deviceId "A", phone
// "2" and captcha "3" hash "1A23".
Value QGUserVerificationCodeSmsRequest::bodyFields(const std::string& phone, const std::string& captcha, const std::string& deviceId, double now)
{
    std::string time = QGUserSiteBody::timeText(now);
    return Value::dictionary({ { "phone", phone }, { "deviceId", deviceId }, { "captcha", captcha }, { "time", time },
        { "sign", stringFromMD5(time + deviceId + phone + captcha).value_or(std::string()) } });
}

void QGUserVerificationCodeSmsRequest::sendSmsToPhone_andVcode(const std::string& phone, const std::string& captcha)
{
    std::string deviceId = Config::generateUUID();
    // An empty captcha passes this check and is signed as an empty text.
    if (phone.empty() || deviceId.empty()) {
        if (auto listener = delegate.lock())
            listener->requestFailed_errorCode(*this, missingArgumentCode);
        return;
    }
    postFormat = 1;
    postData = QGUserSiteBody::scrambled(bodyFields(phone, captcha, deviceId, Date::now().timeIntervalSince1970()));
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "user/phonesendsms2";
    startRequest();
}

void QGUserVerificationCodeSmsRequest::requestWillStart()
{
    if (hclRequest()) {
        hclRequest()->setMethod("POST");
        // The body is XORed bytes, neither form text nor JSON, hence the binary content type.
        hclRequest()->setHeader("Content-Type", "application/octet-stream");
    }
    QGRequestBase::requestWillStart();
}
