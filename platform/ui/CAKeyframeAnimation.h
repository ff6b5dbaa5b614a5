#pragma once

#include "platform/ui/CAAnimation.h"

enum class CAAnimationCalculationMode {
    Linear,
    Discrete,
    Paced,
};

// Through a list of values, at key times from 0 to 1 (evenly spread when
// none are given).
class CAKeyframeAnimation : public CAPropertyAnimation {
public:
    static std::shared_ptr<CAKeyframeAnimation> animationWithKeyPath(const std::string& keyPath)
    {
        auto animation = std::make_shared<CAKeyframeAnimation>();
        animation->keyPath = keyPath;
        return animation;
    }

    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CAKeyframeAnimation>(*this); }

    std::vector<AnimatableValue> values;
    std::vector<double> keyTimes;
    CAAnimationCalculationMode calculationMode { CAAnimationCalculationMode::Linear };
};
