#pragma once

#include "platform/foundation/NSObjectProtocol.h"

// Told the page a segmented page view moved to, by a segment or a swipe.
class SegmentedPageViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void segmentedPageChangeIndex(long) { }
};
