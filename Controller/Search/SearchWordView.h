#pragma once

#include "platform/ui/UIView.h"

#include <functional>

// The list area under a search box. It reaches down to the bottom of the
// screen so that its list can grow. While it shows no list only what it
// holds takes touches: a touch goes through to what lies under it, such as
// the hot words of the search screen while the field is being edited.
// While it shows a list it covers what lies under it, and a touch beside
// the list is told to `touchedBeside`.
class SearchWordView : public UIView {
public:
    using UIView::UIView;

    void setCovering(bool covering);
    bool isCovering() const { return m_covering; }
    void setTouchedBeside(std::function<void()> touched) { m_touchedBeside = std::move(touched); }

    UIView* hitTest_withEvent(CGPoint point, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;

private:
    bool m_covering { false };
    std::function<void()> m_touchedBeside;
};
