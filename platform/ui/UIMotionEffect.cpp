/*
 * Keeps motion effects in a table beside the views, looked up by view, so that UIView needs no
 * field for them.
 */
#include "platform/ui/UIMotionEffect.h"

#include "platform/foundation/ObjectSideTable.h"
#include "platform/ui/UIView.h"

namespace {

ObjectSideTable<std::vector<std::shared_ptr<UIMotionEffect>>>& effectsOfViews()
{
    static auto* table = new ObjectSideTable<std::vector<std::shared_ptr<UIMotionEffect>>>;
    return *table;
}

} // namespace

void addMotionEffect(UIView& view, std::shared_ptr<UIMotionEffect> effect)
{
    // A null effect, or a view whose sharedView() is null, is ignored without notice.
    auto owner = view.sharedView();
    if (effect && owner)
        effectsOfViews().at(owner).push_back(std::move(effect));
}

std::vector<std::shared_ptr<UIMotionEffect>> motionEffects(const UIView& view)
{
    auto* effects = effectsOfViews().find(view);
    return effects ? *effects : std::vector<std::shared_ptr<UIMotionEffect>> {};
}
