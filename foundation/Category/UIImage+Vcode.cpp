/*
 * Produces pictures by running a drawing callback inside a temporary bitmap context. One helper
 * opens the context, calls back, takes the picture and closes the context; the public functions
 * supply only the size and the drawing.
 */
#include "foundation/Category/UIImage+Vcode.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <functional>

namespace {

// The callback runs before this returns, so the lambdas may capture locals by reference. Without a
// context it is skipped, but the closing call still happens.
std::shared_ptr<UIImage> drawn(CGSize size, const std::function<void(CGContext&)>& draw)
{
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    if (auto* context = UIGraphicsGetCurrentContext())
        draw(*context);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

}

std::shared_ptr<UIImage> imageWithView_andFrame(UIView& view, const CGRect& rect)
{
    auto whole = drawn(view.frame().size, [&](CGContext& context) { view.renderInContext(context); });
    if (!whole)
        return nullptr;
    // Shifting by the negative origin moves the wanted corner to (0, 0): for a rect at (10, 20)
    // the whole picture is drawn at (-10, -20).
    return drawn(rect.size, [&](CGContext&) { whole->drawAtPoint({ -rect.origin.x, -rect.origin.y }); });
}

std::shared_ptr<UIImage> imageWithColor_andSize(const UIColor& color, CGSize size)
{
    return drawn(size, [&](CGContext& context) {
        context.setFillColor(color);
        context.fillRect({ { 0, 0 }, size });
    });
}

std::shared_ptr<UIImage> imageWithForegroundImage_andBackgroupImage(const std::shared_ptr<UIImage>& foreground,
    const std::shared_ptr<UIImage>& background)
{
    if (!background)
        return nullptr;
    CGSize size = background->size();
    // The background must be drawn first, or it would cover the foreground.
    return drawn(size, [&](CGContext&) {
        background->drawInRect({ { 0, 0 }, size });
        if (foreground)
            foreground->drawInRect({ { 0, 0 }, size });
    });
}
