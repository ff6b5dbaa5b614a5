#pragma once

#include "foundation/imageloader/KVWebImageRequestInfo.h"

#include <memory>
#include <string>

class GifImageView;
class UIImage;

// Loading into a GifImageView: as for an image view (UIImageView+WebCache.h),
// except that partial and final pictures are shown as they come, so an
// animated picture animates, the view is marked for layout, and after the
// final picture its delegate hears loadImageFinish.
void setImageWithURL(GifImageView& view, const std::string& url);
void setImageWithURL_placeholderImage(GifImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder);
void setImageWithURL_placeholderImage_options(GifImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options);
void setImageWithURL_success_failure(GifImageView& view, const std::string& url, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setImageWithURL_placeholderImage_success_failure(GifImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void setImageWithURL_placeholderImage_options_success_failure(GifImageView& view, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
void cancelCurrentImageLoad(GifImageView& view);
