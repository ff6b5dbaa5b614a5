/*
 * Turns a reply's JSON object into typed fields, with errno deciding success.
 * setAttributesWithDictionary replaces the generic fill and sets each field anew, so nothing of an
 * earlier fill remains. unparsedResponse makes the failed envelope for a reply without such an
 * object.
 */
#include "foundation/Model/QGServerResponse.h"

const ModelClass& QGServerResponse::classInfo()
{
    static const ModelClass& info = ModelClass::define<QGServerResponse, ModelBase>("QGServerResponse", {
        ModelProperty::make("success", &QGServerResponse::success),
        ModelProperty::make("message", &QGServerResponse::message),
        ModelProperty::make("resultCode", &QGServerResponse::resultCode),
        ModelProperty::make("data", &QGServerResponse::data),
        ModelProperty::make("pageInfo", &QGServerResponse::pageInfo),
        ModelProperty::make("list", &QGServerResponse::list),
    });
    return info;
}

std::shared_ptr<QGServerResponse> QGServerResponse::unparsedResponse()
{
    // success and resultCode keep their defaults, false and noResultCode, so this counts as a
    // failure.
    auto response = std::make_shared<QGServerResponse>();
    response->message = "数据错误";
    return response;
}

namespace {

// A number, or text that starts with one; text without a number ("", "ok")
// is no error number at all rather than a success.
bool isErrorNumber(const Value& value)
{
    if (value.isNumber())
        return true;
    if (!value.isString())
        return false;
    const std::string& text = value.asString();
    // For " -12" the sign at 1 is skipped and the digit at 2 decides; blank text gives npos, which
    // fails the size test.
    size_t at = text.find_first_not_of(" \t\n\r");
    if (at != std::string::npos && (text[at] == '-' || text[at] == '+'))
        ++at;
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

} // namespace

void QGServerResponse::setAttributesWithDictionary(const Value& dictionary)
{
    const Value& errorNumber = dictionary["errno"];
    // A missing or non-numeric errno must not read as 0, since 0 means success.
    resultCode = isErrorNumber(errorNumber) ? errorNumber.longValue() : noResultCode;
    success = resultCode == 0;
    const Value& text = dictionary["message"];
    message = text.isString() && !text.asString().empty() ? std::optional<std::string>(text.asString()) : std::nullopt;
    const Value& replyData = dictionary["data"];
    data = replyData.isDictionary() ? replyData : Value();
    pageInfo = data["pageInfo"].isDictionary() ? data["pageInfo"] : Value();
    list = data["list"];
}
