#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class GameDetailVideoMoreButton;

// Told which tile of a video tile strip was tapped.
class GameDetailVideoMoreButtonDelegate : public virtual NSObjectProtocol {
public:
    virtual void didSelectItem_atIndex(GameDetailVideoMoreButton&, long) { }
};
