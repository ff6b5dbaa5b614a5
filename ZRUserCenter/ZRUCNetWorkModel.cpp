/*
 * Builds the requests to the passport, avatar and pay services and hands their answers to the
 * caller's completion. Most operations only choose a path and parameters; the shared GET and POST
 * helpers add the common fields and the signature, set the time-out, log a masked copy and pass
 * the request to send, which runs it on the calling thread or on the manager's queue. The avatar
 * upload writes its own multipart body but still ends in send. The pay operations leave this
 * route: they start their requests directly and answer with a parsed value instead of an
 * HttpResponse. Credentials, token and profile are read from ZRUCManager at the time of each call.
 */
#include "ZRUserCenter/ZRUCNetWorkModel.h"

#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCOrderInfo.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringCompare.h"
#include "platform/foundation/URL.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/SecureDestination.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Separates the parts of the avatar upload. It is fixed, so no part may contain it at the start of
// a line.
constexpr const char* multipartBoundary = "AaB03x";
// Replaces the configured time-out for the nickname change alone;
// getUrl_param_synchronous_completionHandler picks it by the end of the URL.
constexpr double nickNameTimeout = 15;

// The parameters of an operation, in its order, without those whose value
// is missing: the service refuses a request that lacks a field it needs,
// which is its answer to give, and a missing value must not drop the
// fields after it.
Dictionary presentParameters(std::initializer_list<std::pair<std::string, Value>> pairs)
{
    Dictionary parameters;
    for (const auto& [name, value] : pairs) {
        if (!value.isNull())
            parameters.set(name, value);
    }
    return parameters;
}


// Reads from a copy of the profile taken at the time of the call. Callers wrap the result in
// presentParameters, which leaves the field out when the value is null.
Value userValue(std::string_view key)
{
    return ZRUCManager::sharedInstance().userInfo()[key];
}

std::string secondsSince1970()
{
    char text[32];
    // Rounds to whole seconds without a decimal point or exponent: 1700000000.6 becomes
    // "1700000001".
    std::snprintf(text, sizeof text, "%.0f", Date::now().timeIntervalSince1970());
    return text;
}

// The token information without its refresh key.
Dictionary tokenFields()
{
    // Works on a copy, so removing the key here leaves the manager's token whole and
    // refreshTokenSynchronous_completionHandler can still send it.
    Dictionary fields = ZRUCManager::sharedInstance().tokenInfo().asDictionary();
    fields.remove("client_key");
    return fields;
}

// What a log line may show of the parameters: every name, and the values of
// all but the password and the token's entries.
std::string printableParameters(const Dictionary& parameters)
{
    // Masking goes by name, not by value: any parameter that shares its name with an entry of the
    // current token is hidden. With {"mobile": "138", "password": "ab"} and no such entry, the
    // line shows "138" for mobile and "***" for password. The two fixed names stay hidden even
    // when no token is held.
    Dictionary token = ZRUCManager::sharedInstance().tokenInfo().asDictionary();
    Value shown = Value::dictionary();
    for (const auto& [name, value] : parameters) {
        bool secret = name == "password" || name == "client_key" || token.contains(name);
        shown.set(name, secret ? Value("***") : value);
    }
    // If the text cannot be written, the log line loses its parameters but the request goes on.
    return JSON::write(shown).value_or("");
}

std::string payURL(std::string_view path)
{
    return ZRUCUtil::serviceHost("pay") + std::string(path);
}

constexpr std::string_view orderQueryPath = "/pp-service-impl/api/order/findOrdersForMobile.do";
constexpr std::string_view antiPhishingKeyPath = "/pp-service-impl/front/business/generateAntiPhishingKey.do";
constexpr std::string_view iapOrderPath = "/kelpay/front/order/createOrder4IAP.do";

// Gives pay failures the same shape as a created order, so a caller can test "status" first and
// then read either "msg" or "data".
Value failure(std::string message)
{
    return Value::dictionary({ { "status", 0 }, { "msg", std::move(message) } });
}

}

ZRUCNetWorkModel& ZRUCNetWorkModel::sharedInstance()
{
    static ZRUCNetWorkModel instance;
    return instance;
}

std::string ZRUCNetWorkModel::passportURL(std::string_view path)
{
    return ZRUCUtil::serviceHost("passport") + std::string(path);
}

// Joins each name directly to its value in sorted order, appends the passport key and takes the
// MD5 of the whole. For appid 7, mobile 138, v 2 and the key K the text is "appid7mobile138v2K".
// The values go in raw; percent escapes are applied only when the body or address is written, so
// escaping them earlier would change the signature.
std::string ZRUCNetWorkModel::signForParam(const Dictionary& parameters)
{
    auto names = parameters.keys();
    // A stable sort keeps names that the comparison treats as equal in the dictionary's own order,
    // so the same input gives the same signature.
    std::stable_sort(names.begin(), names.end(), StringCompare::lessIgnoringCaseNumeric);
    std::string text;
    for (const auto& name : names)
        text += name + parameters[name].stringValue();
    text += ZRUCManager::sharedInstance().passportKey();
    return Crypto::md5Hex(text);
}

// Writes "name=value&" for each entry and then trims the end: mobile 138 and type old give
// "mobile=138&type=old". An empty dictionary gives an empty body. Only the values are escaped, so
// the names must be plain already.
std::string ZRUCNetWorkModel::stringForParam(const Dictionary& parameters)
{
    std::string body;
    for (const auto& [name, value] : parameters)
        body += name + "=" + ZRUCUtil::encodeToPercentEscapeString(value.stringValue()) + "&";
    while (body.ends_with('&'))
        body.pop_back();
    return body;
}

// The sign is computed last so that it covers appid and v as well. The input is copied, so the
// caller's dictionary stays unsigned, which the GET helper depends on when it writes the remaining
// fields.
Dictionary ZRUCNetWorkModel::withCommonParameters(const Dictionary& parameters)
{
    Dictionary signedParameters = parameters;
    signedParameters.set("appid", ZRUCManager::sharedInstance().passportId());
    signedParameters.set("v", "2");
    signedParameters.set("sign", signForParam(signedParameters));
    return signedParameters;
}

double ZRUCNetWorkModel::requestTimeout()
{
    double seconds = ZRUCInterfaceConfig::doubleValueForKey("uc_url_request_timeout_value");
    // A missing setting reads 0, which would give up before connecting.
    return seconds > 0 ? seconds : HttpRequest::defaultTimeout;
}

// The destination check comes before the branch and so covers both ways of running. A refusal
// calls the completion at once on the calling thread, even for an asynchronous request; callers
// must therefore expect it before this method returns. Otherwise a synchronous call completes on
// the caller's thread and an asynchronous one on a queue worker, so completions that touch screens
// have to move to the main thread themselves.
void ZRUCNetWorkModel::send(const std::shared_ptr<HttpRequest>& request, bool synchronous, Completion completion)
{
    // The signed requests carry passwords, codes and token values.
    if (!isSecureDestination(URL(request->url()))) {
        Log::warn("[ZRUC Log] : refused to send a passport request over plain http to {}", Log::safeURL(request->url()));
        HttpResponse refused;
        refused.error = HttpError::SecureConnectionFailed;
        refused.errorMessage = "passport requests need a secure connection";
        completion(refused);
        return;
    }
    if (synchronous) {
        completion(request->runSynchronously());
        return;
    }
    // The operation shares ownership of the request, which keeps it alive after the helper that
    // created it has returned.
    ZRUCManager::sharedInstance().operationQueue().addOperationWithBlock([request, completion = std::move(completion)](Operation&) {
        completion(request->runSynchronously());
    });
}

void ZRUCNetWorkModel::postUrl_param_synchronous_completionHandler(const std::string& url, const Dictionary& parameters, bool synchronous, Completion completion)
{
    Dictionary signedParameters = withCommonParameters(parameters);
    auto request = HttpRequest::create(url);
    request->setMethod("POST");
    request->setTimeout(requestTimeout());
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    request->setBody(stringForParam(signedParameters));
    // The body itself is not logged, because it holds the values that printableParameters masks.
    ZRUCManager::sharedInstance().logIfEnabled("zruc post url :" + Log::safeURL(url) + " \nparam :" + printableParameters(signedParameters));
    send(request, synchronous, std::move(completion));
}

// The address starts with appid, sign and v, followed by the other parameters in dictionary order,
// for example "?appid=7&sign=...&v=2&mobile=138". The server must be able to rebuild the signature
// from the same values, so nothing may be added to the address after signing.
void ZRUCNetWorkModel::getUrl_param_synchronous_completionHandler(const std::string& url, const Dictionary& parameters, bool synchronous, Completion completion)
{
    Dictionary signedParameters = withCommonParameters(parameters);
    std::string address = url + "?appid=" + signedParameters["appid"].stringValue() + "&sign=" + signedParameters["sign"].stringValue() + "&v=2";
    // Walks the unsigned input and skips the three names written above, so that none appears twice
    // even if a caller supplied one.
    for (const auto& [name, value] : parameters) {
        if (name == "appid" || name == "v" || name == "sign")
            continue;
        address += "&" + name + "=" + ZRUCUtil::encodeToPercentEscapeString(value.stringValue());
    }
    auto request = HttpRequest::create(address);
    // The match is on the path used by changeNickName_synchronous_completionHandler; if that path
    // changes, this test must change with it or the nickname request falls back to the general
    // time-out.
    request->setTimeout(url.ends_with("/appapi/user/changenickname") ? nickNameTimeout : requestTimeout());
    // Logs url and not address, since the query in address carries the parameter values unmasked.
    ZRUCManager::sharedInstance().logIfEnabled("zruc get url:" + Log::safeURL(url) + " param :" + printableParameters(signedParameters));
    send(request, synchronous, std::move(completion));
}

// Has no parameters of its own, so the body consists of appid, v and sign alone.
void ZRUCNetWorkModel::getSessionIdSynchronous_completionHandler(bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/default/getsessionid"), {}, synchronous, std::move(completion));
}

// The password goes out as its MD5 hex digest, unlike in the registration and password-change
// calls, which pass on what the caller gave them. The code is left out when empty, so a login
// without a captcha has no "validcode" field and its signature does not cover one.
void ZRUCNetWorkModel::loginWithUserName_password_authCode_synchronous_completionHandler(const std::string& userName, const std::string& password, const std::string& authCode, bool synchronous, Completion completion)
{
    Dictionary parameters { { "username", userName }, { "password", Crypto::md5Hex(password) } };
    if (!authCode.empty())
        parameters.set("validcode", authCode);
    getUrl_param_synchronous_completionHandler(passportURL("/sso/gettoken"), parameters, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::getCaptchaSynchronous_refresh_completionHandler(bool synchronous, bool refresh, Completion completion)
{
    Dictionary parameters = presentParameters({ { "sid", Value(ZRUCManager::sharedInstance().sessionId()) } });
    // "refresh" is present only when a refresh is wanted; there is no "0" form.
    if (refresh)
        parameters.set("refresh", "1");
    getUrl_param_synchronous_completionHandler(passportURL("/captcha"), parameters, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::getAgreementSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/register/getAgreement"), { { "only_mtime", "0" } }, synchronous, std::move(completion));
}

// Strings the caller passes cannot be missing, so the list becomes a Dictionary directly;
// presentParameters is needed only where a value comes from the profile or the token.
void ZRUCNetWorkModel::getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/register/mobileCaptcha"),
        { { "mobile", mobile }, { "sid", ZRUCManager::sharedInstance().sessionId() } }, synchronous, std::move(completion));
}

// Sends the same session id as the request for the SMS code if the manager's id has not changed in
// between.
void ZRUCNetWorkModel::registerUserName_password_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& password, const std::string& code, bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/register/MobileSave"),
        { { "mobile", mobile }, { "password", password }, { "mobile_verify_code", code }, { "sid", ZRUCManager::sharedInstance().sessionId() } },
        synchronous, std::move(completion));
}

// The time stamp is added before the helper signs, so it is part of the signature and two calls in
// different seconds are signed differently.
void ZRUCNetWorkModel::getUserInfoByTokenSynchronous_completionHandler(bool synchronous, Completion completion)
{
    Dictionary parameters = tokenFields();
    parameters.set("timestamp", secondsSince1970());
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/login/authtoken"), parameters, synchronous, std::move(completion));
}

// The uid comes from the stored profile, so the profile needs at least that entry before this
// call. Without it the request still goes out, only without "uid", and the service decides.
void ZRUCNetWorkModel::getUserInfoByUIDSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/profile"), presentParameters({ { "uid", userValue("uid") } }), synchronous, std::move(completion));
}

void ZRUCNetWorkModel::checkBindMobileForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/password/CheckMobile"),
        { { "username", userName }, { "sid", ZRUCManager::sharedInstance().sessionId() } }, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::getUserIdForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/uuidByUsername"), { { "username_list", userName } }, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::checkEnableChangeUserNameSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/isEnableChangeUsername"), presentParameters({ { "uid", userValue("uid") } }), synchronous, std::move(completion));
}

void ZRUCNetWorkModel::changeUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/changeUsername"),
        presentParameters({ { "uid", userValue("uid") }, { "username", Value(userName) } }), synchronous, std::move(completion));
}

// Identifies the user by mobile number alone, with neither uid nor session id, so it needs no
// stored profile.
void ZRUCNetWorkModel::getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/password/mobileCaptcha"), { { "mobile", mobile } }, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::getSMSAuthCodeWhenChangePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/password/updatemobileCaptcha"), { { "mobile", mobile } }, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/password/FindByMobile"),
        { { "mobile", mobile }, { "mobile_verify_code", code }, { "password", password } }, synchronous, std::move(completion));
}

// Unlike the retrieval by mobile, this also names the account by uid and domain from the stored
// profile. Either one is dropped from the request if the profile lacks it.
void ZRUCNetWorkModel::changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion)
{
    postUrl_param_synchronous_completionHandler(passportURL("/appapi/password/updatepassword"),
        presentParameters({ { "mobile", Value(mobile) }, { "mobile_verify_code", Value(code) }, { "uid", userValue("uid") }, { "domain", userValue("domain") }, { "password", Value(password) } }),
        synchronous, std::move(completion));
}

void ZRUCNetWorkModel::changeNickName_synchronous_completionHandler(const std::string& nickName, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/changenickname"),
        presentParameters({ { "uid", userValue("uid") }, { "nickname", Value(nickName) } }), synchronous, std::move(completion));
}

void ZRUCNetWorkModel::sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/safe/mobile/bindMobileCaptcha"), { { "mobile", mobile } }, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::bindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/safe/mobile/bind"),
        presentParameters({ { "mobile", Value(mobile) }, { "mobile_verify_code", Value(code) }, { "uid", userValue("uid") }, { "domain", userValue("domain") } }),
        synchronous, std::move(completion));
}

// No number is passed in: the account is named only by the stored uid and domain.
void ZRUCNetWorkModel::sendSMSAuthCodeWhenUnbindForMobileSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/safe/mobile/removeMobileCaptcha"),
        presentParameters({ { "uid", userValue("uid") }, { "domain", userValue("domain") } }), synchronous, std::move(completion));
}

void ZRUCNetWorkModel::unbindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/safe/mobile/remove"),
        presentParameters({ { "mobile", Value(mobile) }, { "mobile_verify_code", Value(code) }, { "uid", userValue("uid") }, { "domain", userValue("domain") } }),
        synchronous, std::move(completion));
}

// Shares its path with unbindEmailSynchronous_completionHandler; the "type" value, "bind" here and
// "old" there, tells the service which one is meant.
void ZRUCNetWorkModel::bindEmail_synchronous_completionHandler(const std::string& email, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/safe/email/bindmail"),
        presentParameters({ { "email", Value(email) }, { "uid", userValue("uid") }, { "domain", userValue("domain") }, { "type", Value("bind") } }),
        synchronous, std::move(completion));
}

void ZRUCNetWorkModel::unbindEmailSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/safe/email/bindmail"),
        presentParameters({ { "uid", userValue("uid") }, { "domain", userValue("domain") }, { "type", Value("old") } }),
        synchronous, std::move(completion));
}

// The one call that sends client_key; tokenFields removes it from the token fields sent elsewhere.
void ZRUCNetWorkModel::refreshTokenSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/getTokenByClientKey"),
        presentParameters({ { "client_key", ZRUCManager::sharedInstance().tokenInfo()["client_key"] } }), synchronous, std::move(completion));
}

// Uses the avatar host, yet goes through the same signing helper as the passport calls.
void ZRUCNetWorkModel::getAvatarSynchronous_completionHandler(bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(ZRUCUtil::serviceHost("passportAvatar") + "/sdk/getavatar",
        presentParameters({ { "uid", userValue("uid") } }), synchronous, std::move(completion));
}

// Writes the multipart body by hand: one part for each token field, then the picture, then the
// closing boundary. It skips the POST helper, which would form-encode the fields, so appid, v and
// sign are not added and the token fields identify the user.
void ZRUCNetWorkModel::updataAvatar_synchronous_completionHandler(const std::shared_ptr<UIImage>& image, bool synchronous, Completion completion)
{
    const std::string boundaryLine = std::string("--") + multipartBoundary;
    Dictionary fields = tokenFields();
    std::string body;
    std::string fieldNames;
    for (const auto& [name, value] : fields) {
        // Each part opens with "--AaB03x", and the empty line after its header marks where the
        // value begins. The CRLF pairs are part of the format, so dropping one would merge a
        // header with its value.
        body += boundaryLine + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += value.stringValue() + "\r\n";
        // Collected for the log line, which lists names only because the values are the token's.
        fieldNames += (fieldNames.empty() ? "" : ", ") + name;
    }
    body += boundaryLine + "\r\n";
    body += "Content-Disposition: form-data; name=\"img\"; filename=\"img.jpg\"\r\n";
    body += "Content-Type: image/jpg\r\n\r\n";
    auto jpeg = UIImageJPEGRepresentation(image, 1.0);
    // Appends by range, not as a C string, because JPEG data contains zero bytes that would cut it
    // short.
    body.append(jpeg.begin(), jpeg.end());
    // The CRLF before the boundary belongs to the separator and not to the picture; the two
    // trailing dashes mark the end of the whole body.
    body += "\r\n" + boundaryLine + "--";

    std::string url = ZRUCUtil::serviceHost("passportAvatar") + "/sdk/saveimg";
    auto request = HttpRequest::create(url);
    request->setMethod("POST");
    request->setTimeout(requestTimeout());
    request->setHeader("Content-Type", std::string("multipart/form-data; boundary=") + multipartBoundary);
    request->setHeader("Cache-Control", "no-cache");
    request->setBody(body);
    ZRUCManager::sharedInstance().logIfEnabled("zruc post url :" + Log::safeURL(url) + " \nparam :" + fieldNames);
    send(request, synchronous, std::move(completion));
}

// The "_" field holds the current second, so repeating the check later gives a different address
// and a cached answer is not reused. Like the other fields it is signed.
void ZRUCNetWorkModel::validateMobileRegisteredOrBinded_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/register/validate"),
        { { "value", mobile }, { "field", "mobile" }, { "_", secondsSince1970() } }, synchronous, std::move(completion));
}

void ZRUCNetWorkModel::loginWithOtherPlatform_uid_nickName_accessToken_synchronous_completionHandler(const std::string& platformName, const std::string& uid, const std::string& nickName, const std::string& accessToken, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/partner/getToken"),
        { { "name", platformName }, { "open_id", uid }, { "nickname", nickName }, { "access_token", accessToken } }, synchronous, std::move(completion));
}

// Takes uid and domain from the caller instead of the stored profile, so it can be used before a
// profile is held.
void ZRUCNetWorkModel::initPasswordForUid_domain_newPassword_synchronous_completionHandler(const std::string& uid, const std::string& domain, const std::string& password, bool synchronous, Completion completion)
{
    getUrl_param_synchronous_completionHandler(passportURL("/appapi/user/initPassword"),
        { { "uid", uid }, { "domain", domain }, { "password", password } }, synchronous, std::move(completion));
}

// Has no synchronous form. The reply is passed on as parsed, without a look at its content, while
// a failed request yields the status 0 dictionary; callers must allow for a value that has no
// "status". Both inputs are escaped because they are written straight into the query.
void ZRUCNetWorkModel::asynchronousQueryOrderIds_bpId_completionHandler(const std::string& orderIds, const std::string& bpId, PayCompletion completion)
{
    std::string url = payURL(orderQueryPath) + "?bpId=" + ZRUCUtil::encodeToPercentEscapeString(bpId) + "&orderSerialNOs=" + ZRUCUtil::encodeToPercentEscapeString(orderIds);
    ZRUCManager::sharedInstance().logIfEnabled("get url :" + url);
    auto request = HttpRequest::create(url);
    request->setTimeout(requestTimeout());
    // Each handler holds its own copy of the completion, since either may be the one to run.
    request->setOnFinished([completion](HttpRequest& finished) { completion(JSON::parseOrNull(finished.responseText())); });
    request->setOnFailed([completion](HttpRequest& failed) { completion(failure(failed.response().errorMessage)); });
    request->start();
}

// The first of two requests: it fetches a key as plain text, and createIAPOrder then sends the
// order with that key. The completion runs once the second request ends, or earlier if the key is
// empty or cannot be fetched.
void ZRUCNetWorkModel::asynchronousValidateIAPOrderInfo_completionHandler(const ZRUCOrderInfo& order, PayCompletion completion)
{
    std::string url = payURL(antiPhishingKeyPath);
    ZRUCManager::sharedInstance().logIfEnabled("zruc get antiphish key from url :" + url);
    auto request = HttpRequest::create(url);
    request->setTimeout(requestTimeout());
    // The order is captured by value because the caller's object may be gone when the reply
    // arrives.
    request->setOnFinished([this, order, completion](HttpRequest& finished) {
        std::string key = finished.responseText();
        if (key.empty()) {
            completion(failure("服务器返回的结果格式错误"));
            return;
        }
        createIAPOrder(order, key, completion);
    });
    request->setOnFailed([completion](HttpRequest& failed) { completion(failure(failed.response().errorMessage)); });
    request->start();
}

// Must be given the key just fetched, which goes into the body together with the order. The
// outcome is {"status": 1, "data": ...} or {"status": 0, "msg": ...}.
void ZRUCNetWorkModel::createIAPOrder(const ZRUCOrderInfo& order, const std::string& antiPhishingKey, PayCompletion completion)
{
    std::string url = payURL(iapOrderPath);
    std::string body = ZRUCUtil::paramStringForIAPOrderInfo_withAntiphishKey(order, antiPhishingKey);
    // The logging facility masks the passport cookie values of the body.
    ZRUCManager::sharedInstance().logIfEnabled("post url :" + url + "\nhttp body string:" + body);
    auto request = HttpRequest::create(url);
    request->setMethod("POST");
    request->setTimeout(requestTimeout());
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    request->setBody(body);
    request->setOnFinished([completion](HttpRequest& finished) {
        Value reply = JSON::parseOrNull(finished.responseText());
        // The shape is checked before "result" is read, so an unreadable reply is reported as a
        // format error and not as a refused order.
        if (!reply.isDictionary()) {
            completion(failure("服务器返回的结果格式错误"));
            return;
        }
        // Only the exact text "success" counts; a missing "result" or any other word ends as a
        // failed validation, and the reply's "data" is not passed on.
        if (reply["result"].stringValue() != "success") {
            completion(failure("验证失败"));
            return;
        }
        completion(Value::dictionary({ { "status", 1 }, { "data", reply["data"] } }));
    });
    request->setOnFailed([completion](HttpRequest& failed) { completion(failure(failed.response().errorMessage)); });
    request->start();
}
