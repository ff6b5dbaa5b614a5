/*
 * Loads pictures into a GifImageView through a binding that receives the manager's progress and
 * finish calls. The shorter setters fill in defaults and all end in the longest one, which
 * cancels, shows the placeholder and starts the load, so a change to loading belongs there.
 */
#include "foundation/imageloader/GifImageView+GifCache.h"

#include "foundation/imageloader/GifImageView.h"
#include "foundation/imageloader/KVWebImageViewBinding.h"

namespace {

// Connects one load to its view. Partial and final pictures take the same path through show(), but
// only the final one is reported to the delegate.
class GifViewBinding : public KVWebImageViewBinding {
public:
    explicit GifViewBinding(const std::shared_ptr<UIView>& view)
        : KVWebImageViewBinding(view)
    {
    }

    void webImageManager_didProgressWithPartialImage_forURL(KVWebImageManager&, const std::shared_ptr<UIImage>& image, const std::string&) override
    {
        show(image);
    }

    void webImageManager_didFinishWithImage(KVWebImageManager&, const std::shared_ptr<UIImage>& image) override
    {
        // When the view has gone in the meantime there is no delegate to reach either, so the call
        // ends here.
        auto view = show(image);
        if (!view)
            return;
        // The view holds its delegate weakly; the pointer taken here keeps it alive until
        // loadImageFinish returns.
        if (auto delegate = view->delegate())
            delegate->loadImageFinish(image);
    }

private:
    std::shared_ptr<GifImageView> show(const std::shared_ptr<UIImage>& image)
    {
        // The cast is unchecked. It holds because this class is private to the file and is used
        // only for loads started with a GifImageView.
        auto view = std::static_pointer_cast<GifImageView>(m_view.lock());
        if (!view)
            return nullptr;
        view->setImage(image);
        view->setNeedsLayout();
        return view;
    }
};

}

void setImageWithURL(GifImageView& view, const std::string& url)
{
    setImageWithURL_placeholderImage(view, url, nullptr);
}

void setImageWithURL_placeholderImage(GifImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder)
{
    setImageWithURL_placeholderImage_options(view, url, placeholder, 0);
}

void setImageWithURL_placeholderImage_options(GifImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options)
{
    setImageWithURL_placeholderImage_options_success_failure(view, url, placeholder, options, nullptr, nullptr);
}

void setImageWithURL_success_failure(GifImageView& view, const std::string& url, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setImageWithURL_placeholderImage_success_failure(view, url, nullptr, std::move(success), std::move(failure));
}

void setImageWithURL_placeholderImage_success_failure(GifImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setImageWithURL_placeholderImage_options_success_failure(view, url, placeholder, 0, std::move(success), std::move(failure));
}

void setImageWithURL_placeholderImage_options_success_failure(GifImageView& view, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    // Cancelling comes first, so that an earlier load for this view does not put its picture over
    // the new placeholder.
    cancelCurrentImageLoad(view);
    // A null placeholder clears the old picture, so a reused view does not show it while the new
    // one loads.
    view.setImage(placeholder);
    KVWebImageViewBinding::load<GifViewBinding>(view, url, options, Value(), std::move(success), std::move(failure));
}

void cancelCurrentImageLoad(GifImageView& view)
{
    KVWebImageViewBinding::cancelFor(view);
}
