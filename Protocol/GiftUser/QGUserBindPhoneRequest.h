#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <limits>
#include <string>

// Binds a phone to a site account with the SMS code the site sent: a
// scrambled, signed body (phone, deviceId, token, time, sign = MD5 of
// token, time, phone and deviceId). The site answers with the account's
// "uid" and "skey" cookies, which become the stored site account; a success
// without both is a failure.
class QGUserBindPhoneRequest : public QGRequestBase {
public:
    // The delegate's code when an argument is missing (nothing is sent).
    static constexpr int32_t missingArgumentCode = std::numeric_limits<int32_t>::max() - 10;
    // The result code of a success that brought no site account.
    static constexpr int64_t noAccountCode = std::numeric_limits<int64_t>::max() - 1;

    QGUserBindPhoneRequest();

    void bindWithPhone_andVericifationCode(const std::string& phone, const std::string& code);
    static Value bodyFields(const std::string& phone, const std::string& code, const std::string& deviceId, double now);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void requestWillStart() override;

private:
    std::string m_phone;
};
