/*
 * Manages the current drawing context and off-screen image contexts with two stacks per thread.
 * Beginning an image context pushes to both: one stack owns the bitmap and its context, the other
 * holds plain pointers and also takes contexts pushed by callers. Reading the image copies the
 * newest bitmap, so it must come before the matching end call, which drops that bitmap. The UIRect
 * functions draw into the top of the pointer stack and do nothing if there is none.
 */
#include "platform/ui/UIGraphics.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace {

struct ImageContext {
    std::shared_ptr<CGImage> bitmap;
    // Declared after the bitmap so that it is destroyed first, while the bitmap is still held.
    std::unique_ptr<CGContext> context;
    CGFloat scale { 1 };
};

std::vector<CGContext*>& contextStack()
{
    thread_local std::vector<CGContext*> stack;
    return stack;
}

std::vector<ImageContext>& imageContextStack()
{
    thread_local std::vector<ImageContext> stack;
    return stack;
}

}

CGContext* UIGraphicsGetCurrentContext()
{
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back();
}

void UIGraphicsPushContext(CGContext* context)
{
    contextStack().push_back(context);
}

void UIGraphicsPopContext()
{
    auto& stack = contextStack();
    if (!stack.empty())
        stack.pop_back();
}

void UIGraphicsBeginImageContext(CGSize size)
{
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
}

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale)
{
    if (scale <= 0)
        scale = UIScreen::mainScreen().scale();
    ImageContext entry;
    entry.scale = scale;
    if (size.width > 0 && size.height > 0) {
        // Rounds up to keep a partial pixel: 10.2 points at scale 2 is 20.4, so 21 pixels.
        int width = static_cast<int>(std::ceil(size.width * scale));
        int height = static_cast<int>(std::ceil(size.height * scale));
        entry.bitmap = CGImage::create(width, height, !opaque);
    }
    if (entry.bitmap) {
        cairo_surface_t* surface = entry.bitmap->surface();
        cairo_surface_set_device_scale(surface, scale, scale);
        cairo_t* cairo = cairo_create(surface);
        entry.context = std::make_unique<CGContext>(cairo);
        // Drops the reference from cairo_create; the context used below must hold its own.
        cairo_destroy(cairo);
        if (opaque) {
            cairo_set_source_rgb(entry.context->cairo(), 0, 0, 0);
            cairo_paint(entry.context->cairo());
        }
    }
    // Pushed even when null, so that begin and end calls still pair up. The pointer must be read
    // before the move empties `entry`.
    contextStack().push_back(entry.context.get());
    imageContextStack().push_back(std::move(entry));
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext()
{
    auto& stack = imageContextStack();
    if (stack.empty() || !stack.back().bitmap)
        return nullptr;
    const ImageContext& entry = stack.back();
    const CGImage& source = *entry.bitmap;
    auto copy = CGImage::create(source.width(), source.height(), source.hasAlpha());
    if (!copy)
        return nullptr;
    std::copy(source.data(), source.data() + static_cast<size_t>(source.bytesPerRow()) * source.height(), copy->mutableData());
    copy->markDirty();
    return std::make_shared<UIImage>(std::move(copy), entry.scale, UIImageOrientation::Up);
}

void UIGraphicsEndImageContext()
{
    auto& stack = imageContextStack();
    if (stack.empty())
        return;
    CGContext* context = stack.back().context.get();
    auto& current = contextStack();
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
        if (*it == context) {
            // base() of a reverse iterator lies one element further on, so next(it).base() is the
            // match itself. Contexts pushed above it stay.
            current.erase(std::next(it).base());
            break;
        }
    }
    stack.pop_back();
}

void UIRectFill(const CGRect& rect)
{
    if (CGContext* context = UIGraphicsGetCurrentContext())
        context->fillRect(rect);
}

void UIRectFrame(const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    context->saveGState();
    context->setStrokeColor(context->fillColor());
    // Insetting by half the line width keeps the stroke inside: for an edge from 0 to 10 its
    // centre runs from 0.5 to 9.5.
    context->strokeRectWithWidth(CGRectInset(rect, 0.5, 0.5), 1);
    context->restoreGState();
}

void UIRectClip(const CGRect& rect)
{
    if (CGContext* context = UIGraphicsGetCurrentContext())
        context->clipToRect(rect);
}
