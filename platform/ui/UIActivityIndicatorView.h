#pragma once

#include "platform/ui/UIView.h"
#include "platform/ui/ViewTicker.h"

enum class UIActivityIndicatorViewStyle : long {
    WhiteLarge = 0,
    White = 1,
    Gray = 2,
};

// The spinner: twelve spokes, 37 points across in the large style and 20
// otherwise, turning a step every 1/12 s while animating (a run-loop timer,
// so a TestClock holds it still). Hidden while stopped when
// hidesWhenStopped is on (the default), so a new one is hidden.
class UIActivityIndicatorView : public UIView {
public:
    static constexpr int kSpokes = 12;

    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return m_style; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    const std::optional<UIColor>& color() const { return m_color; }
    void setColor(const std::optional<UIColor>& color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;

private:
    void ensureTicking();

    UIActivityIndicatorViewStyle m_style;
    std::optional<UIColor> m_color;
    bool m_hidesWhenStopped { true };
    bool m_animating { false };
    int m_step { 0 };
    ViewTicker m_ticker;
};
