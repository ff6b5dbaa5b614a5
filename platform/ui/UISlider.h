#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

#include <map>

// A value between minimumValue and maximumValue chosen by dragging a thumb
// along a track. Dragging starts only on the thumb (with 10 points of
// slop) and moves the value by the distance dragged; a continuous slider
// sends value-changed on every move, another one when the finger lifts.
// Thumb and track images per state replace the drawn ones (falling back to
// the normal state's).
class UISlider : public UIControl {
public:
    static constexpr CGSize kDefaultThumbSize { 28, 28 };
    static constexpr CGFloat kTrackHeight = 2;

    UISlider();
    explicit UISlider(const CGRect& frame);

    float value() const { return m_value; }
    void setValue(float value);
    void setValue_animated(float value, bool animated);
    float minimumValue() const { return m_minimum; }
    void setMinimumValue(float minimum);
    float maximumValue() const { return m_maximum; }
    void setMaximumValue(float maximum);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    const std::optional<UIColor>& minimumTrackTintColor() const { return m_minimumTrackTint; }
    void setMinimumTrackTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& maximumTrackTintColor() const { return m_maximumTrackTint; }
    void setMaximumTrackTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(const std::optional<UIColor>& color);

    void setThumbImage_forState(const std::shared_ptr<UIImage>& image, unsigned state);
    std::shared_ptr<UIImage> thumbImageForState(unsigned state) const;
    void setMinimumTrackImage_forState(const std::shared_ptr<UIImage>& image, unsigned state);
    std::shared_ptr<UIImage> minimumTrackImageForState(unsigned state) const;
    void setMaximumTrackImage_forState(const std::shared_ptr<UIImage>& image, unsigned state);
    std::shared_ptr<UIImage> maximumTrackImageForState(unsigned state) const;
    std::shared_ptr<UIImage> currentThumbImage() const { return thumbImageForState(state()); }

    virtual CGRect trackRectForBounds(const CGRect& bounds) const;
    virtual CGRect thumbRectForBounds_trackRect_value(const CGRect& bounds, const CGRect& track, float value) const;

    CGSize sizeThatFits(CGSize size) const override;
    bool beginTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;
    bool continueTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;
    void endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent* event) override;
    void drawRect(const CGRect& rect) override;

private:
    using ImagesByState = std::map<unsigned, std::shared_ptr<UIImage>>;
    static std::shared_ptr<UIImage> imageFor(const ImagesByState& images, unsigned state);
    CGSize thumbSize() const;
    float clamped(float value) const;

    float m_value { 0 };
    float m_minimum { 0 };
    float m_maximum { 1 };
    bool m_continuous { true };
    std::optional<UIColor> m_minimumTrackTint;
    std::optional<UIColor> m_maximumTrackTint;
    std::optional<UIColor> m_thumbTint;
    ImagesByState m_thumbImages;
    ImagesByState m_minimumTrackImages;
    ImagesByState m_maximumTrackImages;
    // Touch x minus thumb centre when the drag began.
    CGFloat m_grabOffset { 0 };
    bool m_changedWhileTracking { false };
};
