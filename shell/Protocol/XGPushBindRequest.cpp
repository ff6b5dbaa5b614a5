/*
 * Posts the stored push token to the push server and keeps the outcome as a flag in the user
 * defaults. xgPushBind sends, handleRequestSuccess_result sets the flag, and isBinded reads it
 * back, in later runs too.
 */
#include "shell/Protocol/XGPushBindRequest.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/net/ServiceSettings.h"

namespace {

constexpr const char* kDeviceTokenKey = "deviceToken";
constexpr const char* kIsBindedKey = "IsBindedXGPush-ssadasdf";

} // namespace

void XGPushBindRequest::xgPushBind()
{
    auto token = NSUserDefaults::standardUserDefaults()->stringForKey(kDeviceTokenKey);
    if (!token)
        return;
    isSilenceRequest = true;
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("pushServer") + "rest/collection/bindUserToken/xinge";
    postDictionary = Dictionary {
        { "token", *token },
        { "accessId", "" },
        { "deviceId", "" },
        { "account", "" },
        { "ticket", "" },
        { "ticketType", "" },
        { "appId", ServiceSettings::shared().string("pushAppId") },
    };
    startRequest();
}

bool XGPushBindRequest::isBinded() const
{
    return NSUserDefaults::standardUserDefaults()->boolForKey(kIsBindedKey);
}

// The reply's content is not looked at: reaching this method is what counts as bound. The delegate
// gets an empty result.
RequestResult XGPushBindRequest::handleRequestSuccess_result(RequestHelper&, const Value&)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool_forKey(true, kIsBindedKey);
    return RequestResult {};
}
