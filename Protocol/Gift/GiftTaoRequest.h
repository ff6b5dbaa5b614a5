#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <memory>
#include <optional>
#include <string>

class Gift;

// Draws a leftover code ("gift/taopost") with a plain form. Sent whatever
// the user's site identity; the site's answer says what is wrong. A drawn
// code goes into `gift` only when a caller set it.
class GiftTaoRequest : public QGRequestBase {
public:
    bool taoWithGift_andVcode(const std::shared_ptr<Gift>& gift, const std::optional<std::string>& vcode);
    bool taoWithGiftId_andVcode(const std::string& giftId, const std::optional<std::string>& vcode);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::shared_ptr<Gift> gift;
};
