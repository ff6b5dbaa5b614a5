/*
 * Loads pictures from addresses into an image view. The overloads fill in defaults and end in the
 * one with all the parameters, which withdraws the earlier load, sets the placeholder and sends
 * the request through the view's ImageViewBinding. The manager's callbacks then reach that
 * binding, which puts partial and final pictures on the view for as long as it lives.
 */
#include "foundation/imageloader/UIImageView+WebCache.h"

#include "foundation/imageloader/KVWebImageViewBinding.h"
#include "foundation/imageloader/UIImage+ForceDecode.h"
#include "platform/ui/UIImageView.h"

namespace {

// Needs no user info, unlike the button's binding, since an image view has a single place for a
// picture.
class ImageViewBinding : public KVWebImageViewBinding {
public:
    explicit ImageViewBinding(const std::shared_ptr<UIView>& view)
        : KVWebImageViewBinding(view)
    {
    }

    // Partial pictures are shown without the forced decoding that the final one gets.
    void webImageManager_didProgressWithPartialImage_forURL(KVWebImageManager&, const std::shared_ptr<UIImage>& image, const std::string&) override
    {
        show(image);
    }

    void webImageManager_didFinishWithImage(KVWebImageManager&, const std::shared_ptr<UIImage>& image) override
    {
        // The decoding is done here, inside the callback, before the view is set. It gives nullptr
        // for a picture without a bitmap, and that is then set on the view.
        show(decodedImageWithImage(image));
    }

    // An image view class that answers the manager's failure itself hears
    // it, as it would by overriding the category's method.
    void webImageManager_didFailWithError(KVWebImageManager& manager, const std::optional<NSError>& error) override
    {
        // Holding the locked pointer keeps the view alive during the call. When the view is gone
        // the dynamic cast of null gives null, so that case needs no test of its own. The shown
        // picture is not changed.
        auto view = m_view.lock();
        if (auto* listener = dynamic_cast<KVWebImageManagerDelegate*>(view.get()))
            listener->webImageManager_didFailWithError(manager, error);
    }

private:
    void show(const std::shared_ptr<UIImage>& image)
    {
        // The static cast holds because this binding is made only by the load below, which is
        // given a UIImageView.
        auto view = std::static_pointer_cast<UIImageView>(m_view.lock());
        if (!view)
            return;
        view->setImage(image);
        view->setNeedsDisplay();
    }
};

}

void setImageWithURL(UIImageView& view, const std::string& url)
{
    setImageWithURL_placeholderImage(view, url, nullptr);
}

void setImageWithURL_placeholderImage(UIImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder)
{
    setImageWithURL_placeholderImage_options(view, url, placeholder, 0);
}

void setImageWithURL_placeholderImage_options(UIImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options)
{
    setImageWithURL_placeholderImage_options_success_failure(view, url, placeholder, options, nullptr, nullptr);
}

void setImageWithURL_success_failure(UIImageView& view, const std::string& url, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setImageWithURL_placeholderImage_success_failure(view, url, nullptr, std::move(success), std::move(failure));
}

void setImageWithURL_placeholderImage_success_failure(UIImageView& view, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setImageWithURL_placeholderImage_options_success_failure(view, url, placeholder, 0, std::move(success), std::move(failure));
}

void setImageWithURL_placeholderImage_options_success_failure(UIImageView& view, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    // Must come first, so that no picture of the earlier load can replace the placeholder. It also
    // happens for an empty address, which then ends with the placeholder shown, no request made
    // and neither block called.
    cancelCurrentImageLoad(view);
    // Set before the request: a memory hit shows its picture before load returns, and setting the
    // placeholder afterwards would cover it.
    view.setImage(placeholder);
    KVWebImageViewBinding::load<ImageViewBinding>(view, url, options, Value(), std::move(success), std::move(failure));
}

void cancelCurrentImageLoad(UIImageView& view)
{
    // Without a binding, so before the view's first load, this does nothing. The picture on the
    // view stays, and the binding is kept for the next load.
    KVWebImageViewBinding::cancelFor(view);
}
