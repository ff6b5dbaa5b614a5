/*
 * Draws a placeholder picture in an offscreen context: first the grey fill, then the logo over it,
 * if there is one.
 */
#include "foundation/Category/UIImage+TempImage.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

std::shared_ptr<UIImage> placeholderImageWithSize(CGSize size)
{
    CGSize canvas { size.width * 2, size.height * 2 };
    UIGraphicsBeginImageContextWithOptions(canvas, false, 1);
    if (auto* context = UIGraphicsGetCurrentContext()) {
        context->setFillColor(colorWithHexString("#f0f0f0").value_or(UIColor::whiteColor()));
        context->fillRect({ { 0, 0 }, canvas });
        if (auto logo = UIImage::imageNamed("placeholder-logo")) {
            // On a canvas 200 wide a logo 60 wide starts at x = 70. A logo larger than the canvas
            // gets a negative offset and is cut evenly on both sides.
            CGSize own = logo->size();
            logo->drawInRect({ (canvas.width - own.width) / 2, (canvas.height - own.height) / 2, own.width, own.height });
        }
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}
