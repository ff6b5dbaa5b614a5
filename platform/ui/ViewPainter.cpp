#include "platform/ui/ViewPainter.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kInvisibleAlpha = 0.001;

bool isVisible(const UIView& view)
{
    return !view.isHidden() && view.alpha() > kInvisibleAlpha;
}

void addShape(CGContext& context, const CGRect& rect, CGFloat radius)
{
    if (radius > 0)
        context.addRoundedRect(rect, radius);
    else
        context.addRect(rect);
}

bool hasShadow(const UIView& view)
{
    return view.shadowOpacity() > 0 && view.shadowColor() && view.backgroundColor() && !view.backgroundColor()->isClear();
}

// A soft shadow without a blur filter: the shape, offset, drawn in layers
// that shrink from the blur radius outwards to the shape, each a share of
// the opacity.
void paintShadow(CGContext& context, const UIView& view)
{
    const UIColor& color = *view.shadowColor();
    CGFloat radius = view.shadowRadius();
    CGRect shape = CGRectOffset(view.bounds(), view.shadowOffset().width, view.shadowOffset().height);
    int layers = std::clamp(static_cast<int>(std::ceil(radius)), 1, 8);
    CGFloat layerAlpha = color.alpha() * view.shadowOpacity() / layers;
    cairo_t* cairo = context.cairo();
    for (int i = 0; i < layers; ++i) {
        CGFloat spread = radius * (1 - (i + 0.5) / layers);
        cairo_new_path(cairo);
        addShape(context, CGRectInset(shape, -spread, -spread), view.cornerRadius() + spread);
        cairo_set_source_rgba(cairo, color.red(), color.green(), color.blue(), layerAlpha);
        cairo_fill(cairo);
    }
}

void paintBackground(CGContext& context, const UIView& view)
{
    const auto& background = view.backgroundColor();
    if (!background || background->isClear())
        return;
    cairo_new_path(context.cairo());
    addShape(context, view.bounds(), view.cornerRadius());
    context.saveGState();
    context.setFillColor(*background);
    context.fillPath();
    context.restoreGState();
}

void paintBorder(CGContext& context, const UIView& view)
{
    CGFloat width = view.borderWidth();
    const auto& color = view.borderColor();
    if (width <= 0 || !color || color->isClear())
        return;
    CGRect bounds = view.bounds();
    CGFloat inset = std::min({ width / 2, bounds.size.width / 2, bounds.size.height / 2 });
    cairo_t* cairo = context.cairo();
    cairo_new_path(cairo);
    addShape(context, CGRectInset(bounds, inset, inset), std::max(0.0, view.cornerRadius() - inset));
    context.saveGState();
    context.setStrokeColor(*color);
    cairo_set_line_width(cairo, width);
    context.strokePath();
    context.restoreGState();
}

void paintDrawing(CGContext& context, UIView& view)
{
    CGRect bounds = view.bounds();
    context.saveGState();
    if (!view.contentMayExceedBounds())
        context.clipToRect(bounds);
    UIGraphicsPushContext(&context);
    view.drawRect(bounds);
    UIGraphicsPopContext();
    context.restoreGState();
}

bool isOutsideClip(const UIView& view, const CGRect& clip)
{
    bool confined = view.clipsToBounds() || (view.subviews().empty() && !view.contentMayExceedBounds());
    if (!confined || view.shadowOpacity() > 0)
        return false;
    return !CGRectIntersectsRect(view.frame(), clip);
}

}

void ViewPainter::paint(CGContext& context, UIView& view)
{
    if (!isVisible(view))
        return;
    cairo_t* cairo = context.cairo();
    cairo_save(cairo);
    CGAffineTransform transform = view.transform();
    CGRect bounds = view.bounds();
    if (CGAffineTransformIsIdentity(transform)) {
        CGRect frame = view.frame();
        cairo_translate(cairo, frame.origin.x - bounds.origin.x, frame.origin.y - bounds.origin.y);
    } else {
        context.concatCTM(view.transformToSuperview());
    }
    bool group = view.alpha() < 1;
    if (group)
        cairo_push_group(cairo);
    paintContents(context, view);
    if (group) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, view.alpha());
    }
    cairo_restore(cairo);
}

void ViewPainter::paintContents(CGContext& context, UIView& view)
{
    if (hasShadow(view))
        paintShadow(context, view);
    paintBackground(context, view);
    paintDrawing(context, view);

    const auto& subviews = view.subviews();
    if (!subviews.empty()) {
        context.saveGState();
        if (view.clipsToBounds()) {
            cairo_new_path(context.cairo());
            addShape(context, view.bounds(), view.cornerRadius());
            context.clip();
        }
        CGRect clip = context.getClipBoundingBox();
        // By index: drawing must not change the tree, but if a drawRect
        // does, this stays within the list.
        for (size_t i = 0; i < subviews.size(); ++i) {
            UIView& subview = *subviews[i];
            if (isVisible(subview) && !isOutsideClip(subview, clip))
                paint(context, subview);
        }
        context.restoreGState();
    }
    paintBorder(context, view);
}
