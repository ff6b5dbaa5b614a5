#pragma once

class CGContext;
class UIView;

// Draws view trees with Cairo: for each visible view its shadow,
// background, drawRect content, subviews and border, with its position,
// transform, alpha and clipping (see UIView for the order). Views without
// subviews, and clipping views, that lie wholly outside the current clip are
// skipped.
class ViewPainter {
public:
    // Draws `view` placed in its superview: the context is in the
    // superview's coordinates.
    static void paint(CGContext& context, UIView& view);
    // Draws `view`'s content and subviews in its own coordinates.
    static void paintContents(CGContext& context, UIView& view);
};
