/*
 * Binds a phone number with its SMS code and stores the site account that comes back. The start
 * call checks its arguments, keeps the phone and posts a signed, scrambled body. The success
 * handler reads the account from the reply's cookies and stores it with the kept phone. A second
 * start overwrites that phone, so one object should carry one binding at a time.
 */
#include "Protocol/GiftUser/QGUserBindPhoneRequest.h"

#include "Model/GiftUser/QGUser.h"
#include "Protocol/GiftUser/QGUserSiteBody.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpCookie.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

QGUserBindPhoneRequest::QGUserBindPhoneRequest()
{
    requestMethod = "POST";
}

// The signature joins its parts in a fixed order that differs from the order of the fields: phone
// "13", code "45", time "100" and device "D" are signed as "4510013D".
Value QGUserBindPhoneRequest::bodyFields(const std::string& phone, const std::string& code, const std::string& deviceId, double now)
{
    std::string time = QGUserSiteBody::timeText(now);
    return Value::dictionary({ { "phone", phone }, { "deviceId", deviceId }, { "token", code }, { "time", time },
        { "sign", stringFromMD5(code + time + phone + deviceId).value_or(std::string()) } });
}

void QGUserBindPhoneRequest::bindWithPhone_andVericifationCode(const std::string& phone, const std::string& code)
{
    std::string deviceId = Config::generateUUID();
    // The delegate is told directly, before this call returns, so it must be set beforehand to
    // hear of it.
    if (phone.empty() || code.empty() || deviceId.empty()) {
        if (auto listener = delegate.lock())
            listener->requestFailed_errorCode(*this, missingArgumentCode);
        return;
    }
    // Kept because the success handler needs the phone to store the account and takes only uid and
    // skey from the reply.
    m_phone = phone;
    postFormat = 1;
    postData = QGUserSiteBody::scrambled(bodyFields(phone, code, deviceId, Date::now().timeIntervalSince1970()));
    requestUrl = ServiceSettings::shared().serviceAddress("giftApi") + "user/phonebind2";
    startRequest();
}

void QGUserBindPhoneRequest::requestWillStart()
{
    // The site reads the body only from a POST, as raw bytes.
    if (hclRequest()) {
        hclRequest()->setMethod("POST");
        hclRequest()->setHeader("Content-Type", "application/octet-stream");
    }
    QGRequestBase::requestWillStart();
}

RequestResult QGUserBindPhoneRequest::handleRequestSuccess_result(RequestHelper& request, const Value& result)
{
    RequestResult answer = QGRequestBase::handleRequestSuccess_result(request, result);
    // A failed answer goes back as it is and leaves the stored account alone.
    if (!response || !response->success)
        return answer;
    std::string uid;
    std::string skey;
    if (hclRequest()) {
        const HttpResponse& reply = hclRequest()->response();
        double now = Date::now().timeIntervalSince1970();
        for (const auto& header : reply.headers.values("Set-Cookie")) {
            // Cookies are parsed against the address that answered, or the requested one when the
            // reply names none. If a name comes twice, the later value wins.
            auto cookie = HttpCookie::fromSetCookieHeader(header, URL(reply.url.empty() ? requestUrl : reply.url), now);
            if (cookie && cookie->name == "uid")
                uid = cookie->value;
            else if (cookie && cookie->name == "skey")
                skey = cookie->value;
        }
    }
    // Both values are required, so half an account is never stored.
    if (!uid.empty() && !skey.empty()) {
        QGUser::setUserInfoWithUid_skey_phone(uid, skey, m_phone);
        return answer;
    }
    response->success = false;
    response->resultCode = noAccountCode;
    response->message = "未知错误，手机绑定失败";
    return answer;
}
