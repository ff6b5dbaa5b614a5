#pragma once

#include "platform/ui/UIView.h"

// The list area under a search box. It reaches down to the bottom of the
// screen so that its list can grow, but only what it holds takes touches:
// where no list is shown, a touch goes through to what lies under it, such
// as the hot words of the search screen while the field is being edited.
class SearchWordView : public UIView {
public:
    using UIView::UIView;

    UIView* hitTest_withEvent(CGPoint point, const UIEvent* event) override;
};
