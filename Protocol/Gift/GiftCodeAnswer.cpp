/*
 * Copies the account and password texts from a successful answer's first list element into the
 * gift, and turns a success without such an element into a failure.
 */
#include "Protocol/Gift/GiftCodeAnswer.h"

#include "Model/Gift/Gift.h"
#include "foundation/Model/QGServerResponse.h"

namespace {

std::string codeText(const Value& value)
{
    return value.isString() ? value.asString() : std::string();
}

} // namespace

void GiftCodeAnswer::apply(QGServerResponse& response, Gift* gift)
{
    if (!response.success)
        return;
    const Value& first = response.list.isArray() && !response.list.empty() ? response.list[0] : Value::null();
    if (!first.isDictionary()) {
        response.success = false;
        response.resultCode = QGServerResponse::noResultCode;
        response.message = noCodeMessage;
        return;
    }
    // Tested after the missing-code check, so a caller without a gift still gets that failure.
    if (!gift)
        return;
    gift->account = codeText(first["account"]);
    gift->password = codeText(first["password"]);
}
