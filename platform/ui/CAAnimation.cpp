/*
 * Copies animations by their own type and tells whether one would ever end by itself.
 */
#include "platform/ui/CAAnimation.h"

#include <cmath>

std::shared_ptr<CAAnimation> CAAnimation::copy() const
{
    return std::make_shared<CAAnimation>(*this);
}

bool CAAnimation::isEndless() const
{
    // The largest double counts as endless too, like infinity.
    return std::isinf(repeatCount) || std::isinf(duration) || duration >= std::numeric_limits<double>::max();
}

std::shared_ptr<CAAnimation> CAPropertyAnimation::copy() const
{
    return std::make_shared<CAPropertyAnimation>(*this);
}
