#pragma once

#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <vector>

typedef struct _cairo cairo_t;
class UIImage;

enum class CGLineCap {
    Butt,
    Round,
    Square,
};

enum class CGLineJoin {
    Miter,
    Round,
    Bevel,
};

enum class CGPathDrawingMode {
    Fill,
    EOFill,
    Stroke,
    FillStroke,
    EOFillStroke,
};

enum class CGBlendMode {
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
};

// A drawing context: a thin layer over a cairo_t in points, origin top left,
// y growing downwards (the platform's UIKit coordinates). Views get one
// through UIGraphicsGetCurrentContext() inside drawRect; off-screen drawing
// makes one with UIGraphicsBeginImageContextWithOptions.
//
// Unlike Cairo, a context keeps separate fill and stroke colours and a global
// alpha, saved and restored with the rest of the graphics state.
class CGContext {
public:
    // Borrows `cairo` (takes its own reference).
    explicit CGContext(cairo_t* cairo);
    ~CGContext();
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    cairo_t* cairo() const { return m_cairo; }

    void saveGState();
    void restoreGState();

    void translateCTM(CGFloat tx, CGFloat ty);
    void scaleCTM(CGFloat sx, CGFloat sy);
    void rotateCTM(CGFloat angle);
    void concatCTM(const CGAffineTransform& transform);
    CGAffineTransform getCTM() const;

    void setFillColor(const UIColor& color);
    void setStrokeColor(const UIColor& color);
    void setRGBFillColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    void setRGBStrokeColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    const UIColor& fillColor() const { return m_state.fill; }
    const UIColor& strokeColor() const { return m_state.stroke; }
    void setAlpha(CGFloat alpha);
    CGFloat alpha() const { return m_state.alpha; }
    void setLineWidth(CGFloat width);
    void setLineCap(CGLineCap cap);
    void setLineJoin(CGLineJoin join);
    void setMiterLimit(CGFloat limit);
    void setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths);
    void setBlendMode(CGBlendMode mode);
    void setShouldAntialias(bool antialias);

    void beginPath();
    void moveToPoint(CGFloat x, CGFloat y);
    void addLineToPoint(CGFloat x, CGFloat y);
    void addCurveToPoint(CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
    void addQuadCurveToPoint(CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
    // Angles in radians; clockwise as the platform's C API counts it in
    // flipped UIKit coordinates (0: angles increase, which turns clockwise
    // on screen; 1: they decrease).
    void addArc(CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle, int clockwise);
    void addArcToPoint(CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius);
    void addRect(const CGRect& rect);
    void addEllipseInRect(const CGRect& rect);
    void addRoundedRect(const CGRect& rect, CGFloat cornerRadius);
    void closePath();
    bool isPathEmpty() const;

    void fillPath();
    void eoFillPath();
    void strokePath();
    void drawPath(CGPathDrawingMode mode);
    // Intersect the clip with the current path (which is consumed).
    void clip();
    void eoClip();
    void clipToRect(const CGRect& rect);
    CGRect getClipBoundingBox() const;

    void fillRect(const CGRect& rect);
    void strokeRect(const CGRect& rect);
    void strokeRectWithWidth(const CGRect& rect, CGFloat width);
    void clearRect(const CGRect& rect);
    void fillEllipseInRect(const CGRect& rect);
    void strokeEllipseInRect(const CGRect& rect);
    // Pairs of points, each pair one line.
    void strokeLineSegments(const std::vector<CGPoint>& points);
    // An upright picture into `rect` (the UIKit sense, not the flipped
    // Core Graphics one), honouring the context's alpha.
    void drawImage(const CGRect& rect, const UIImage& image);

    // Set the Cairo source for filling or stroking, the global alpha applied.
    void applyFillSource();
    void applyStrokeSource();

private:
    void applySource(const UIColor& color);

    struct State {
        UIColor fill { 0, 0, 0, 1 };
        UIColor stroke { 0, 0, 0, 1 };
        CGFloat alpha { 1 };
    };

    cairo_t* m_cairo;
    State m_state;
    std::vector<State> m_savedStates;
};
