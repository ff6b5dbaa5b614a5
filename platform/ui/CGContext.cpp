/*
 * Draws paths, shapes and pictures on a cairo context through calls in the platform's style. The
 * path, transform, clip, line settings and blend mode live in cairo, while the fill colour, stroke
 * colour and alpha live in m_state; saving and restoring the state moves both together. Path calls
 * add to cairo's current path, which a later fill, stroke or clip uses up, and a colour becomes
 * cairo's source only when painting. Helpers that paint or clip a whole shape start a new path, so
 * a path under construction is lost when they are called.
 */
#include "platform/ui/CGContext.h"

#include "platform/ui/UIImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

// Takes a reference of its own, which the destructor drops; the caller still has to release the
// one it holds.
CGContext::CGContext(cairo_t* cairo)
    : m_cairo(cairo_reference(cairo))
{
}

CGContext::~CGContext()
{
    cairo_destroy(m_cairo);
}

void CGContext::saveGState()
{
    cairo_save(m_cairo);
    // Pushed along with cairo's own stack, which knows nothing of these colours and the alpha; the
    // two must stay the same depth.
    m_savedStates.push_back(m_state);
}

void CGContext::restoreGState()
{
    // An unmatched restore is ignored, since passing it on would leave the cairo context in a
    // lasting error state.
    if (m_savedStates.empty())
        return;
    cairo_restore(m_cairo);
    m_state = m_savedStates.back();
    m_savedStates.pop_back();
}

// These act before the transform already set, so each call works in the coordinates left by the
// earlier ones.
void CGContext::translateCTM(CGFloat tx, CGFloat ty) { cairo_translate(m_cairo, tx, ty); }
void CGContext::scaleCTM(CGFloat sx, CGFloat sy) { cairo_scale(m_cairo, sx, sy); }
void CGContext::rotateCTM(CGFloat angle) { cairo_rotate(m_cairo, angle); }

void CGContext::concatCTM(const CGAffineTransform& t)
{
    cairo_matrix_t matrix;
    // cairo takes xx, yx, xy, yy, x0, y0, which is a, b, c, d, tx, ty in the same order; getCTM
    // reads them back the same way.
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(m_cairo, &matrix);
}

CGAffineTransform CGContext::getCTM() const
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cairo, &m);
    return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
}

// Colours are only remembered here, because cairo has a single source that fills and strokes must
// share.
void CGContext::setFillColor(const UIColor& color) { m_state.fill = color; }
void CGContext::setStrokeColor(const UIColor& color) { m_state.stroke = color; }

void CGContext::setRGBFillColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    m_state.fill = UIColor(red, green, blue, alpha);
}

void CGContext::setRGBStrokeColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    m_state.stroke = UIColor(red, green, blue, alpha);
}

// Multiplied into a plain colour's own alpha when painting: 0.5 here and 0.5 in the colour paint
// at 0.25.
void CGContext::setAlpha(CGFloat alpha) { m_state.alpha = std::clamp(alpha, 0.0, 1.0); }
void CGContext::setLineWidth(CGFloat width) { cairo_set_line_width(m_cairo, width); }

void CGContext::setLineCap(CGLineCap cap)
{
    switch (cap) {
    case CGLineCap::Butt: cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_BUTT); break;
    case CGLineCap::Round: cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND); break;
    case CGLineCap::Square: cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_SQUARE); break;
    }
}

void CGContext::setLineJoin(CGLineJoin join)
{
    switch (join) {
    case CGLineJoin::Miter: cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_MITER); break;
    case CGLineJoin::Round: cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND); break;
    case CGLineJoin::Bevel: cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_BEVEL); break;
    }
}

void CGContext::setMiterLimit(CGFloat limit) { cairo_set_miter_limit(m_cairo, limit); }

void CGContext::setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths)
{
    // An empty list gives a count of 0, which cairo takes as a solid line.
    cairo_set_dash(m_cairo, lengths.data(), static_cast<int>(lengths.size()), phase);
}

static cairo_operator_t cairoOperator(CGBlendMode mode)
{
    switch (mode) {
    case CGBlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case CGBlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case CGBlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case CGBlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case CGBlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case CGBlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case CGBlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case CGBlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case CGBlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case CGBlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case CGBlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case CGBlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case CGBlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case CGBlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    }
    // A mode not listed above paints as Normal.
    return CAIRO_OPERATOR_OVER;
}

void CGContext::setBlendMode(CGBlendMode mode) { cairo_set_operator(m_cairo, cairoOperator(mode)); }

void CGContext::setShouldAntialias(bool antialias)
{
    cairo_set_antialias(m_cairo, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGContext::beginPath() { cairo_new_path(m_cairo); }
void CGContext::moveToPoint(CGFloat x, CGFloat y) { cairo_move_to(m_cairo, x, y); }

void CGContext::addLineToPoint(CGFloat x, CGFloat y)
{
    // A line without a starting point becomes a move, and the next line starts from there.
    if (!cairo_has_current_point(m_cairo))
        cairo_move_to(m_cairo, x, y);
    else
        cairo_line_to(m_cairo, x, y);
}

void CGContext::addCurveToPoint(CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y)
{
    cairo_curve_to(m_cairo, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGContext::addQuadCurveToPoint(CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y)
{
    // Without a current point the curve starts at its control point.
    double x0 = cpx, y0 = cpy;
    if (cairo_has_current_point(m_cairo))
        cairo_get_current_point(m_cairo, &x0, &y0);
    // A quadratic curve equals a cubic whose control points lie two thirds of the way from each
    // end to the quadratic one: from 0 to 6 with cpx 3 they fall at 2 and 4.
    cairo_curve_to(m_cairo, x0 + 2.0 / 3 * (cpx - x0), y0 + 2.0 / 3 * (cpy - y0),
        x + 2.0 / 3 * (cpx - x), y + 2.0 / 3 * (cpy - y), x, y);
}

void CGContext::addArc(CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle, int clockwise)
{
    // A non-zero flag runs through decreasing angles, which looks anticlockwise where y grows
    // downwards.
    if (clockwise)
        cairo_arc_negative(m_cairo, x, y, radius, startAngle, endAngle);
    else
        cairo_arc(m_cairo, x, y, radius, startAngle, endAngle);
}

void CGContext::addArcToPoint(CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius)
{
    double x0 = x1, y0 = y1;
    if (cairo_has_current_point(m_cairo))
        cairo_get_current_point(m_cairo, &x0, &y0);
    // The arc is tangent to the lines (p0, p1) and (p1, p2).
    double ux = x0 - x1, uy = y0 - y1, vx = x2 - x1, vy = y2 - y1;
    double lengthU = std::hypot(ux, uy), lengthV = std::hypot(vx, vy);
    double cross = ux * vy - uy * vx;
    // A zero cross product means the three points lie on one line, and a zero length that two
    // coincide; neither makes a corner to round, so a line to (x1, y1) is drawn instead.
    if (radius <= 0 || lengthU == 0 || lengthV == 0 || cross == 0) {
        addLineToPoint(x1, y1);
        return;
    }
    ux /= lengthU;
    uy /= lengthU;
    vx /= lengthV;
    vy /= lengthV;
    // Rounding can push the product slightly past 1, where acos would give NaN.
    double angle = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
    // Take a corner at (10, 0) between (0, 0) and (10, 10) with radius 5: the angle is pi / 2 and
    // the distance 5, so the arc starts at (5, 0), ends at (10, 5) and has its centre at (5, 5).
    double tangentDistance = radius / std::tan(angle / 2);
    double startX = x1 + ux * tangentDistance, startY = y1 + uy * tangentDistance;
    double endX = x1 + vx * tangentDistance, endY = y1 + vy * tangentDistance;
    double bisectorX = ux + vx, bisectorY = uy + vy;
    double bisectorLength = std::hypot(bisectorX, bisectorY);
    // The centre lies on the line halving the corner, further out than the tangent points.
    double centerDistance = radius / std::sin(angle / 2);
    double centerX = x1 + bisectorX / bisectorLength * centerDistance;
    double centerY = y1 + bisectorY / bisectorLength * centerDistance;
    // The two angles may lie either side of the jump at pi: from 3 to -3 the plain difference is
    // -6, which the remainder below turns into about 0.28.
    double startAngle = std::atan2(startY - centerY, startX - centerX);
    double endAngle = std::atan2(endY - centerY, endX - centerX);
    // The arc is always the short way round between the tangent points.
    double sweep = std::remainder(endAngle - startAngle, 2 * std::numbers::pi);
    addLineToPoint(startX, startY);
    if (sweep > 0)
        cairo_arc(m_cairo, centerX, centerY, radius, startAngle, startAngle + sweep);
    else
        cairo_arc_negative(m_cairo, centerX, centerY, radius, startAngle, startAngle + sweep);
}

void CGContext::addRect(const CGRect& rect)
{
    cairo_rectangle(m_cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void CGContext::addEllipseInRect(const CGRect& rect)
{
    CGRect r = CGRectStandardize(rect);
    if (r.size.width <= 0 || r.size.height <= 0)
        return;
    // The ellipse is a unit circle under a temporary scale; a 100 by 50 rect gives radii 50 and
    // 25. The path is not part of cairo's saved state, so the restore brings back the transform
    // and keeps the new curve.
    cairo_save(m_cairo);
    cairo_translate(m_cairo, CGRectGetMidX(r), CGRectGetMidY(r));
    cairo_scale(m_cairo, r.size.width / 2, r.size.height / 2);
    // Without this, cairo would draw a line from the previous point to the start of the arc.
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(m_cairo);
    cairo_restore(m_cairo);
}

void CGContext::addRoundedRect(const CGRect& rect, CGFloat cornerRadius)
{
    CGRect r = CGRectStandardize(rect);
    // Held to half the shorter side so that the corners cannot overlap: 30 in a 100 by 40 rect
    // becomes 20.
    CGFloat radius = std::min({ cornerRadius, r.size.width / 2, r.size.height / 2 });
    if (radius <= 0) {
        addRect(r);
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    double minX = r.origin.x, minY = r.origin.y, maxX = CGRectGetMaxX(r), maxY = CGRectGetMaxY(r);
    cairo_new_sub_path(m_cairo);
    // Corners run from top right through growing angles, and cairo_arc adds each straight edge by
    // joining the last end to the next start.
    cairo_arc(m_cairo, maxX - radius, minY + radius, radius, -quarter, 0);
    cairo_arc(m_cairo, maxX - radius, maxY - radius, radius, 0, quarter);
    cairo_arc(m_cairo, minX + radius, maxY - radius, radius, quarter, 2 * quarter);
    cairo_arc(m_cairo, minX + radius, minY + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(m_cairo);
}

void CGContext::closePath() { cairo_close_path(m_cairo); }

bool CGContext::isPathEmpty() const
{
    // The copy belongs to this method and must be destroyed, so the count is read first.
    cairo_path_t* path = cairo_copy_path(m_cairo);
    bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

void CGContext::applySource(const UIColor& color)
{
    const auto& pattern = color.patternImage();
    if (!pattern || !pattern->CGImage()) {
        cairo_set_source_rgba(m_cairo, color.red(), color.green(), color.blue(), color.alpha() * m_state.alpha);
        return;
    }
    cairo_pattern_t* source = cairo_pattern_create_for_surface(pattern->CGImage()->surface());
    cairo_matrix_t matrix;
    // The matrix maps user space to picture pixels, so at a scale of 2 a picture 20 pixels wide
    // repeats every 10 points.
    cairo_matrix_init_scale(&matrix, pattern->scale(), pattern->scale());
    cairo_pattern_set_matrix(source, &matrix);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    cairo_set_source(m_cairo, source);
    // The context holds its own reference to the pattern by now.
    cairo_pattern_destroy(source);
}

void CGContext::applyFillSource() { applySource(m_state.fill); }
void CGContext::applyStrokeSource() { applySource(m_state.stroke); }

void CGContext::fillPath()
{
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
    applyFillSource();
    cairo_fill(m_cairo);
}

void CGContext::eoFillPath()
{
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_EVEN_ODD);
    applyFillSource();
    cairo_fill(m_cairo);
    // Winding is the resting rule; clearRect, for one, fills without setting a rule.
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
}

void CGContext::strokePath()
{
    applyStrokeSource();
    cairo_stroke(m_cairo);
}

void CGContext::drawPath(CGPathDrawingMode mode)
{
    bool evenOdd = mode == CGPathDrawingMode::EOFill || mode == CGPathDrawingMode::EOFillStroke;
    bool fill = mode != CGPathDrawingMode::Stroke;
    bool stroke = mode == CGPathDrawingMode::Stroke || mode == CGPathDrawingMode::FillStroke || mode == CGPathDrawingMode::EOFillStroke;
    if (fill) {
        cairo_set_fill_rule(m_cairo, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        applyFillSource();
        // The path is kept for a stroke to follow, which then lies over the edge of the fill; the
        // new path at the end drops it.
        cairo_fill_preserve(m_cairo);
        cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
    }
    if (stroke) {
        applyStrokeSource();
        cairo_stroke_preserve(m_cairo);
    }
    cairo_new_path(m_cairo);
}

void CGContext::clip()
{
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
    // This narrows the clip already in force and clears the path; to widen the clip again, save
    // the state before and restore it afterwards.
    cairo_clip(m_cairo);
}

void CGContext::eoClip()
{
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(m_cairo);
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
}

void CGContext::clipToRect(const CGRect& rect)
{
    // Points left from an unfinished path would otherwise become part of the clip.
    cairo_new_path(m_cairo);
    addRect(rect);
    cairo_clip(m_cairo);
}

CGRect CGContext::getClipBoundingBox() const
{
    double x1, y1, x2, y2;
    // The extents are in user space: a clip 100 device units wide reads as 50 under a scale of 2.
    cairo_clip_extents(m_cairo, &x1, &y1, &x2, &y2);
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

void CGContext::fillRect(const CGRect& rect)
{
    cairo_new_path(m_cairo);
    addRect(rect);
    fillPath();
}

void CGContext::strokeRect(const CGRect& rect)
{
    cairo_new_path(m_cairo);
    addRect(rect);
    strokePath();
}

void CGContext::strokeRectWithWidth(const CGRect& rect, CGFloat width)
{
    // Only cairo's line width changes, so m_state needs no saving.
    cairo_save(m_cairo);
    cairo_set_line_width(m_cairo, width);
    strokeRect(rect);
    cairo_restore(m_cairo);
}

void CGContext::clearRect(const CGRect& rect)
{
    cairo_save(m_cairo);
    // Clearing ignores the source, so no colour is applied; the restore brings back the blend
    // mode.
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(m_cairo);
    addRect(rect);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

void CGContext::fillEllipseInRect(const CGRect& rect)
{
    cairo_new_path(m_cairo);
    // An empty rect adds nothing, which leaves the path empty.
    addEllipseInRect(rect);
    fillPath();
}

void CGContext::strokeEllipseInRect(const CGRect& rect)
{
    cairo_new_path(m_cairo);
    addEllipseInRect(rect);
    strokePath();
}

void CGContext::strokeLineSegments(const std::vector<CGPoint>& points)
{
    cairo_new_path(m_cairo);
    // Points are taken in pairs: five points give two separate lines and the last is left out.
    // Adding 1 to i, rather than taking 1 from the size, keeps an empty list from wrapping round.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        cairo_move_to(m_cairo, points[i].x, points[i].y);
        cairo_line_to(m_cairo, points[i + 1].x, points[i + 1].y);
    }
    strokePath();
}

void CGContext::drawImage(const CGRect& rect, const UIImage& image)
{
    // Normal blending is passed whatever setBlendMode was given.
    image.draw(*this, rect, 1, CGBlendMode::Normal);
}
