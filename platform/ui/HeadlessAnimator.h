#pragma once

#include "platform/ui/UIViewAnimator.h"

// Animations without a display: the final values are already set, so every
// animation (and every finite layer animation) simply ends on the next turn
// of the main run loop; endless ones never do.
class HeadlessAnimator : public UIViewAnimator {
public:
    void animate(UIViewAnimationRecord record, std::function<void(bool finished)> completion) override;
    void addLayerAnimation(UIView& view, const std::string& key, const std::shared_ptr<CAAnimation>& animation) override;
};
