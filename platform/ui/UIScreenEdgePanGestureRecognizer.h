#pragma once

#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

// A pan that begins only from an edge of the window: the first finger must
// come down within kEdgeWidth points of one of `edges`, otherwise the
// recognizer fails at once. The navigation controller's back swipe is one.
class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    static constexpr CGFloat kEdgeWidth = 20;

    explicit UIScreenEdgePanGestureRecognizer(Action action = {});

    unsigned edges() const { return m_edges; }
    void setEdges(unsigned edges) { m_edges = edges; }

    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent& event) override;

private:
    bool isNearEdge(const UITouch& touch) const;

    unsigned m_edges { UIRectEdgeNone };
};
