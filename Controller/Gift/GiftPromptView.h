#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UILabel;

// The banner above the action bar telling the issue time, with the
// reminder button, while the issue is at least five minutes away.
class GiftPromptView : public UIView {
public:
    static constexpr CGFloat kHeight = 40;
    // The space the action bar takes below the banner.
    static constexpr CGFloat kBarSpace = 64;

    static std::shared_ptr<GiftPromptView> loadFromXib();
    explicit GiftPromptView(const CGRect& frame);

    void setStartTime(double time);
    double startTime() const { return m_startTime; }
    void showFromBottomAnimatedWithBlock(std::function<void()> completion);
    void hideIntoBottomAnimatedWithBlock(std::function<void()> completion);

    const std::shared_ptr<UILabel>& label() const { return m_label; }
    const std::shared_ptr<UIButton>& button() const { return m_button; }

private:
    std::shared_ptr<UILabel> m_label;
    std::shared_ptr<UIButton> m_button;
    double m_startTime = 0;
};
