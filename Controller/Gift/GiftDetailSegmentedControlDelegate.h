#pragma once

class GiftDetailSegmentedControl;

// Told every tab tap, also on the tab already selected.
class GiftDetailSegmentedControlDelegate {
public:
    virtual ~GiftDetailSegmentedControlDelegate() = default;
    virtual void giftDetailSegmentedControl_selectedIndexChanged(GiftDetailSegmentedControl&, long) { }
};
