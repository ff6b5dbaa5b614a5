/*
 * Holds the values of an animation between two points, each optional so that an unset one differs
 * from zero.
 */
#pragma once

#include "platform/ui/CAAnimation.h"

#include <optional>

// From one value to another.
class CABasicAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(const std::string& keyPath)
    {
        auto animation = std::make_shared<CABasicAnimation>();
        animation->keyPath = keyPath;
        return animation;
    }

    // Copying is shallow: a picture held in a value is shared.
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CABasicAnimation>(*this); }

    std::optional<AnimatableValue> fromValue;
    std::optional<AnimatableValue> toValue;
    std::optional<AnimatableValue> byValue;
};
