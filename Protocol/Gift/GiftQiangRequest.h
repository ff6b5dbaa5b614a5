#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Gift;

// Grabs a gift code ("gift/qiangpost2"): a signed JSON body, Base64 and
// scrambled with the site's request mask, sent raw as a POST. A success
// writes the code into `gift`; a success without a code becomes the
// failure "未取得礼包数据".
class GiftQiangRequest : public QGRequestBase {
public:
    GiftQiangRequest();

    // False, with nothing sent, when the user has no site identity.
    bool qiangWithGift_andVcode(const std::shared_ptr<Gift>& gift, const std::optional<std::string>& vcode);
    bool qiangWithGiftId_andVcode(const std::string& giftId, const std::optional<std::string>& vcode);

    // The signed object before scrambling: "giftId", "captcha" (only with
    // an answer), "time" (whole seconds of `now`) and "sign", the MD5 of
    // the time text followed by the id text.
    static Value grabObject(const std::string& giftId, const std::optional<std::string>& vcode, double now);
    // The Base64 text XORed with the mask (lengthened with its filler to
    // the text's length), followed by one zero byte.
    static Bytes scrambledBody(std::string_view base64, const std::string& mask, char filler);

    void requestWillStart() override;
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::shared_ptr<Gift> gift;
};
