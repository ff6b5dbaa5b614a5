#pragma once

#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

// A one-line title that runs sideways like a marquee, 40 points a second
// without end, when it is wider than its box; a title that fits stands
// still and centred. A second copy of the text follows the first so the
// run has no gap.
class LampText : public UIView {
public:
    static constexpr double kSecondsPerPoint = 0.025;

    explicit LampText(const CGRect& frame);

    const std::string& text() const { return m_text; }
    // Setting a text (the same one too) restarts the run.
    void setText(const std::string& text);
    const UIFont& font() const { return m_font; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(NSTextAlignment alignment);
    // Kept for owners; not used by the control.
    int32_t motionWidth() const { return m_motionWidth; }
    void setMotionWidth(int32_t width) { m_motionWidth = width; }

    void startLampAnimation();
    bool willAnimationForText(const std::string& text) const;
    void lampAnimation();

    float animationTime() const { return m_animationTime; }
    const std::shared_ptr<UILabel>& label1() const { return m_label1; }
    const std::shared_ptr<UILabel>& label2() const { return m_label2; }

private:
    void awakeFromNib();
    CGFloat widthOfText(const std::string& text) const;

    std::shared_ptr<UILabel> m_label1;
    std::shared_ptr<UILabel> m_label2;
    float m_animationTime { 0 };
    int32_t m_motionWidth { 0 };
    std::string m_text;
    UIFont m_font;
    UIColor m_textColor { UIColor::blackColor() };
    NSTextAlignment m_textAlignment { NSTextAlignment::Left };
};
