#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class CGImage;
class WebPage;

// The page of a UIWebView on screen, inside its scroll view. In the desktop
// window it hands the page's widget to the window host wherever it is
// painted, and draws the page's picture under the views that lie over it;
// headless it keeps the page's offscreen size at its own and draws the
// page's latest picture. Without an engine it draws nothing.
class WebContentView : public UIView {
public:
    explicit WebContentView(std::shared_ptr<WebPage> page);

    void drawRect(const CGRect& rect) override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void showOffscreenIfHeadless();
    void drawPicture(const std::shared_ptr<CGImage>& picture, double pixelsPerPoint);

    std::shared_ptr<WebPage> m_page;
};
