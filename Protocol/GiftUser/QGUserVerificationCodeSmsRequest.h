#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <limits>
#include <string>

// Asks the mobile-game site to send an SMS code to a phone, with the
// captcha the user typed: a scrambled, signed body (phone, deviceId,
// captcha, time, sign = MD5 of time, deviceId, phone and captcha).
class QGUserVerificationCodeSmsRequest : public QGRequestBase {
public:
    static constexpr int32_t missingArgumentCode = std::numeric_limits<int32_t>::max() - 10;

    QGUserVerificationCodeSmsRequest();

    void sendSmsToPhone_andVcode(const std::string& phone, const std::string& captcha);
    static Value bodyFields(const std::string& phone, const std::string& captcha, const std::string& deviceId, double now);

    void requestWillStart() override;
};
