#pragma once

#include <memory>

class UIImage;
class VcodeRequest;

// Told the captcha picture, or nullptr when none came.
class VcodeRequestDelegate {
public:
    virtual ~VcodeRequestDelegate() = default;
    virtual void vcodeRequest_withVcodeImage(VcodeRequest& request, const std::shared_ptr<UIImage>& image) = 0;
};
