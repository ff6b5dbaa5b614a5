/*
 * Loads pictures from addresses into a button, as its image or its background image. The public
 * setters fill in defaults (no placeholder, options 0, no blocks) and end in one file-local load,
 * which withdraws the button's earlier load, sets the placeholder and sends the request through
 * the button's ButtonBinding. The kind of picture travels with the request as user info and comes
 * back in the manager's callbacks, where it picks the setter to call.
 */
#include "foundation/imageloader/UIButton+WebCache.h"

#include "foundation/imageloader/KVWebImageViewBinding.h"
#include "platform/ui/UIButton.h"

namespace {

// The user info that marks a background load; image loads carry a plain Value() instead.
// ButtonBinding::show compares against the same "type" and "background" strings, so the two must
// change together.
const Value& backgroundMark()
{
    static const Value mark = Value::dictionary({ { "type", "background" } });
    return mark;
}

// Sets the picture for the states that show a loaded picture.
void setForStates(UIButton& button, const std::shared_ptr<UIImage>& image, bool background)
{
    // Each state gets its own picture, so one left over from an earlier load cannot stay in the
    // selected or highlighted state. States not listed here keep what they have.
    for (unsigned state : { UIControlStateNormal, UIControlStateSelected, UIControlStateHighlighted }) {
        if (background)
            button.setBackgroundImage_forState(image, state);
        else
            button.setImage_forState(image, state);
    }
}

// One binding serves both kinds of load, since bindingFor hands the same object back for each
// later load of the button. It therefore keeps no note of the kind itself and reads it from the
// user info of each callback.
class ButtonBinding : public KVWebImageViewBinding {
public:
    explicit ButtonBinding(const std::shared_ptr<UIView>& view)
        : KVWebImageViewBinding(view)
    {
    }

    // Partial pictures take the same path as the final one, so each simply replaces the one before
    // in the three states.
    void webImageManager_didProgressWithPartialImage_forURL_userInfo(KVWebImageManager&, const std::shared_ptr<UIImage>& image, const std::string&,
        const Value& userInfo) override
    {
        show(image, userInfo);
    }

    // The picture is set as it comes: unlike the image view's binding, this one does not pass it
    // through decodedImageWithImage.
    void webImageManager_didFinishWithImage_forURL_userInfo(KVWebImageManager&, const std::shared_ptr<UIImage>& image, const std::string&,
        const Value& userInfo) override
    {
        show(image, userInfo);
    }

private:
    void show(const std::shared_ptr<UIImage>& image, const Value& userInfo)
    {
        // The lock gives null once the button is gone, and the picture is then dropped. The static
        // cast holds because only load below makes this binding, and it does so for a UIButton.
        if (auto button = std::static_pointer_cast<UIButton>(m_view.lock()))
            setForStates(*button, image, userInfo["type"] == Value("background"));
    }
};

// The common end of the setters. An empty address still withdraws the earlier load and sets the
// placeholder, but no request is made and neither block is called.
void load(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options, bool background,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    // Withdrawn first, so that the earlier load cannot put its picture over the new placeholder.
    // This covers both kinds: a background load started during an image load leaves the image as
    // it was last set.
    cancelCurrentImageLoad(button);
    // Set before the request, because a picture delivered while the request is still being made
    // would otherwise be covered by the placeholder.
    setForStates(button, placeholder, background);
    KVWebImageViewBinding::load<ButtonBinding>(button, url, options, background ? backgroundMark() : Value(), std::move(success), std::move(failure));
}

}

void setImageWithURL(UIButton& button, const std::string& url)
{
    // The null placeholder is still set for the three states, so the former picture does not wait
    // there for the new one.
    setImageWithURL_placeholderImage(button, url, nullptr);
}

void setImageWithURL_placeholderImage(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder)
{
    setImageWithURL_placeholderImage_options(button, url, placeholder, 0);
}

void setImageWithURL_placeholderImage_options(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder, int options)
{
    load(button, url, placeholder, options, false, nullptr, nullptr);
}

void setImageWithURL_success_failure(UIButton& button, const std::string& url, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setImageWithURL_placeholderImage_success_failure(button, url, nullptr, std::move(success), std::move(failure));
}

void setImageWithURL_placeholderImage_success_failure(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setImageWithURL_placeholderImage_options_success_failure(button, url, placeholder, 0, std::move(success), std::move(failure));
}

void setImageWithURL_placeholderImage_options_success_failure(UIButton& button, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    load(button, url, placeholder, options, false, std::move(success), std::move(failure));
}

void setBackgroundImageWithURL(UIButton& button, const std::string& url)
{
    setBackgroundImageWithURL_placeholderImage(button, url, nullptr);
}

void setBackgroundImageWithURL_placeholderImage(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder)
{
    setBackgroundImageWithURL_placeholderImage_options(button, url, placeholder, 0);
}

void setBackgroundImageWithURL_placeholderImage_options(UIButton& button, const std::string& url, const std::shared_ptr<UIImage>& placeholder,
    int options)
{
    // The flag is the only difference from the image setter: it chooses both where the placeholder
    // goes and which user info is sent.
    load(button, url, placeholder, options, true, nullptr, nullptr);
}

void setBackgroundImageWithURL_success_failure(UIButton& button, const std::string& url, KVWebImageSuccessBlock success,
    KVWebImageFailureBlock failure)
{
    setBackgroundImageWithURL_placeholderImage_success_failure(button, url, nullptr, std::move(success), std::move(failure));
}

void setBackgroundImageWithURL_placeholderImage_success_failure(UIButton& button, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    setBackgroundImageWithURL_placeholderImage_options_success_failure(button, url, placeholder, 0, std::move(success), std::move(failure));
}

void setBackgroundImageWithURL_placeholderImage_options_success_failure(UIButton& button, const std::string& url,
    const std::shared_ptr<UIImage>& placeholder, int options, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    load(button, url, placeholder, options, true, std::move(success), std::move(failure));
}

void cancelCurrentImageLoad(UIButton& button)
{
    // Does nothing for a button that has never loaded, as it has no binding. The binding stays
    // registered for the next load, and the pictures already set are not touched.
    KVWebImageViewBinding::cancelFor(button);
}
