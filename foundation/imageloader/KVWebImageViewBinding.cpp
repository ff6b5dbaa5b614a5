#include "foundation/imageloader/KVWebImageViewBinding.h"

#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/ui/UIView.h"

namespace {

// The binding's key among the view's associated objects.
const char kBindingKey = 0;

}

KVWebImageViewBinding::KVWebImageViewBinding(const std::shared_ptr<UIView>& view)
    : m_view(view)
{
}

KVWebImageViewBinding::~KVWebImageViewBinding()
{
    KVWebImageManager::sharedManager()->cancelForDelegate(this);
}

std::shared_ptr<KVWebImageViewBinding> KVWebImageViewBinding::registered(const UIView& view)
{
    return std::static_pointer_cast<KVWebImageViewBinding>(view.associatedObject(&kBindingKey));
}

void KVWebImageViewBinding::enroll(UIView& view, std::shared_ptr<KVWebImageViewBinding> binding)
{
    // The binding it replaces may still be held while the manager tells it
    // something: its loads must not reach the view from now on.
    if (auto replaced = registered(view))
        KVWebImageManager::sharedManager()->cancelForDelegate(replaced.get());
    view.setAssociatedObject(&kBindingKey, std::move(binding));
}

void KVWebImageViewBinding::cancelFor(const UIView& view)
{
    if (auto binding = registered(view))
        KVWebImageManager::sharedManager()->cancelForDelegate(binding.get());
}

void KVWebImageViewBinding::request(const std::string& url, int options, Value userInfo, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure)
{
    // The blocks belong to the view's load: once the view is gone they are
    // not called, as its binding shows nothing either.
    if (success) {
        success = [view = m_view, success = std::move(success)](const std::shared_ptr<UIImage>& image, bool cached) {
            if (!view.expired())
                success(image, cached);
        };
    }
    if (failure) {
        failure = [view = m_view, failure = std::move(failure)](const std::optional<NSError>& error) {
            if (!view.expired())
                failure(error);
        };
    }
    // The view holds the binding, so the manager's weak reference to it
    // stays good for as long as the view lives.
    KVWebImageManager::sharedManager()->downloadWithURL_delegate_options_userInfo_success_failure(url, shared_from_this(), options, std::move(userInfo),
        std::move(success), std::move(failure));
}
