#pragma once

#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class UIImage;

// A value a view property or a layer animation can take.
using AnimatableValue = std::variant<CGFloat, CGPoint, CGSize, CGRect, CGAffineTransform, std::optional<UIColor>, std::shared_ptr<UIImage>>;

enum class CAMediaTimingFunction {
    Linear,
    EaseIn,
    EaseOut,
    EaseInEaseOut,
    Default,
};

enum class CAFillMode {
    Removed,
    Forwards,
    Backwards,
    Both,
};

// A layer animation added to a view with UIView::addAnimation_forKey. It
// does not change the view's properties: it only shows other values while
// it runs (so headless, where animations finish at once, nothing shows).
// The delegate's part is the two callbacks; didStop gets whether the
// animation ran to its end (false when it was removed first). A repeat
// count of infinity (kRepeatForever) runs until removed.
class CAAnimation {
public:
    static constexpr float kRepeatForever = std::numeric_limits<float>::infinity();

    CAAnimation() = default;
    virtual ~CAAnimation() = default;
    virtual std::shared_ptr<CAAnimation> copy() const;

    double duration { 0.25 };
    double beginTime { 0 };
    float repeatCount { 0 };
    bool autoreverses { false };
    bool removedOnCompletion { true };
    CAFillMode fillMode { CAFillMode::Removed };
    CAMediaTimingFunction timingFunction { CAMediaTimingFunction::Default };
    std::function<void()> didStart;
    std::function<void(bool finished)> didStop;

    // Runs for ever: an infinite repeat count or duration.
    bool isEndless() const;
};

// Animates one property ("opacity", "position", "transform.scale", ...).
class CAPropertyAnimation : public CAAnimation {
public:
    std::shared_ptr<CAAnimation> copy() const override;

    std::string keyPath;
};
