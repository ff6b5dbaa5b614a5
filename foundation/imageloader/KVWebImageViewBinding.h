#pragma once

#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "foundation/imageloader/KVWebImageRequestInfo.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class UIImage;

// The image manager's requester on behalf of one view: what the view
// categories ("setImageWithURL...") make for an image view, a button or a
// GIF view, since a view cannot be a manager delegate itself. Each view has
// at most one binding, which the view keeps (an associated object) and which
// observes the view weakly: it goes with the view, withdrawing its loads.
// Main thread only.
class KVWebImageViewBinding : public KVWebImageManagerDelegate, public std::enable_shared_from_this<KVWebImageViewBinding> {
public:
    // The binding of `view`, made on first use (withdrawing one of another
    // kind).
    // nullptr for a view that no shared pointer owns: such a view only ever
    // shows its placeholder.
    template<typename Binding>
    static std::shared_ptr<Binding> bindingFor(UIView& view)
    {
        auto existing = std::dynamic_pointer_cast<Binding>(registered(view));
        if (existing)
            return existing;
        auto owner = view.sharedView();
        if (!owner)
            return nullptr;
        auto made = std::make_shared<Binding>(owner);
        enroll(view, made);
        return made;
    }

    // Asks the manager for `url` on behalf of the view's binding; nothing
    // without an address or for a view that cannot have a binding.
    template<typename Binding>
    static void load(UIView& view, const std::string& url, int options, Value userInfo, KVWebImageSuccessBlock success,
        KVWebImageFailureBlock failure)
    {
        if (url.empty())
            return;
        if (auto binding = bindingFor<Binding>(view))
            binding->request(url, options, std::move(userInfo), std::move(success), std::move(failure));
    }

    // Whether the view has asked for a picture from an address (its own
    // picture, not only the bundle's).
    static bool loadsFromAddress(const UIView& view) { return registered(view) != nullptr; }

    // Withdraws the view's loads (the manager's cancelForDelegate).
    static void cancelFor(const UIView& view);

    ~KVWebImageViewBinding() override;

protected:
    explicit KVWebImageViewBinding(const std::shared_ptr<UIView>& view);

    std::weak_ptr<UIView> m_view;

private:
    void request(const std::string& url, int options, Value userInfo, KVWebImageSuccessBlock success, KVWebImageFailureBlock failure);
    static std::shared_ptr<KVWebImageViewBinding> registered(const UIView& view);
    static void enroll(UIView& view, std::shared_ptr<KVWebImageViewBinding> binding);
};
