#pragma once

#include "Protocol/Gift/VcodeRequestDelegate.h"
#include "foundation/Protocol/QGRequestBase.h"

#include <memory>
#include <string>

// Fetches a captcha picture of the gift API. The answer is the picture
// itself, which the request layer sees as a success or as an unreadable
// reply; either way a status of 200 gives the decoded picture and anything
// else nothing, handed to `vcodeDelegate`. No failure toast.
class VcodeRequest : public QGRequestBase {
public:
    VcodeRequest();

    // False, with nothing sent, when the user has no site identity. Asks
    // "gift/captcha" with mul 2 on a screen of scale 2 or more, else 1.
    bool requestVcodeImage();
    void requestVcodeImageForBindingPhone(const std::string& phone);

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    std::weak_ptr<VcodeRequestDelegate> vcodeDelegate;

private:
    void deliverPicture();
};
