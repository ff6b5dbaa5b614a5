/*
 * Carries out the user centre's passport, avatar and pay operations: each checks what it needs,
 * has the HTTP client send the request and answers the caller's completion with a dictionary
 * holding a status. Signed JSON replies mostly pass through reading(), which sorts out failures
 * before the operation's own success step runs. Login state lives in the shared manager: keepToken
 * stores a new token there and in two outside stores, and forgetStoredLogin empties all three. A
 * synchronous call has answered by the time it returns; an asynchronous passport reply is handled
 * on a worker thread, so its completion and the manager updates run there.
 */
#include "ZRUserCenter/ZRUCPassportLib.h"

#include "ZRUserCenter/ZRUCManager.h"
#include "ZRUserCenter/ZRUCNetWorkModel.h"
#include "ZRUserCenter/ZRUCOrderInfo.h"
#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSNotificationCenter.h"

#include <optional>

namespace {

using Completion = ZRUCPassportLib::Completion;
using Reply = const HttpResponse&;

// The reply handlers ask for the manager when they run and do not capture login values at request
// time, so they act on the login as it stands when the reply arrives.
ZRUCManager& manager()
{
    return ZRUCManager::sharedInstance();
}

ZRUCNetWorkModel& client()
{
    return ZRUCNetWorkModel::sharedInstance();
}

// The shape shared by the locally made answers. By convention here 1 is success, 0 a refusal or no
// network, -1 a refused argument, 2 an unreadable reply and 3 a transport failure. Some argument
// checks answer 0 instead of -1, so callers may depend on the number of the particular operation.
Value answer(long status, std::string message)
{
    return Value::dictionary({ { "status", status }, { "msg", std::move(message) } });
}

// Answers status 0 with the text and writes it as a console line too.
void refuseLoudly(const Completion& completion, const std::string& message)
{
    ZRUCManager::log(message);
    completion(answer(0, message));
}

// False, having answered, when the network cannot be reached.
bool networkReachable(const Completion& completion)
{
    // A true result leaves the completion unused. A false one has already used it, so the caller
    // must return at once or the host would be answered twice.
    if (manager().isNetworkReachable())
        return true;
    // Being offline before sending is status 0; status 3 is kept for a request that was sent and
    // failed.
    refuseLoudly(completion, ZRUCPassportLib::noNetworkMessage);
    return false;
}

// Reads the body in place through a view with an explicit length, so the bytes need no terminating
// zero. The result may be something other than an object, and callers test isDictionary() before
// looking up keys.
Value parsedBody(Reply response)
{
    return JSON::parseOrNull(std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()));
}

// The reply's JSON object, or nothing once the transport failure (3) or
// the unreadable reply (2) has been answered.
std::optional<Value> envelopeOf(Reply response, const Completion& completion)
{
    // Both conditions are needed: a failure without any error text is not answered here but goes
    // on to the body, which may still hold a readable JSON object explaining the refusal.
    if (!response.succeeded() && !response.errorMessage.empty()) {
        completion(answer(3, response.errorMessage));
        return std::nullopt;
    }
    Value reply = parsedBody(response);
    // Valid JSON that is not an object, such as an array or a bare number, counts as unreadable
    // too, because the later steps look up named fields.
    if (!reply.isDictionary()) {
        completion(answer(2, ZRUCPassportLib::badReplyMessage));
        return std::nullopt;
    }
    return reply;
}

// The envelope's status as a number, from a number or a numeric text.
std::optional<long> envelopeStatus(const Value& envelope)
{
    const Value& status = envelope["status"];
    // The type is checked before the conversion, so a missing status, or one that is a boolean or
    // an object, gives nothing instead of a made-up number.
    if (status.isNumber() || status.isString())
        return status.longValue();
    return std::nullopt;
}

// An empty optional never equals 1, so an envelope without a usable status counts as refused. Both
// 1 and \"1\" succeed.
bool succeeded(const Value& envelope)
{
    return envelopeStatus(envelope) == 1;
}

// {"status": 1} with those of "msg" and "data" that the reply holds.
Value success(const Value& envelope, bool withMessage, bool withData)
{
    Value result = Value::dictionary({ { "status", 1 } });
    // The key is copied only when the reply has it, so the host can tell an absent message or data
    // from one that was sent.
    if (withMessage && envelope.contains("msg"))
        result.set("msg", envelope["msg"]);
    if (withData && envelope.contains("data"))
        result.set("data", envelope["data"]);
    return result;
}

// The service's own status is dropped: a reply of {\"status\": 7, \"msg\": \"x\"} becomes
// {\"status\": 0, \"msg\": \"x\"}. Login alone puts the service's number back.
Value refusal(const Value& envelope)
{
    Value result = Value::dictionary({ { "status", 0 } });
    if (envelope.contains("msg"))
        result.set("msg", envelope["msg"]);
    return result;
}

// The common reading of a signed operation's reply: 3, 2, then the
// operation's success (its effects and answer) or the refusal.
ZRUCNetWorkModel::Completion reading(Completion completion, std::function<Value(const Value& envelope)> onSuccess, std::function<void()> onRefusal = {})
{
    // The handler owns copies of the callbacks because an asynchronous reply can arrive after the
    // operation has returned. Each path through it calls the completion exactly once.
    return [completion = std::move(completion), onSuccess = std::move(onSuccess), onRefusal = std::move(onRefusal)](Reply response) {
        auto envelope = envelopeOf(response, completion);
        if (!envelope)
            return;
        if (succeeded(*envelope)) {
            // onSuccess runs before the completion is called, so a host that reads the manager
            // inside its completion already finds the new token or profile.
            completion(onSuccess(*envelope));
            return;
        }
        // Reached only when the service gave a readable answer other than success. Transport
        // failures and unreadable replies returned earlier, so a bad connection cannot trigger an
        // operation's refusal effect, such as forgetting the login.
        if (onRefusal)
            onRefusal();
        completion(refusal(*envelope));
    };
}

// For operations whose outcome is only a text: any data in the reply is left out of the answer.
ZRUCNetWorkModel::Completion readingMessage(Completion completion)
{
    return reading(std::move(completion), [](const Value& envelope) { return success(envelope, true, false); });
}

// For operations whose reply data the host needs as well; it is passed on as received.
ZRUCNetWorkModel::Completion readingMessageAndData(Completion completion)
{
    return reading(std::move(completion), [](const Value& envelope) { return success(envelope, true, true); });
}

// Registration texts come with markup: the refusal shows the bare text.
ZRUCNetWorkModel::Completion readingWithoutMarkup(Completion completion)
{
    return [completion = std::move(completion)](Reply response) {
        auto envelope = envelopeOf(response, completion);
        if (!envelope)
            return;
        // The success text is passed on untouched; only the refusal below is filtered. Unlike
        // refusal(), that branch sets \"msg\" whether or not the reply had one.
        if (succeeded(*envelope)) {
            completion(success(*envelope, true, false));
            return;
        }
        completion(answer(0, ZRUCUtil::filterHTML((*envelope)["msg"].stringValue())));
    };
}

// A new token: kept, marked valid, stored locally and then shared.
void keepToken(const Value& envelope)
{
    // The two save calls take no token, so the manager is given the new one before they run. Keep
    // the storing ahead of the saving.
    manager().setTokenInfo(envelope["data"]);
    manager().setIsTokenValid(true);
    ZRUCUtil::saveTokenToLocalCache();
    ZRUCUtil::saveTokenToPasteboard();
}

// The counterpart of keepToken. The manager, the local cache and the pasteboard are cleared
// together, since a copy left in one of them would outlast the logout.
void forgetStoredLogin()
{
    manager().clearLogin();
    ZRUCUtil::clearLocalCacheToken();
    ZRUCUtil::clearPasteBoardToken();
}

// A refused argument: its console line, and the same text as the answer
// (-1), so that the caller is never left waiting.
void refuseArgument(const Completion& completion, const std::string& message)
{
    ZRUCManager::log(message);
    completion(answer(-1, message));
}

// True means the value was empty and the completion has been used. Callers chain these checks with
// ||, which stops at the first true, so several empty arguments still give one answer, for the
// leftmost of them.
bool missing(const std::string& value, const std::string& message, const Completion& completion)
{
    if (!value.empty())
        return false;
    refuseArgument(completion, message);
    return true;
}

// The general text for checks that answer -1 directly, without a console line.
constexpr const char* badArguments = "ZRUC_Error:请检查参数!";

}

// Makes no reachability check first, unlike the other passport requests; with no connection the
// host gets the transport failure from the reply, status 3, instead of status 0.
void ZRUCPassportLib::getSessionIdSynchronous_completionHandler(bool synchronous, Completion completion)
{
    client().getSessionIdSynchronous_completionHandler(synchronous, [completion = std::move(completion)](Reply response) {
        // The flag is tested before the text is put together, so the whole body is not turned into
        // a string when logging is off.
        if (manager().enableLog())
            ZRUCManager::log("请求session id，服务器返回 response:" + std::to_string(response.status) + "\ndata string:" + response.text() + ", \nerror:" + response.errorMessage);
        // The reader is built and applied on the spot because the log line has to come first. Its
        // answer is made anew from the session id alone, so other fields of the reply's data do
        // not reach the host.
        reading(completion, [](const Value& envelope) {
            std::string sid = envelope["data"]["sid"].stringValue();
            manager().setSessionId(sid);
            return Value::dictionary({ { "status", 1 }, { "data", Value::dictionary({ { "sid", sid } }) } });
        })(response);
    });
}

// Reads its reply by hand instead of through reading(), because two of its answers differ: an
// empty body gets the fixed no-network text, and a refusal keeps the service's status number.
void ZRUCPassportLib::loginWithUserName_password_authCode_synchronous_completionHandler(const std::string& userName, const std::string& password, const std::string& authCode, bool synchronous, Completion completion)
{
    if (userName.empty() || password.empty()) {
        completion(answer(-1, "ZRUC_Error:用户名或密码不能为空!"));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().loginWithUserName_password_authCode_synchronous_completionHandler(userName, password, authCode, synchronous, [completion = std::move(completion)](Reply response) {
        // Only the body decides here: a failed exchange that still brought a body is parsed like
        // any other, so the service's own reason can reach the host.
        if (response.body.empty()) {
            completion(answer(3, noNetworkMessage));
            return;
        }
        Value envelope = parsedBody(response);
        if (!envelope.isDictionary()) {
            completion(answer(2, badReplyMessage));
            return;
        }
        if (!succeeded(envelope)) {
            Value result = refusal(envelope);
            // Overwrites the 0 set by refusal(), letting the host tell refusals apart. A service
            // status of 5 or \"5\" is answered as 5; a missing or unusable one falls back to 0.
            result.set("status", envelopeStatus(envelope).value_or(0));
            completion(result);
            return;
        }
        keepToken(envelope);
        manager().logIfEnabled("zruc 登录成功！");
        completion(success(envelope, true, false));
    });
}

void ZRUCPassportLib::getCaptchaSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().getCaptchaSynchronous_refresh_completionHandler(synchronous, false, [completion = std::move(completion)](Reply response) {
        // This reply is the picture itself and not JSON, so no envelope is looked for and the
        // bytes are handed over as \"image\". Only an empty body leads on to the failure answers,
        // 3 with an error text and 2 without.
        if (!response.body.empty()) {
            completion(Value::dictionary({ { "status", 1 }, { "data", Value::dictionary({ { "image", Value(response.body) } }) } }));
            return;
        }
        if (!response.succeeded() && !response.errorMessage.empty())
            completion(answer(3, response.errorMessage));
        else
            completion(answer(2, badReplyMessage));
    });
}

void ZRUCPassportLib::refreshCaptchaSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    // With refresh set, the client's reply is a JSON object holding the address of a new picture,
    // not the picture's bytes as in getCaptcha.
    client().getCaptchaSynchronous_refresh_completionHandler(synchronous, true, [completion = std::move(completion)](Reply response) {
        auto reply = envelopeOf(response, completion);
        if (!reply)
            return;
        // The address sits at the top level of this reply and not under \"data\". Its presence
        // decides success; the reply's status is not consulted.
        std::string path = (*reply)["url"].stringValue();
        if (path.empty()) {
            completion(refusal(*reply));
            return;
        }
        Value data = *reply;
        // The service sends a path, so the passport host goes in front: \"/a\" becomes the host
        // followed by \"/a\". The reply's other fields stay in the data beside it.
        data.set("url", ZRUCUtil::serviceHost("passport") + path);
        completion(Value::dictionary({ { "status", 1 }, { "data", data } }));
    });
}

void ZRUCPassportLib::getUserInfoByTokenSynchronous_completionHandler(bool synchronous, Completion completion)
{
    // The request rests on the held token, so without one it is refused before the network is even
    // checked.
    if (!manager().tokenInfo().isDictionary()) {
        completion(answer(0, "ZRUC Error :请先登录，然后获取用户个人信息！"));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().getUserInfoByTokenSynchronous_completionHandler(synchronous, reading(std::move(completion), [](const Value& envelope) {
        // Here the profile is nested under \"userInfo\", whereas the lookup by user id below
        // returns it as the data itself. Both replace the manager's profile, so the two readers
        // must not be swapped.
        manager().setUserInfo(envelope["data"]["userInfo"]);
        return success(envelope, false, true);
    }));
}

void ZRUCPassportLib::getUserInfoByUIDSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().getUserInfoByUIDSynchronous_completionHandler(synchronous, reading(std::move(completion), [](const Value& envelope) {
        manager().setUserInfo(envelope["data"]);
        return success(envelope, false, true);
    }));
}

// Sends the same request as getUserInfoByToken but treats the answer as a verdict on the token:
// success also refreshes the profile and passes on the message, and a refusal logs the user out
// locally. With no token held it answers -1, where the other answers 0.
void ZRUCPassportLib::validateTokenSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!manager().tokenInfo().isDictionary()) {
        refuseArgument(completion, "请先登录，再获取用户个人信息！");
        return;
    }
    if (!networkReachable(completion))
        return;
    client().getUserInfoByTokenSynchronous_completionHandler(synchronous, reading(std::move(completion), [](const Value& envelope) {
        manager().setUserInfo(envelope["data"]["userInfo"]);
        // Handed over as the refusal step, so status 2 or 3 leaves the stored login in place and
        // validation can be tried again later.
        return success(envelope, true, true);
    }, forgetStoredLogin));
}

void ZRUCPassportLib::refreshTokenSynchronous_completionHandler(bool synchronous, Completion completion)
{
    Value token = manager().tokenInfo();
    if (!token.isDictionary()) {
        refuseLoudly(completion, "无Token信息");
        return;
    }
    // A token record may exist without this key. The type is tested first because asString() is
    // meant for a value already known to be a string.
    if (!token["client_key"].isString() || token["client_key"].asString().empty()) {
        refuseLoudly(completion, "无client_key信息");
        return;
    }
    if (!networkReachable(completion))
        return;
    client().refreshTokenSynchronous_completionHandler(synchronous, reading(std::move(completion), [](const Value& envelope) {
        // The reply's data replaces the whole token record, in the manager and in both stores,
        // just as after a login.
        keepToken(envelope);
        return success(envelope, true, false);
    }));
}

void ZRUCPassportLib::getAvatarSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().getAvatarSynchronous_completionHandler(synchronous, readingMessageAndData(std::move(completion)));
}

void ZRUCPassportLib::loginWithOtherPlarform_uid_nickName_accessToken_synchronous_completionHandler(long platform, const std::string& uid, const std::string& nickName, const std::string& accessToken, bool synchronous, Completion completion)
{
    // The host passes a number and the service expects a name; a number with no name is refused
    // with status 0 before anything is sent.
    auto platformName = ZRUCUtil::stringForPlatform(platform);
    if (!platformName) {
        refuseLoudly(completion, "平台类型不支持");
        return;
    }
    if (uid.empty()) {
        refuseLoudly(completion, "uid不能为空");
        return;
    }
    if (nickName.empty()) {
        refuseLoudly(completion, "昵称不能为空");
        return;
    }
    if (!networkReachable(completion))
        return;
    client().loginWithOtherPlatform_uid_nickName_accessToken_synchronous_completionHandler(*platformName, uid, nickName, accessToken, synchronous, reading(std::move(completion), [](const Value& envelope) {
        keepToken(envelope);
        manager().logIfEnabled("zruc 登录成功！");
        return success(envelope, true, true);
    }));
}

void ZRUCPassportLib::logoutCompletionHandler(Completion completion)
{
    // Posted before the login is cleared, so an observer called during the post can still read who
    // is leaving. Nothing is sent to the service, hence no network check, and the answer is always
    // 1.
    NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_quit");
    forgetStoredLogin();
    completion(answer(1, "退出成功"));
}

void ZRUCPassportLib::getAgreementSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().getAgreementSynchronous_completionHandler(synchronous, reading(std::move(completion), [](const Value& envelope) { return success(envelope, false, true); }));
}

void ZRUCPassportLib::getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    // The network is checked before the argument here, the reverse of the other operations: an
    // empty number while offline answers 0, and -1 only when online.
    if (!networkReachable(completion))
        return;
    if (mobile.empty()) {
        completion(answer(-1, badArguments));
        return;
    }
    client().getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(mobile, synchronous, readingWithoutMarkup(std::move(completion)));
}

void ZRUCPassportLib::registerUserName_password_smsAuthCode_synchronous_completionHandler(const std::string& userName, const std::string& password, const std::string& code, bool synchronous, Completion completion)
{
    if (userName.empty() || password.empty() || code.empty()) {
        completion(answer(-1, badArguments));
        return;
    }
    if (!networkReachable(completion))
        return;
    // The user name is handed to the client as the mobile number, so accounts made this way are
    // named by their phone.
    client().registerUserName_password_smsAuthCode_synchronous_completionHandler(userName, password, code, synchronous, readingWithoutMarkup(std::move(completion)));
}

void ZRUCPassportLib::validateMobileRegisteredOrBinded_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    if (missing(mobile, "验证手机号是否注册或绑定接口，手机号参数不能为空！", completion) || !networkReachable(completion))
        return;
    client().validateMobileRegisteredOrBinded_synchronous_completionHandler(mobile, synchronous, readingMessage(std::move(completion)));
}

void ZRUCPassportLib::checkBindMobileForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion)
{
    // Answers 0 for an empty name, without a console line, unlike the operations that use
    // missing().
    if (userName.empty()) {
        completion(answer(0, "ZRUC Error :用户名不能为空！"));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().checkBindMobileForUserName_synchronous_completionHandler(userName, synchronous, reading(std::move(completion), [](const Value& envelope) { return success(envelope, false, true); }));
}

void ZRUCPassportLib::getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    if (mobile.empty()) {
        completion(answer(-1, badArguments));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler(mobile, synchronous, readingMessageAndData(std::move(completion)));
}

void ZRUCPassportLib::retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion)
{
    // The order of the checks is the order in which problems are reported: number, code, password,
    // then network. The network test comes last, so bad arguments are reported even when offline.
    if (missing(mobile, "手机号不能为空！", completion) || missing(code, "验证码不能为空！", completion) || missing(password, "新密码不能为空！", completion) || !networkReachable(completion))
        return;
    client().retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(mobile, code, password, synchronous, readingMessage(std::move(completion)));
}

void ZRUCPassportLib::getSMSAuthCodeWhenChangePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    if (mobile.empty()) {
        completion(answer(-1, badArguments));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().getSMSAuthCodeWhenChangePasswordForPhoneNumber_synchronous_completionHandler(mobile, synchronous, readingMessageAndData(std::move(completion)));
}

void ZRUCPassportLib::changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion)
{
    if (missing(mobile, "手机号不能为空！", completion) || missing(code, "验证码不能为空！", completion) || missing(password, "新密码不能为空！", completion) || !networkReachable(completion))
        return;
    client().changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(mobile, code, password, synchronous, readingMessage(std::move(completion)));
}

// All three argument refusals answer 0 and write a console line; the missing() checks of the other
// password operations answer -1.
void ZRUCPassportLib::initPasswordForUid_domain_newPassword_synchronous_completionHandler(const std::string& uid, const std::string& domain, const std::string& password, bool synchronous, Completion completion)
{
    if (uid.empty()) {
        refuseLoudly(completion, "用户id不能为空");
        return;
    }
    if (domain.empty()) {
        refuseLoudly(completion, "domain不能为空");
        return;
    }
    if (password.empty()) {
        refuseLoudly(completion, "密码不能为空");
        return;
    }
    if (!networkReachable(completion))
        return;
    client().initPasswordForUid_domain_newPassword_synchronous_completionHandler(uid, domain, password, synchronous, readingMessage(std::move(completion)));
}

void ZRUCPassportLib::sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion)
{
    if (missing(mobile, "手机号不能为空！", completion) || !networkReachable(completion))
        return;
    client().sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(mobile, synchronous, readingMessageAndData(std::move(completion)));
}

void ZRUCPassportLib::bindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion)
{
    if (missing(mobile, "手机号不能为空！", completion) || missing(code, "验证码不能为空！", completion) || !networkReachable(completion))
        return;
    client().bindMobile_smsAuthCode_synchronous_completionHandler(mobile, code, synchronous, readingMessage(std::move(completion)));
}

// Takes no number, and the client call has no parameter for one either, so only the network is
// checked beforehand.
void ZRUCPassportLib::sendSMSAuthCodeWhenUnbindForMobileSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().sendSMSAuthCodeWhenUnbindForMobileSynchronous_completionHandler(synchronous, readingMessageAndData(std::move(completion)));
}

void ZRUCPassportLib::unbindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion)
{
    if (missing(mobile, "手机号不能为空！", completion) || missing(code, "验证码不能为空！", completion) || !networkReachable(completion))
        return;
    client().unbindMobile_smsAuthCode_synchronous_completionHandler(mobile, code, synchronous, readingMessage(std::move(completion)));
}

void ZRUCPassportLib::bindEmail_synchronous_completionHandler(const std::string& email, bool synchronous, Completion completion)
{
    // The format check stands alone, with no separate test for an empty address.
    if (!ZRUCUtil::verifyEmail(email)) {
        refuseArgument(completion, "邮箱格式错误");
        return;
    }
    if (!networkReachable(completion))
        return;
    client().bindEmail_synchronous_completionHandler(email, synchronous, readingMessage(std::move(completion)));
}

void ZRUCPassportLib::unbindEmailSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().unbindEmailSynchronous_completionHandler(synchronous, readingMessage(std::move(completion)));
}

void ZRUCPassportLib::getUserIdForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion)
{
    if (userName.empty()) {
        completion(answer(0, "ZRUC Error :用户名不能为空！"));
        return;
    }
    if (!networkReachable(completion))
        return;
    // The name is captured by value, since the caller's string may be gone when an asynchronous
    // reply is read.
    client().getUserIdForUserName_synchronous_completionHandler(userName, synchronous, reading(std::move(completion), [userName](const Value& envelope) {
        Value result = Value::dictionary({ { "status", 1 } });
        // The reply maps user names to ids, and only the entry for the requested name is returned.
        // If the list is {\"a\": \"1\"}, asking for \"a\" gives data \"1\", while asking for \"b\"
        // gives status 1 with no data, so hosts must check for it.
        if (const Value* userId = envelope["data"]["uuid_list"].asDictionary().find(userName))
            result.set("data", *userId);
        return result;
    }));
}

void ZRUCPassportLib::checkEnableChangeUserNameSynchronous_completionHandler(bool synchronous, Completion completion)
{
    if (!networkReachable(completion))
        return;
    client().checkEnableChangeUserNameSynchronous_completionHandler(synchronous, reading(std::move(completion), [](const Value& envelope) {
        // Only a success writes the flag; a refusal leaves whatever the profile held before.
        manager().setUserInfoValue("usernameMutable", true);
        return success(envelope, true, false);
    }));
}

void ZRUCPassportLib::changeUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion)
{
    if (userName.empty()) {
        completion(answer(0, "ZRUC Error :新用户名不能为空！"));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().changeUserName_synchronous_completionHandler(userName, synchronous, reading(std::move(completion), [userName](const Value& envelope) {
        // Observers see the profile as it was; the new name follows.
        NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_info", nullptr,
            Value::dictionary({ { "status", 1 }, { "userinfo", manager().userInfo() } }));
        // Brings the held profile into line with the service without fetching it again; the name
        // is the requested one, not one read from the reply.
        manager().setUserInfoValue("username", userName);
        return success(envelope, true, false);
    }));
}

void ZRUCPassportLib::changeNickName_synchronous_completionHandler(const std::string& nickName, bool synchronous, Completion completion)
{
    if (missing(nickName, "新昵称不能为空！", completion) || !networkReachable(completion))
        return;
    client().changeNickName_synchronous_completionHandler(nickName, synchronous, reading(std::move(completion), [](const Value& envelope) {
        Value info = Value::dictionary({ { "status", 1 } });
        // The key is left out when the manager holds no nickname, so observers must allow for its
        // absence.
        if (Value held = manager().nickName(); !held.isNull())
            info.set("nickName", held);
        NSNotificationCenter::defaultCenter().postNotification("zruc_notification_user_id_info", nullptr, info);
        return success(envelope, true, false);
    }));
}

void ZRUCPassportLib::updataAvatar_synchronous_completionHandler(const std::shared_ptr<UIImage>& image, bool synchronous, Completion completion)
{
    // The picture is the one argument that can be null, and it is tested before the client is
    // given it.
    if (!image) {
        refuseArgument(completion, "上传头像接口参数不是UIImage数据类型");
        return;
    }
    if (!networkReachable(completion))
        return;
    client().updataAvatar_synchronous_completionHandler(image, synchronous, [completion = std::move(completion)](Reply response) {
        // Adds a console line for an exchange that worked but brought an unreadable body. It does
        // not answer; the reader below parses the body again and gives status 2.
        if (response.succeeded() && !parsedBody(response).isDictionary())
            ZRUCManager::log(std::string("strError:") + badReplyMessage);
        reading(completion, [](const Value& envelope) {
            Value info = Value::dictionary({ { "status", 1 } });
            // Observers get the picture only when the manager holds one; otherwise the
            // notification carries the status alone.
            if (auto avatar = manager().userAvatar())
                info.set("userAvatar", ZRUCUtil::avatarValue(avatar));
            NSNotificationCenter::defaultCenter().postNotification("zruc_notification_updateUserAvatar_info", nullptr, info);
            return success(envelope, true, false);
        })(response);
    });
}

void ZRUCPassportLib::asynchronousQueryOrderIds_bpId_completionHandler(const std::string& orderIds, const std::string& bpId, Completion completion)
{
    if (orderIds.empty()) {
        ZRUCManager::log("查询订单接口，订单id参数不能为空！");
        // The answer lacks the closing mark of the console text, so the two are written out
        // separately here instead of going through refuseLoudly().
        completion(answer(0, "查询订单接口，订单id参数不能为空"));
        return;
    }
    if (bpId.empty()) {
        ZRUCManager::log("查询订单接口，bpId参数不能为空！");
        completion(answer(0, "查询订单接口，bpId参数不能为空"));
        return;
    }
    if (!networkReachable(completion))
        return;
    // The completion goes straight to the client: the pay service's answer reaches the host unread
    // by reading(), so its status values are the pay service's own.
    client().asynchronousQueryOrderIds_bpId_completionHandler(orderIds, bpId, std::move(completion));
}

void ZRUCPassportLib::asynchronousValidateIAPOrderInfo_completionHandler(const ZRUCOrderInfo& order, Completion completion)
{
    // The login is checked first, so a host without a user hears about that before any complaint
    // about its order.
    if (!manager().userLogined()) {
        ZRUCManager::log("用户未登录，不能进行验证");
        completion(answer(0, "用户未登录，不能进行验证"));
        return;
    }
    if (!ZRUCUtil::verifyOrderInfo(&order)) {
        ZRUCManager::log("查询IAP订单接口，orderInfo参数不合法，请检查各字段！");
        completion(answer(0, "查询IAP订单接口，orderInfo参数不合法，请检查各字段"));
        return;
    }
    // The receipt has a check of its own after the general one, so the host learns precisely that
    // this field is missing.
    if (order.transactionReceipt.empty()) {
        ZRUCManager::log("查询IAP订单接口，transactionReceipt参数不能为空！");
        completion(answer(0, "查询IAP订单接口，transactionReceipt参数不能为空"));
        return;
    }
    if (!networkReachable(completion))
        return;
    client().asynchronousValidateIAPOrderInfo_completionHandler(order, std::move(completion));
}
