#pragma once

#include <memory>
#include <string>
#include <vector>

class UIView;

// What a view would follow as the device tilts. A desktop does not tilt,
// so the effects are only kept with their views, for whoever asks.
class UIMotionEffect {
public:
    virtual ~UIMotionEffect() = default;
};

enum class UIInterpolatingMotionEffectType {
    TiltAlongHorizontalAxis,
    TiltAlongVerticalAxis,
};

// A key path moved between two values along one tilt.
class UIInterpolatingMotionEffect : public UIMotionEffect {
public:
    UIInterpolatingMotionEffect(std::string keyPath, UIInterpolatingMotionEffectType type)
        : keyPath(std::move(keyPath))
        , type(type)
    {
    }

    std::string keyPath;
    UIInterpolatingMotionEffectType type;
    double minimumRelativeValue = 0;
    double maximumRelativeValue = 0;
};

class UIMotionEffectGroup : public UIMotionEffect {
public:
    std::vector<std::shared_ptr<UIMotionEffect>> motionEffects;
};

// The motion effects of a view, in the order they were added.
void addMotionEffect(UIView& view, std::shared_ptr<UIMotionEffect> effect);
std::vector<std::shared_ptr<UIMotionEffect>> motionEffects(const UIView& view);
