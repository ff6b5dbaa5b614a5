#pragma once

#include "platform/ui/UIControl.h"

// An on/off switch of the platform's fixed size (51 x 31 points): a tap
// toggles it and sends value-changed; setOn sends nothing.
class UISwitch : public UIControl {
public:
    static constexpr CGSize kSize { 51, 31 };

    UISwitch();
    explicit UISwitch(const CGRect& frame);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setOn_animated(bool on, bool animated);
    const std::optional<UIColor>& onTintColor() const { return m_onTintColor; }
    void setOnTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& thumbTintColor() const { return m_thumbTintColor; }
    void setThumbTintColor(const std::optional<UIColor>& color);

    void setFrame(const CGRect& frame) override;
    CGSize sizeThatFits(CGSize) const override { return kSize; }
    void endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;
    void drawRect(const CGRect& rect) override;

private:
    bool m_on { false };
    std::optional<UIColor> m_onTintColor;
    std::optional<UIColor> m_thumbTintColor;
};
