/*
 * Checks the signature of a pay order by building the signed text anew from the request's own
 * fields and comparing digests. The rule holds just the name of the key's setting; the key is
 * looked up at each check.
 */
#include "devportal/PortalOrderSignCheck.h"

#include "devportal/PortalSignatureCheck.h"
#include "platform/foundation/Crypto.h"
#include "platform/net/ServiceSettings.h"

std::optional<PortalOrderSignCheck> PortalOrderSignCheck::fromValue(const Value& rule, std::string& error)
{
    PortalOrderSignCheck check;
    check.keySetting = rule["keySetting"].stringValue();
    if (check.keySetting.empty()) {
        error = "requireOrderSign needs a keySetting";
        return std::nullopt;
    }
    return check;
}

std::optional<std::string> PortalOrderSignCheck::problemWith(const RecordedRequest& request) const
{
    Dictionary fields;
    for (const auto& [name, value] : PortalSignatureCheck::parametersOf(request))
        fields.set(name, value);
    std::string text;
    // The order of the names is part of the signature: moving one changes the digest. A field sent
    // empty still adds "name=&", while an absent one adds nothing.
    for (const char* name : { "antiPhishingKey", "bpId", "bpOrderId", "bpParams", "content", "dicId", "goodsName", "notifyUrl", "orderUrl",
             "payLimit", "payUnid", "remark", "returnUrl", "showUrl", "totalPriceStr" }) {
        if (const Value* value = fields.find(name))
            text.append(name).append("=").append(value->stringValue()).append("&");
    }
    // Unlike the names above, "unid" is written even when the request lacks it.
    text.append("unid=").append(fields["unid"].stringValue());
    std::string expected = Crypto::md5Hex(text + ServiceSettings::shared().string(keySetting));
    if (fields["sign"].stringValue() != expected)
        return "sign does not match the order";
    return std::nullopt;
}
