/*
 * Keeps a process-wide table from interface-file name to builder and runs the matching builder on
 * each load. A name must be registered before it is loaded, or the load gives nullptr.
 */
#include "foundation/ZRXibViewUtils.h"

#include "platform/ui/UIView.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string, ZRXibViewUtils::Builder>& builders()
{
    static auto* registered = new std::unordered_map<std::string, ZRXibViewUtils::Builder>;
    return *registered;
}

}

void ZRXibViewUtils::registerXibNamed(std::string name, Builder builder)
{
    // Registering a name again replaces its earlier builder.
    builders()[std::move(name)] = std::move(builder);
}

std::shared_ptr<UIView> ZRXibViewUtils::loadViewFromXibNamed_withFileOwner(const std::string& name, UIResponder* owner)
{
    auto found = builders().find(name);
    if (found == builders().end())
        return nullptr;
    auto views = found->second(owner);
    // Only the first view is handed on; the others go away here unless something else holds them.
    return views.empty() ? nullptr : views.front();
}

std::shared_ptr<UIView> ZRXibViewUtils::loadViewFromXibNamed(const std::string& name)
{
    return loadViewFromXibNamed_withFileOwner(name, nullptr);
}
