#pragma once

#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "platform/ui/UIImageView.h"

#include <string>

// An image view that tries a failed picture once more from a second address
// (the full-size picture of a resized one); a video picture shows the
// placeholder instead. Each failure uses the address up, so a retry that
// fails too is not tried a third time.
class FitSizeImageView : public UIImageView, public KVWebImageManagerDelegate {
public:
    static constexpr const char* kPlaceholderName = "placeholder-news.png";

    using UIImageView::UIImageView;

    bool isVideoImage() const { return m_isVideoImage; }
    void setIsVideoImage(bool isVideo) { m_isVideoImage = isVideo; }
    const std::string& urlString() const { return m_urlString; }
    void setUrlString(const std::string& url) { m_urlString = url; }

    void webImageManager_didFailWithError(KVWebImageManager& manager, const std::optional<NSError>& error) override;

private:
    bool m_isVideoImage { false };
    std::string m_urlString;
};
