#pragma once

#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

class UIImage;
class ZRUCOrderInfo;

// The user centre's public face: one class operation per passport, avatar
// and pay operation. Each tests its arguments, then the network, sends the
// request through ZRUCNetWorkModel, keeps what the reply brings in
// ZRUCManager and answers once with a result dictionary:
//
//   1  the service answered "status" 1 ("msg" and/or "data")
//   0  the service refused ("msg"), no network ("网络不给力", nothing
//      sent) or a precondition that answers
//   2  the reply is not a JSON object ("服务器出错啦，请稍候再试试")
//   3  no response, with the transport error's description
//  -1  bad arguments: of the login, the registration and three SMS codes
//      with their fixed texts, of the others with the text of the console
//      line they also write
//
// The login passes the service's own failure status on. Every operation
// answers exactly once.
//
// `synchronous` true: the request runs on the calling thread and the
// handler has run when the operation returns; false: the handler runs later
// on a worker of the manager's operation queue. Precondition failures and a
// missing network answer at once on the calling thread.
class ZRUCPassportLib {
public:
    using Completion = std::function<void(const Value& result)>;

    static constexpr const char* noNetworkMessage = "网络不给力";
    static constexpr const char* badReplyMessage = "服务器出错啦，请稍候再试试";

    // Session, login and token.
    static void getSessionIdSynchronous_completionHandler(bool synchronous, Completion completion);
    static void loginWithUserName_password_authCode_synchronous_completionHandler(const std::string& userName, const std::string& password, const std::string& authCode, bool synchronous, Completion completion);
    // {"data": {"image": the body's bytes}}.
    static void getCaptchaSynchronous_completionHandler(bool synchronous, Completion completion);
    // {"data": the reply with "url" a full address}.
    static void refreshCaptchaSynchronous_completionHandler(bool synchronous, Completion completion);
    static void getUserInfoByTokenSynchronous_completionHandler(bool synchronous, Completion completion);
    static void getUserInfoByUIDSynchronous_completionHandler(bool synchronous, Completion completion);
    static void validateTokenSynchronous_completionHandler(bool synchronous, Completion completion);
    static void refreshTokenSynchronous_completionHandler(bool synchronous, Completion completion);
    static void getAvatarSynchronous_completionHandler(bool synchronous, Completion completion);
    // Platform 1 QQ, 2 Sina Weibo, 3 WeChat; the platform's access token
    // (from the share gateway) proves the account to the service.
    static void loginWithOtherPlarform_uid_nickName_accessToken_synchronous_completionHandler(long platform, const std::string& uid, const std::string& nickName, const std::string& accessToken, bool synchronous, Completion completion);
    static void logoutCompletionHandler(Completion completion);

    // Account operations.
    static void getAgreementSynchronous_completionHandler(bool synchronous, Completion completion);
    static void getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    static void registerUserName_password_smsAuthCode_synchronous_completionHandler(const std::string& userName, const std::string& password, const std::string& code, bool synchronous, Completion completion);
    static void validateMobileRegisteredOrBinded_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    static void checkBindMobileForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion);
    static void getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    static void retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion);
    static void getSMSAuthCodeWhenChangePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    static void changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion);
    static void initPasswordForUid_domain_newPassword_synchronous_completionHandler(const std::string& uid, const std::string& domain, const std::string& password, bool synchronous, Completion completion);
    static void sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    static void bindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion);
    static void sendSMSAuthCodeWhenUnbindForMobileSynchronous_completionHandler(bool synchronous, Completion completion);
    static void unbindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion);
    static void bindEmail_synchronous_completionHandler(const std::string& email, bool synchronous, Completion completion);
    static void unbindEmailSynchronous_completionHandler(bool synchronous, Completion completion);
    static void getUserIdForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion);
    static void checkEnableChangeUserNameSynchronous_completionHandler(bool synchronous, Completion completion);
    static void changeUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion);
    static void changeNickName_synchronous_completionHandler(const std::string& nickName, bool synchronous, Completion completion);
    // The caller puts the new picture in the manager's userAvatar first.
    static void updataAvatar_synchronous_completionHandler(const std::shared_ptr<UIImage>& image, bool synchronous, Completion completion);

    // Orders, from the main thread; the handler runs on it with the pay
    // service's answer.
    static void asynchronousQueryOrderIds_bpId_completionHandler(const std::string& orderIds, const std::string& bpId, Completion completion);
    static void asynchronousValidateIAPOrderInfo_completionHandler(const ZRUCOrderInfo& order, Completion completion);
};
