#pragma once

#include "platform/ui/CAAnimation.h"

// Several animations run together for the group's duration.
class CAAnimationGroup : public CAAnimation {
public:
    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CAAnimationGroup>(*this); }

    std::vector<std::shared_ptr<CAAnimation>> animations;
};
