/*
 * Sends a new nickname as a POST form together with the passport values. updateNicknameWithNewname
 * collects the fields in postDictionary, and requestWillStart later turns that dictionary into the
 * form body, so a field added to the dictionary goes out without further code.
 */
#include "Protocol/Personal/UpdateShowUserNicknameRequest.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ServiceSettings.h"

std::string UpdateShowUserNicknameRequest::address()
{
    return ServiceSettings::shared().serviceAddress("contentApiSecure") + "rest/cont/user/nickname";
}

void UpdateShowUserNicknameRequest::updateNicknameWithNewname(const std::string& name)
{
    requestUrl = address();
    requestMethod = "POST";
    // The object can be used for several changes; clearing first keeps fields of an earlier call
    // out of this form.
    postDictionary.clear();
    Dictionary tokens = PassprotUserInfoManager::sharedPassprotUserInfoManager().currentTokenDictionary();
    // The token dictionary's keys carry the ending "orvik", the form's names do not: "ppinforvik"
    // is sent as "ppinf".
    postDictionary.set("ppinf", tokens["ppinforvik"].stringValue());
    postDictionary.set("ppmdig", tokens["ppmdigorvik"].stringValue());
    postDictionary.set("pprdig", tokens["pprdigorvik"].stringValue());
    postDictionary.set("result", "json");
    postDictionary.set("name", name);
    startRequest();
}

void UpdateShowUserNicknameRequest::requestWillStart()
{
    // Header and body are set before the base start step, from postDictionary as it stands at this
    // moment.
    if (const auto& request = hclRequest()) {
        QueryItems fields;
        for (const auto& [name, value] : postDictionary)
            fields.emplace_back(name, value.stringValue());
        request->setHeader("Content-Type", "application/x-www-form-urlencoded");
        request->setBody(URLEncoding::queryString(fields));
    }
    RequestBase::requestWillStart();
}
