#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

// A pop-up of the my area: a view that dims what lies under it and holds a
// rounded panel, which bounces in and fades out.
class PopupPanelView : public UIView {
public:
    using Completion = std::function<void(bool finished)>;

    PopupPanelView(const CGRect& frame, CGSize panelSize);

    const std::shared_ptr<UIView>& containerView() const { return m_containerView; }

    // The panel scales through 0.01, 1.1, 0.9 and 1 while the view fades
    // in; the caller has added the view first.
    void showWithBounceAnimation();
    // After 0.2 s the view fades out in 0.4 s, removes itself and calls the
    // block.
    void dismissWithCompletionBlock(Completion completion);

private:
    std::shared_ptr<UIView> m_containerView;
};
