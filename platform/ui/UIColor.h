#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class UIImage;
class CGContext;

// A colour as red, green, blue and alpha components from 0 to 1 (sRGB,
// not premultiplied), or a pattern that tiles an image. Colours are values:
// copy them freely. Where the platform allows "no colour" (a view without a
// background), the API takes std::optional<UIColor>.
class UIColor {
public:
    // Opaque black, like a colour made from all-zero components.
    UIColor() = default;
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

    static UIColor colorWithRed_green_blue_alpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static UIColor colorWithWhite_alpha(CGFloat white, CGFloat alpha);
    static UIColor colorWithHue_saturation_brightness_alpha(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha);
    // Fills tile the image from the origin of the view being drawn.
    static UIColor colorWithPatternImage(std::shared_ptr<UIImage> image);

    static UIColor clearColor();
    static UIColor blackColor();
    static UIColor darkGrayColor();
    static UIColor grayColor();
    static UIColor lightGrayColor();
    static UIColor whiteColor();
    static UIColor redColor();
    static UIColor greenColor();
    static UIColor blueColor();
    static UIColor cyanColor();
    static UIColor yellowColor();
    static UIColor magentaColor();
    static UIColor orangeColor();
    static UIColor purpleColor();
    static UIColor brownColor();
    static UIColor groupTableViewBackgroundColor();

    UIColor colorWithAlphaComponent(CGFloat alpha) const;

    CGFloat red() const { return m_red; }
    CGFloat green() const { return m_green; }
    CGFloat blue() const { return m_blue; }
    CGFloat alpha() const { return m_alpha; }
    const std::shared_ptr<UIImage>& patternImage() const { return m_patternImage; }
    bool isClear() const { return m_alpha <= 0 && !m_patternImage; }

    // Make this the fill and/or stroke colour of the current graphics context.
    void set() const;
    void setFill() const;
    void setStroke() const;

    bool operator==(const UIColor& other) const;

private:
    CGFloat m_red { 0 };
    CGFloat m_green { 0 };
    CGFloat m_blue { 0 };
    CGFloat m_alpha { 1 };
    std::shared_ptr<UIImage> m_patternImage;
};
