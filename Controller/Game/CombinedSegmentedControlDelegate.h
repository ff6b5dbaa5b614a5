#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class CombinedSegmentedControl;

// Told the selected item of a combined segmented control, also when the
// index is set in code or stays the same.
class CombinedSegmentedControlDelegate : public virtual NSObjectProtocol {
public:
    virtual void segmentedControlSelected_atIndex(CombinedSegmentedControl&, long) { }
};
