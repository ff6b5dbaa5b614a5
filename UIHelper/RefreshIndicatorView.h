#pragma once

#include "UIHelper/GoalBarLayer.h"
#include "platform/ui/UIView.h"

#include <memory>

// A small ring that fills as a list is pulled (setPercent) and spins while
// it loads. While it spins its fill stays as it was.
class RefreshIndicatorView : public UIView {
public:
    static constexpr const char* kAnimationKey = "refreshAnimation";

    explicit RefreshIndicatorView(const CGRect& frame);

    void setPercent(double percent);
    double percent() const { return m_percentLayer->percent(); }
    void startRefreshAnimation();
    void startAnimation();
    void stopRefreshAnimation();
    bool isAnimating() const { return m_isAnimating; }

    const std::shared_ptr<GoalBarLayer>& percentLayer() const { return m_percentLayer; }

private:
    void addAnimationLayer();
    void animationDidStart();
    void animationDidStop(bool finished);

    std::shared_ptr<GoalBarLayer> m_percentLayer;
    bool m_isAnimating { false };
};
