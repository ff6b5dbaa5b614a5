/*
 * Draws a view tree with cairo, taking geometry, background and alpha from the animator's
 * presentation and the other properties from the view. paintPlaced() moves the context into a
 * view's coordinates and applies its alpha; paintContentsAsShown() draws the view and calls
 * paintPlaced() for its subviews, so the two recurse down the tree. State is saved and restored
 * around each view, which keeps its placement and clip from its siblings.
 */
#include "platform/ui/ViewPainter.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimator.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// At or below this alpha a view is skipped together with its subviews.
constexpr CGFloat kInvisibleAlpha = 0.001;

bool isVisible(const UIView& view, const UIViewPresentation& shown)
{
    return !view.isHidden() && shown.alpha > kInvisibleAlpha;
}

void addShape(CGContext& context, const CGRect& rect, CGFloat radius)
{
    if (radius > 0)
        context.addRoundedRect(rect, radius);
    else
        context.addRect(rect);
}

// The shadow takes the shape of the bounds, so a view without a visible background casts none,
// whatever it draws.
bool hasShadow(const UIView& view, const UIViewPresentation& shown)
{
    return view.shadowOpacity() > 0 && view.shadowColor() && shown.backgroundColor && !shown.backgroundColor->isClear();
}

// A soft shadow without a blur filter: the shape, offset, drawn in layers
// that shrink from the blur radius outwards to the shape, each a share of
// the opacity.
void paintShadow(CGContext& context, const UIView& view, const UIViewPresentation& shown)
{
    const UIColor& color = *view.shadowColor();
    CGFloat radius = view.shadowRadius();
    CGRect shape = CGRectOffset(shown.bounds, view.shadowOffset().width, view.shadowOffset().height);
    // A radius of 4 gives 4 layers with spreads 3.5, 2.5, 1.5 and 0.5; a radius of 0 still gives
    // one layer, the size of the shape. The layers overlap towards the middle, so the shadow is
    // densest there and fades outwards.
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

void paintBackground(CGContext& context, const UIView& view, const UIViewPresentation& shown)
{
    const auto& background = shown.backgroundColor;
    if (!background || background->isClear())
        return;
    cairo_new_path(context.cairo());
    addShape(context, shown.bounds, view.cornerRadius());
    context.saveGState();
    context.setFillColor(*background);
    context.fillPath();
    context.restoreGState();
}

void paintBorder(CGContext& context, const UIView& view, const UIViewPresentation& shown)
{
    CGFloat width = view.borderWidth();
    const auto& color = view.borderColor();
    if (width <= 0 || !color || color->isClear())
        return;
    CGRect bounds = shown.bounds;
    // Half of a stroke falls on each side of its path, so moving the path in by half the width
    // keeps the border inside the bounds: width 2 and corner radius 10 give inset 1 and path
    // radius 9. The cap at half the size keeps a wide border from turning the rectangle inside
    // out.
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

// drawRect gets the view's own bounds; while the bounds animate, the drawing
// is clipped to the bounds shown. A view that clips to its rounded corners
// clips its own content to them too (a round avatar's picture).
void paintDrawing(CGContext& context, UIView& view, const UIViewPresentation& shown)
{
    CGRect bounds = view.bounds();
    context.saveGState();
    if (view.clipsToBounds() && view.cornerRadius() > 0) {
        cairo_new_path(context.cairo());
        addShape(context, shown.bounds, view.cornerRadius());
        context.clip();
    } else if (!view.contentMayExceedBounds()) {
        context.clipToRect(shown.bounds);
    }
    UIGraphicsPushContext(&context);
    view.drawRect(bounds);
    UIGraphicsPopContext();
    context.restoreGState();
}

bool isOutsideClip(const UIView& view, const UIViewPresentation& shown, const CGRect& clip)
{
    // A view may be skipped only if it clips, or has no subviews and keeps its content in its
    // bounds. Any other view is painted even when its frame misses the clip, since a subview may
    // reach into it.
    bool confined = view.clipsToBounds() || (view.subviews().empty() && !view.contentMayExceedBounds());
    if (!confined || view.shadowOpacity() > 0)
        return false;
    return !CGRectIntersectsRect(shown.frame(), clip);
}

void paintPlaced(CGContext& context, UIView& view, const UIViewPresentation& shown);

void paintContentsAsShown(CGContext& context, UIView& view, const UIViewPresentation& shown)
{
    if (hasShadow(view, shown))
        paintShadow(context, view, shown);
    paintBackground(context, view, shown);
    paintDrawing(context, view, shown);

    const auto& subviews = view.subviews();
    if (!subviews.empty()) {
        context.saveGState();
        if (view.clipsToBounds()) {
            cairo_new_path(context.cairo());
            addShape(context, shown.bounds, view.cornerRadius());
            context.clip();
        }
        // Read after the clip for the subviews is set, and in this view's coordinates, the same
        // space as the subviews' frames.
        CGRect clip = context.getClipBoundingBox();
        // By index: drawing must not change the tree, but if a drawRect
        // does, this stays within the list.
        const UIViewAnimator& animator = UIViewAnimator::current();
        for (size_t i = 0; i < subviews.size(); ++i) {
            UIView& subview = *subviews[i];
            if (subview.isHidden())
                continue;
            UIViewPresentation subviewShown = animator.presentation(subview);
            if (isVisible(subview, subviewShown) && !isOutsideClip(subview, subviewShown, clip))
                paintPlaced(context, subview, subviewShown);
        }
        context.restoreGState();
    }
    // Drawn last and outside the subviews' clip, so the border lies over them.
    paintBorder(context, view, shown);
}

void paintPlaced(CGContext& context, UIView& view, const UIViewPresentation& shown)
{
    cairo_t* cairo = context.cairo();
    cairo_save(cairo);
    if (CGAffineTransformIsIdentity(shown.transform)) {
        CGRect frame = shown.frame();
        // Puts the bounds origin on the frame origin: a frame at (10, 20) with bounds starting at
        // (0, 5) moves by (10, 15), so the point (0, 5) lands on (10, 20).
        cairo_translate(cairo, frame.origin.x - shown.bounds.origin.x, frame.origin.y - shown.bounds.origin.y);
    } else {
        context.concatCTM(shown.transformToSuperview());
    }
    bool group = shown.alpha < 1;
    // The view and its subviews are drawn into a group and faded as one; fading each part alone
    // would let the background show through the subviews.
    if (group)
        cairo_push_group(cairo);
    paintContentsAsShown(context, view, shown);
    if (group) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, shown.alpha);
    }
    cairo_restore(cairo);
}

}

// Both draw what the current animator shows, which is the view's own values
// unless an animation plays in a window.
void ViewPainter::paint(CGContext& context, UIView& view)
{
    UIViewPresentation shown = UIViewAnimator::current().presentation(view);
    if (isVisible(view, shown))
        paintPlaced(context, view, shown);
}

// Leaves out the placement, alpha and visibility test of paint(), so even a hidden view is drawn,
// in the context's current coordinates.
void ViewPainter::paintContents(CGContext& context, UIView& view)
{
    paintContentsAsShown(context, view, UIViewAnimator::current().presentation(view));
}
