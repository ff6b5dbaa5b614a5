#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIPageControl.h"

#include <memory>

// A page indicator that draws its own 7-point dots from two pictures, 3
// points apart from the left edge ("game_home_dot_h" for the current page,
// "game_home_dot_n" for the others). Two pages need 17 points.
class YellowColorPageControl : public UIPageControl {
public:
    explicit YellowColorPageControl(const CGRect& frame);

    void setCurrentPage(long page) override;
    void drawRect(const CGRect& rect) override;
    // Puts the pictures into dot subviews that take an image.
    void updateDots();

    float spacing() const { return m_kSpacing; }

private:
    void awakeFromNib();

    std::shared_ptr<UIImage> m_activeImage;
    std::shared_ptr<UIImage> m_inactiveImage;
    float m_kSpacing { 3.0f };
};
