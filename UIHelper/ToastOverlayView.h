#pragma once

#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

// The overlay that carries the toast: transparent, never touched, filling
// its superview, with a dark rounded box near the bottom holding the
// message. It fades in and out and stays in its superview while hidden.
class ToastOverlayView : public UIView {
public:
    static constexpr double fadeDuration = 0.3;
    static constexpr CGFloat cornerRadius = 4;
    static constexpr CGFloat padding = 12;

    ToastOverlayView();

    const std::string& message() const { return m_label->text(); }
    void setMessage(const std::string& message);
    CGFloat margin() const { return m_margin; }
    void setMargin(CGFloat margin);
    CGFloat yOffset() const { return m_yOffset; }
    void setYOffset(CGFloat offset);
    CGSize minSize() const { return m_minSize; }
    void setMinSize(CGSize size);

    // Fades in, cancelling a hide that an earlier message scheduled.
    void show();
    // Fades out after `delay` seconds; the hidden handler runs when the
    // fade-out has finished.
    void hideAfterDelay(double delay);
    bool isShown() const { return m_shown; }
    void setHiddenHandler(std::function<void()> handler) { m_hiddenHandler = std::move(handler); }

    const UIView& box() const { return *m_box; }
    const UILabel& label() const { return *m_label; }

    void layoutSubviews() override;

private:
    void hide();

    std::shared_ptr<UIView> m_box;
    std::shared_ptr<UILabel> m_label;
    CGFloat m_margin = 20;
    CGFloat m_yOffset = 0;
    CGSize m_minSize;
    bool m_shown = false;
    std::function<void()> m_hiddenHandler;
};
