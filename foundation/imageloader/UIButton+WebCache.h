#pragma once

#include "foundation/imageloader/KVWebImageRequestInfo.h"

#include <memory>
#include <string>

class UIButton;
class UIImage;

// Loading a picture from an address into a button, as its image or its
// background image for the normal, highlighted and selected states: the
// placeholder is set for the three states, then partial and final pictures
// as they come (not decoded again). Image and background loads of one button
// withdraw each other, as either withdraws the button's earlier load. A
// failure leaves the placeholder. Main thread.
void setImageWithURL(UIButton& button, const std::string& url);
void setImageWithURL_placeholderImage(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder);
void setImageWithURL_placeholderImage_options(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options);
void setImageWithURL_success_failure(UIButton& button, const std::string& url, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setImageWithURL_placeholderImage_success_failure(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setImageWithURL_placeholderImage_options_success_failure(UIButton& button, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);

void setBackgroundImageWithURL(UIButton& button, const std::string& url);
void setBackgroundImageWithURL_placeholderImage(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder);
void setBackgroundImageWithURL_placeholderImage_options(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    int options);
void setBackgroundImageWithURL_success_failure(UIButton& button, const std::string& url, KVWebImageSuccessBlock success,
    KVWebImageFailureBlock failure);
void setBackgroundImageWithURL_placeholderImage_success_failure(UIButton& button, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setBackgroundImageWithURL_placeholderImage_options_success_failure(UIButton& button, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);

void cancelCurrentImageLoad(UIButton& button);
