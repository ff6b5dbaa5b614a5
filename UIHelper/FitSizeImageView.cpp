/*
 * Answers a failed image load with either the placeholder or one more load from the stored
 * address, posted to the main run loop.
 */
#include "UIHelper/FitSizeImageView.h"

#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/RunLoop.h"

#include <utility>

void FitSizeImageView::webImageManager_didFailWithError(KVWebImageManager&, const std::optional<NSError>&)
{
    if (m_urlString.empty())
        return;
    auto placeholder = UIImage::imageNamed(kPlaceholderName);
    std::string retry = std::exchange(m_urlString, {});
    if (m_isVideoImage) {
        setImage(placeholder);
        return;
    }
    // The manager is still answering the failed request: load once it is done.
    std::weak_ptr<UIView> weakSelf = sharedView();
    // The task holds a weak pointer, so a view destroyed before it runs is neither kept alive nor
    // loaded into.
    RunLoop::main().post([weakSelf, retry, placeholder] {
        if (auto self = std::static_pointer_cast<FitSizeImageView>(weakSelf.lock()))
            setImageWithURL_placeholderImage(*self, retry, placeholder);
    });
}
