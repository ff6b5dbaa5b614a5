/*
 * Holds a color as red, green, blue and alpha between 0 and 1, with an optional pattern image. The
 * constructor clamps its components, so the factories can pass raw values, and hue based colors
 * are converted to RGB on creation. The set methods hand the color to the current graphics
 * context.
 */
#include "platform/ui/UIColor.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

#include <algorithm>
#include <cmath>

static CGFloat clampComponent(CGFloat value)
{
    // std::clamp would let NaN through, and a NaN component would make a color unequal to itself.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

UIColor::UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : m_red(clampComponent(red))
    , m_green(clampComponent(green))
    , m_blue(clampComponent(blue))
    , m_alpha(clampComponent(alpha))
{
}

UIColor UIColor::colorWithRed_green_blue_alpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return UIColor(red, green, blue, alpha);
}

UIColor UIColor::colorWithWhite_alpha(CGFloat white, CGFloat alpha)
{
    return UIColor(white, white, white, alpha);
}

UIColor UIColor::colorWithHue_saturation_brightness_alpha(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha)
{
    hue = clampComponent(hue);
    saturation = clampComponent(saturation);
    brightness = clampComponent(brightness);
    if (saturation == 0)
        return UIColor(brightness, brightness, brightness, alpha);
    // Splits the hue circle into six sectors, in which one component stays at brightness, one at
    // the minimum p, and one rises (t) or falls (q). For hue 0.75 with full saturation and
    // brightness, sector is 4.5, index 4 and fraction 0.5, so p is 0, t is 0.5 and the result is
    // (0.5, 0, 1).
    CGFloat sector = hue * 6;
    // Hue 1 is the same red as hue 0. Left at 6 it would reach the default case with fraction 0
    // and give magenta.
    if (sector >= 6)
        sector = 0;
    int index = static_cast<int>(sector);
    CGFloat fraction = sector - index;
    CGFloat p = brightness * (1 - saturation);
    CGFloat q = brightness * (1 - saturation * fraction);
    CGFloat t = brightness * (1 - saturation * (1 - fraction));
    switch (index) {
    case 0: return UIColor(brightness, t, p, alpha);
    case 1: return UIColor(q, brightness, p, alpha);
    case 2: return UIColor(p, brightness, t, alpha);
    case 3: return UIColor(p, q, brightness, alpha);
    case 4: return UIColor(t, p, brightness, alpha);
    default: return UIColor(brightness, p, q, alpha);
    }
}

UIColor UIColor::colorWithPatternImage(std::shared_ptr<UIImage> image)
{
    // The components stay opaque black beside the image.
    UIColor color(0, 0, 0, 1);
    color.m_patternImage = std::move(image);
    return color;
}

UIColor UIColor::clearColor() { return UIColor(0, 0, 0, 0); }
UIColor UIColor::blackColor() { return UIColor(0, 0, 0, 1); }
UIColor UIColor::darkGrayColor() { return colorWithWhite_alpha(1.0 / 3, 1); }
UIColor UIColor::grayColor() { return colorWithWhite_alpha(0.5, 1); }
UIColor UIColor::lightGrayColor() { return colorWithWhite_alpha(2.0 / 3, 1); }
UIColor UIColor::whiteColor() { return UIColor(1, 1, 1, 1); }
UIColor UIColor::redColor() { return UIColor(1, 0, 0, 1); }
UIColor UIColor::greenColor() { return UIColor(0, 1, 0, 1); }
UIColor UIColor::blueColor() { return UIColor(0, 0, 1, 1); }
UIColor UIColor::cyanColor() { return UIColor(0, 1, 1, 1); }
UIColor UIColor::yellowColor() { return UIColor(1, 1, 0, 1); }
UIColor UIColor::magentaColor() { return UIColor(1, 0, 1, 1); }
UIColor UIColor::orangeColor() { return UIColor(1, 0.5, 0, 1); }
UIColor UIColor::purpleColor() { return UIColor(0.5, 0, 0.5, 1); }
UIColor UIColor::brownColor() { return UIColor(0.6, 0.4, 0.2, 1); }
// The divisor must be floating point: 239 / 255 in integers is 0.
UIColor UIColor::groupTableViewBackgroundColor() { return UIColor(239 / 255.0, 239 / 255.0, 244 / 255.0, 1); }

UIColor UIColor::colorWithAlphaComponent(CGFloat alpha) const
{
    // Working on a copy keeps the pattern image as well as the other components.
    UIColor color = *this;
    color.m_alpha = clampComponent(alpha);
    return color;
}

void UIColor::set() const
{
    setFill();
    setStroke();
}

void UIColor::setFill() const
{
    // Does nothing when no graphics context is current.
    if (CGContext* context = UIGraphicsGetCurrentContext())
        context->setFillColor(*this);
}

void UIColor::setStroke() const
{
    if (CGContext* context = UIGraphicsGetCurrentContext())
        context->setStrokeColor(*this);
}

bool UIColor::operator==(const UIColor& other) const
{
    // Components compare exactly, without tolerance. Pattern images compare by pointer, so two
    // separate images with equal pixels make different colors.
    return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue && m_alpha == other.m_alpha
        && m_patternImage == other.m_patternImage;
}
