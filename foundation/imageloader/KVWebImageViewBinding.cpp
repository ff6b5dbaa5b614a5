#include "foundation/imageloader/KVWebImageViewBinding.h"

#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/ui/UIView.h"

#include <unordered_map>

namespace {

using Registry = std::unordered_map<const UIView*, std::shared_ptr<KVWebImageViewBinding>>;

Registry& registry()
{
    static auto* bindings = new Registry;
    return *bindings;
}

// Bindings of views that are gone leave the registry in sweeps whenever it
// has doubled since the last one, so a long list of short-lived cells costs
// constant time per load.
size_t g_sweepAt = 64;

// The view a binding was made for is gone (another may live at its address).
bool isOrphan(const UIView* key, const std::weak_ptr<UIView>& view)
{
    auto alive = view.lock();
    return !alive || alive.get() != key;
}

}

KVWebImageViewBinding::KVWebImageViewBinding(const std::shared_ptr<UIView>& view)
    : m_view(view)
{
}

std::shared_ptr<KVWebImageViewBinding> KVWebImageViewBinding::registered(const UIView& view)
{
    auto found = registry().find(&view);
    if (found == registry().end())
        return nullptr;
    if (!isOrphan(&view, found->second->m_view))
        return found->second;
    // Another view lived at this address: its loads must not reach this one.
    KVWebImageManager::sharedManager()->cancelForDelegate(found->second.get());
    registry().erase(found);
    return nullptr;
}

void KVWebImageViewBinding::enroll(const UIView& view, std::shared_ptr<KVWebImageViewBinding> binding)
{
    auto& bindings = registry();
    if (bindings.size() >= g_sweepAt) {
        std::erase_if(bindings, [](const auto& entry) {
            if (!isOrphan(entry.first, entry.second->m_view))
                return false;
            KVWebImageManager::sharedManager()->cancelForDelegate(entry.second.get());
            return true;
        });
        g_sweepAt = std::max<size_t>(64, bindings.size() * 2);
    }
    auto& slot = bindings[&view];
    if (slot)
        KVWebImageManager::sharedManager()->cancelForDelegate(slot.get());
    slot = std::move(binding);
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
    // The registry holds the binding, so the manager's weak reference to it
    // stays good for as long as the view lives.
    KVWebImageManager::sharedManager()->downloadWithURL_delegate_options_userInfo_success_failure(url, shared_from_this(), options, std::move(userInfo),
        std::move(success), std::move(failure));
}
