#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class WebPage;

// The page of a UIWebView on screen, inside its scroll view. In the desktop
// window it hands the page's widget to the window host wherever it is
// painted; headless it keeps the page's offscreen size at its own and draws
// the page's latest picture. Without an engine it draws nothing.
class WebContentView : public UIView {
public:
    explicit WebContentView(std::shared_ptr<WebPage> page);

    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void showOffscreenIfHeadless();

    std::shared_ptr<WebPage> m_page;
};
