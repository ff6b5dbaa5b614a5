#pragma once

#include "platform/foundation/Value.h"
#include "platform/net/HttpResponse.h"

#include <functional>
#include <memory>
#include <string>

class ZRUCOrderInfo;
class UIImage;

// The user centre's only HTTP client: every passport, avatar and pay
// operation goes through it, and its one caller is ZRUCPassportLib, which
// checks arguments and the network first and reads the replies.
//
// A passport or avatar request carries "appid" (the product id), "v" = "2"
// and "sign": the MD5 of every parameter's name and raw value, in the
// order of their names (letter case ignored, digit runs by value), followed
// by the signing key. Values travel percent-escaped.
//
// Synchronous requests block the calling thread and complete on it; the
// others complete on a worker of the manager's operation queue.
class ZRUCNetWorkModel {
public:
    // The exchange: a transport failure has `error` set and no status; an
    // answer without a body has an empty body.
    using Completion = std::function<void(const HttpResponse& response)>;
    // The pay service's parsed answer, or a result dictionary.
    using PayCompletion = std::function<void(const Value& result)>;

    static ZRUCNetWorkModel& sharedInstance();

    static std::string signForParam(const Dictionary& parameters);
    // name=escaped value pairs joined by "&", in the dictionary's order.
    static std::string stringForParam(const Dictionary& parameters);

    void postUrl_param_synchronous_completionHandler(const std::string& url, const Dictionary& parameters, bool synchronous, Completion completion);
    void getUrl_param_synchronous_completionHandler(const std::string& url, const Dictionary& parameters, bool synchronous, Completion completion);

    // Passport operations, each one signed request.
    void getSessionIdSynchronous_completionHandler(bool synchronous, Completion completion);
    void loginWithUserName_password_authCode_synchronous_completionHandler(const std::string& userName, const std::string& password, const std::string& authCode, bool synchronous, Completion completion);
    void getCaptchaSynchronous_refresh_completionHandler(bool synchronous, bool refresh, Completion completion);
    void getAgreementSynchronous_completionHandler(bool synchronous, Completion completion);
    void getSMSAuthCodeWhenRegisterForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    void registerUserName_password_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& password, const std::string& code, bool synchronous, Completion completion);
    // Also the token validation: the same request.
    void getUserInfoByTokenSynchronous_completionHandler(bool synchronous, Completion completion);
    void getUserInfoByUIDSynchronous_completionHandler(bool synchronous, Completion completion);
    void checkBindMobileForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion);
    void getUserIdForUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion);
    void checkEnableChangeUserNameSynchronous_completionHandler(bool synchronous, Completion completion);
    void changeUserName_synchronous_completionHandler(const std::string& userName, bool synchronous, Completion completion);
    void getSMSAuthCodeWhenRetrievePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    void getSMSAuthCodeWhenChangePasswordForPhoneNumber_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    void retrievePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion);
    void changePasswordByMobile_smsAuthCode_newPassword_synchronous_completionHandler(const std::string& mobile, const std::string& code, const std::string& password, bool synchronous, Completion completion);
    void changeNickName_synchronous_completionHandler(const std::string& nickName, bool synchronous, Completion completion);
    void sendSMSAuthCodeWhenBindForMobile_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    void bindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion);
    void sendSMSAuthCodeWhenUnbindForMobileSynchronous_completionHandler(bool synchronous, Completion completion);
    void unbindMobile_smsAuthCode_synchronous_completionHandler(const std::string& mobile, const std::string& code, bool synchronous, Completion completion);
    void bindEmail_synchronous_completionHandler(const std::string& email, bool synchronous, Completion completion);
    void unbindEmailSynchronous_completionHandler(bool synchronous, Completion completion);
    void refreshTokenSynchronous_completionHandler(bool synchronous, Completion completion);
    void getAvatarSynchronous_completionHandler(bool synchronous, Completion completion);
    // Multipart, unsigned: the token fields and the JPEG.
    void updataAvatar_synchronous_completionHandler(const std::shared_ptr<UIImage>& image, bool synchronous, Completion completion);
    void validateMobileRegisteredOrBinded_synchronous_completionHandler(const std::string& mobile, bool synchronous, Completion completion);
    // The platform's access token goes along, for the service to check
    // with the gateway that issued it.
    void loginWithOtherPlatform_uid_nickName_accessToken_synchronous_completionHandler(const std::string& platformName, const std::string& uid, const std::string& nickName, const std::string& accessToken, bool synchronous, Completion completion);
    void initPasswordForUid_domain_newPassword_synchronous_completionHandler(const std::string& uid, const std::string& domain, const std::string& password, bool synchronous, Completion completion);

    // Pay service, unsigned; from the main thread, completing on it. Each
    // call answers its own completion.
    void asynchronousQueryOrderIds_bpId_completionHandler(const std::string& orderIds, const std::string& bpId, PayCompletion completion);
    // The anti-phishing key, then the in-app order signed with it.
    void asynchronousValidateIAPOrderInfo_completionHandler(const ZRUCOrderInfo& order, PayCompletion completion);

    // The address of a passport path ("/sso/gettoken").
    static std::string passportURL(std::string_view path);

private:
    ZRUCNetWorkModel() = default;

    void send(const std::shared_ptr<class HttpRequest>& request, bool synchronous, Completion completion);
    void createIAPOrder(const ZRUCOrderInfo& order, const std::string& antiPhishingKey, PayCompletion completion);
    static Dictionary withCommonParameters(const Dictionary& parameters);
    static double requestTimeout();
};
