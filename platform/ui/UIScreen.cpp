/*
 * Holds the size, scale and brightness of the one screen, made on the first call of mainScreen().
 */
#include "platform/ui/UIScreen.h"

#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>

static constexpr CGRect kDefaultBounds = CGRectMake(0, 0, 375, 667);
static constexpr CGFloat kDefaultScale = 2;
static constexpr CGFloat kStatusBarHeight = 20;

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

UIScreen::UIScreen()
    : m_bounds(kDefaultBounds)
    , m_scale(kDefaultScale)
{
}

CGRect UIScreen::applicationFrame() const
{
    return CGRectMake(0, kStatusBarHeight, m_bounds.size.width, m_bounds.size.height - kStatusBarHeight);
}

void UIScreen::setScale(CGFloat scale)
{
    // Zero, negative and NaN scales fail this test and leave the old one in place.
    if (scale > 0)
        m_scale = scale;
}

void UIScreen::setBrightness(CGFloat brightness)
{
    // std::clamp() passes NaN through, and NaN equals nothing, so it would be stored and ask for a
    // redraw.
    if (std::isnan(brightness))
        return;
    CGFloat held = std::clamp(brightness, CGFloat(0), CGFloat(1));
    if (held == m_brightness)
        return;
    m_brightness = held;
    UIWindow::requestDisplay();
}

void UIScreen::reset()
{
    m_bounds = kDefaultBounds;
    m_scale = kDefaultScale;
    m_brightness = 1;
}
