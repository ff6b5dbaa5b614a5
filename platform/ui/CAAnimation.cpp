#include "platform/ui/CAAnimation.h"

#include <cmath>

std::shared_ptr<CAAnimation> CAAnimation::copy() const
{
    return std::make_shared<CAAnimation>(*this);
}

bool CAAnimation::isEndless() const
{
    return std::isinf(repeatCount) || std::isinf(duration) || duration >= std::numeric_limits<double>::max();
}

double CAAnimation::activeDuration() const
{
    if (isEndless())
        return std::numeric_limits<double>::infinity();
    double cycles = repeatCount > 0 ? repeatCount : 1;
    return duration * cycles * (autoreverses ? 2 : 1);
}

std::shared_ptr<CAAnimation> CAPropertyAnimation::copy() const
{
    return std::make_shared<CAPropertyAnimation>(*this);
}
