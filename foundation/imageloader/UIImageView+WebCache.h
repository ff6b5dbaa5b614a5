#pragma once

#include "foundation/imageloader/KVWebImageRequestInfo.h"

#include <memory>
#include <string>

class UIImage;
class UIImageView;

// Loading a picture from an address into an image view: the view's earlier
// load is withdrawn (a reused cell never shows its former row's picture),
// the placeholder shows (nullptr clears the view), then partial pictures as
// they come and the final picture, forced-decoded (so an animated picture
// shows still here). A failure leaves the placeholder. A memory hit shows
// before the call returns. Options are KVWebImageOptions bits. Main thread.
void setImageWithURL(UIImageView& view, const std::string& url);
void setImageWithURL_placeholderImage(UIImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder);
void setImageWithURL_placeholderImage_options(UIImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options);
void setImageWithURL_success_failure(UIImageView& view, const std::string& url, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setImageWithURL_placeholderImage_success_failure(UIImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setImageWithURL_placeholderImage_options_success_failure(UIImageView& view, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void cancelCurrentImageLoad(UIImageView& view);
