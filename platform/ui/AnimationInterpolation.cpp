/*
 * Works out what an animation shows at a given moment. cycleProgress turns elapsed time into a
 * position within the cycle, easedProgress bends a position along a timing curve, and
 * interpolateAnimatable blends two values by the resulting fraction. presentationValue and
 * setPresentationValue read and write a shown view's state by key path. Transforms are split into
 * scale, shear, angle and translation for blending and for single-part access, then composed
 * again. Nothing is kept between calls.
 */
#include "platform/ui/AnimationInterpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A timing curve from (0, 0) to (1, 1) with two free control points; x is time and y is progress.
struct CubicBezier {
    double x1, y1, x2, y2;

    static double at(double p1, double p2, double s)
    {
        // B(s) with the end points fixed at 0 and 1.
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    }

    // The derivative of at with respect to s, which Newton's method divides by.
    static double slope(double p1, double p2, double s)
    {
        double u = 1 - s;
        return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
    }

    // Finds the s at which the curve's x equals the given time, then returns y at that s. For
    // ease-in-out at 0.5, s = 0.5 gives x = 0.1575 + 0.2175 + 0.125 = 0.5 at the first try, and y
    // is 0.5 too.
    double solve(double x) const
    {
        if (x <= 0)
            return 0;
        if (x >= 1)
            return 1;
        // Newton's method from x, then bisection if it strays.
        double s = x;
        for (int i = 0; i < 8; ++i) {
            double error = at(x1, x2, s) - x;
            if (std::fabs(error) < 1e-7)
                return at(y1, y2, s);
            double d = slope(x1, x2, s);
            // On a nearly flat stretch the division would throw s far away, so bisection takes
            // over. It also takes over when eight steps were not enough.
            if (std::fabs(d) < 1e-6)
                break;
            s -= error / d;
        }
        // Bisection needs x to grow with s, which holds as long as x1 and x2 lie between 0 and 1,
        // as in the curves below. Keep that when adding a curve.
        double low = 0, high = 1;
        s = x;
        for (int i = 0; i < 50; ++i) {
            double value = at(x1, x2, s);
            if (std::fabs(value - x) < 1e-7)
                break;
            (value < x ? low : high) = s;
            s = (low + high) / 2;
        }
        return at(y1, y2, s);
    }
};

constexpr CubicBezier kEaseInOut { 0.42, 0, 0.58, 1 };
constexpr CubicBezier kEaseIn { 0.42, 0, 1, 1 };
constexpr CubicBezier kEaseOut { 0, 0, 0.58, 1 };

CGFloat mix(CGFloat a, CGFloat b, double t)
{
    return a + (b - a) * t;
}

// M = rotation(angle) x [[scaleX, shear], [0, scaleY]], then translation.
struct DecomposedTransform {
    CGFloat scaleX, scaleY, shear, angle, tx, ty;

    // The length of the first column becomes scaleX, so it is never negative and a mirror image
    // shows up as a negative scaleY. A horizontal flip (a = -1, d = 1) reads as scaleX 1, angle
    // pi, scaleY -1.
    static DecomposedTransform of(const CGAffineTransform& m)
    {
        CGFloat scaleX = std::hypot(m.a, m.b);
        // With a zero first column the direction is undefined, so the angle is taken as 0.
        CGFloat angle = scaleX > 0 ? std::atan2(m.b, m.a) : 0;
        CGFloat cosine = std::cos(angle), sine = std::sin(angle);
        return { scaleX, -m.c * sine + m.d * cosine, m.c * cosine + m.d * sine, angle, m.tx, m.ty };
    }

    // The inverse of of, up to rounding; the two formulas have to be changed together.
    CGAffineTransform compose() const
    {
        CGFloat cosine = std::cos(angle), sine = std::sin(angle);
        return CGAffineTransformMake(scaleX * cosine, scaleX * sine, shear * cosine - scaleY * sine, shear * sine + scaleY * cosine, tx, ty);
    }
};

// Blending the parts instead of the matrix entries keeps a turning view from shrinking. Halfway
// between 0 and 180 degrees the entries would average to zero, while the parts give a quarter turn
// at full size.
CGAffineTransform mix(const CGAffineTransform& a, const CGAffineTransform& b, double t)
{
    auto from = DecomposedTransform::of(a);
    auto to = DecomposedTransform::of(b);
    // The shorter way round.
    CGFloat turn = to.angle - from.angle;
    // Angles from of lie within half a turn either side of 0. From 170 to -170 degrees the
    // difference is -340, so the target becomes 190 and the midpoint is 180 rather than 0.
    if (turn > M_PI)
        to.angle -= 2 * M_PI;
    else if (turn < -M_PI)
        to.angle += 2 * M_PI;
    DecomposedTransform between { mix(from.scaleX, to.scaleX, t), mix(from.scaleY, to.scaleY, t), mix(from.shear, to.shear, t),
        mix(from.angle, to.angle, t), mix(from.tx, to.tx, t), mix(from.ty, to.ty, t) };
    return between.compose();
}

std::optional<UIColor> mix(const std::optional<UIColor>& a, const std::optional<UIColor>& b, double t)
{
    if (!a && !b)
        return std::nullopt;
    // Fading from or to no colour keeps the other's hue.
    UIColor from = a ? *a : UIColor::colorWithRed_green_blue_alpha(b->red(), b->green(), b->blue(), 0);
    // Opaque red fading to no colour is red at alpha 0.5 halfway. Blending towards transparent
    // black would darken it on the way.
    UIColor to = b ? *b : UIColor::colorWithRed_green_blue_alpha(a->red(), a->green(), a->blue(), 0);
    return UIColor::colorWithRed_green_blue_alpha(mix(from.red(), to.red(), t), mix(from.green(), to.green(), t), mix(from.blue(), to.blue(), t),
        mix(from.alpha(), to.alpha(), t));
}

enum class TransformPart {
    None,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    TranslationX,
    TranslationY,
};

// None marks a key path that does not name a part of the transform; callers treat it as unknown.
TransformPart transformPart(std::string_view keyPath)
{
    if (keyPath == "transform.scale")
        return TransformPart::Scale;
    if (keyPath == "transform.scale.x")
        return TransformPart::ScaleX;
    if (keyPath == "transform.scale.y")
        return TransformPart::ScaleY;
    if (keyPath == "transform.rotation" || keyPath == "transform.rotation.z")
        return TransformPart::Rotation;
    if (keyPath == "transform.translation.x")
        return TransformPart::TranslationX;
    if (keyPath == "transform.translation.y")
        return TransformPart::TranslationY;
    return TransformPart::None;
}

CGFloat readPart(const DecomposedTransform& t, TransformPart part)
{
    switch (part) {
    case TransformPart::Scale:
    // A uniform scale is read from scaleX, so a view scaled 2 by 3 reports 2.
    case TransformPart::ScaleX: return t.scaleX;
    case TransformPart::ScaleY: return t.scaleY;
    case TransformPart::Rotation: return t.angle;
    case TransformPart::TranslationX: return t.tx;
    case TransformPart::TranslationY: return t.ty;
    case TransformPart::None: break;
    }
    return 0;
}

void writePart(DecomposedTransform& t, TransformPart part, CGFloat value)
{
    switch (part) {
    // The shear has to be worked out before scaleY is overwritten. With scaleY 2 and shear 1, a
    // new scale of 4 gives shear 2; a zero scaleY leaves no proportion to keep, so the shear
    // becomes 0.
    case TransformPart::Scale:
        // A uniform scale keeps the shear in proportion.
        t.shear = t.scaleY != 0 ? t.shear * value / t.scaleY : 0;
        t.scaleX = value;
        t.scaleY = value;
        break;
    case TransformPart::ScaleX: t.scaleX = value; break;
    case TransformPart::ScaleY: t.scaleY = value; break;
    case TransformPart::Rotation: t.angle = value; break;
    case TransformPart::TranslationX: t.tx = value; break;
    case TransformPart::TranslationY: t.ty = value; break;
    case TransformPart::None: break;
    }
}

// Visitor over a pair of values. Two values of the same listed type pick their own overload.
struct Interpolate {
    double t;

    AnimatableValue operator()(CGFloat a, CGFloat b) const { return mix(a, b, t); }
    AnimatableValue operator()(const CGPoint& a, const CGPoint& b) const { return CGPointMake(mix(a.x, b.x, t), mix(a.y, b.y, t)); }
    AnimatableValue operator()(const CGSize& a, const CGSize& b) const { return CGSizeMake(mix(a.width, b.width, t), mix(a.height, b.height, t)); }
    AnimatableValue operator()(const CGRect& a, const CGRect& b) const
    {
        return CGRectMake(mix(a.origin.x, b.origin.x, t), mix(a.origin.y, b.origin.y, t), mix(a.size.width, b.size.width, t),
            mix(a.size.height, b.size.height, t));
    }
    AnimatableValue operator()(const CGAffineTransform& a, const CGAffineTransform& b) const { return mix(a, b, t); }
    AnimatableValue operator()(const std::optional<UIColor>& a, const std::optional<UIColor>& b) const { return mix(a, b, t); }
    // Catches pairs of different types, which cannot be blended: the start value holds until t
    // reaches 1, then the end value takes its place.
    template<typename A, typename B>
    AnimatableValue operator()(const A& a, const B& b) const
    {
        if (t >= 1)
            return b;
        return a;
    }
};

}

double easedProgress(UIViewAnimationCurve curve, double t)
{
    // Times outside the animation are held at its ends, so the result stays at 0 before the start
    // and at 1 after the end.
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case UIViewAnimationCurve::EaseInOut: return kEaseInOut.solve(t);
    case UIViewAnimationCurve::EaseIn: return kEaseIn.solve(t);
    case UIViewAnimationCurve::EaseOut: return kEaseOut.solve(t);
    case UIViewAnimationCurve::Linear: return t;
    }
    return t;
}

double easedProgress(CAMediaTimingFunction function, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (function) {
    case CAMediaTimingFunction::EaseInEaseOut: return kEaseInOut.solve(t);
    case CAMediaTimingFunction::EaseIn: return kEaseIn.solve(t);
    case CAMediaTimingFunction::EaseOut: return kEaseOut.solve(t);
    case CAMediaTimingFunction::Linear:
    // Default runs at an even pace here, the same as Linear.
    case CAMediaTimingFunction::Default: return t;
    }
    return t;
}

AnimatableValue interpolateAnimatable(const AnimatableValue& from, const AnimatableValue& to, double t)
{
    return std::visit(Interpolate { t }, from, to);
}

// The whole running time over all cycles. A duration of 2 with 3 cycles and autoreverse lasts 2 *
// 2 * 3 = 12. A negative cycle count repeats without end, and counts below 1 are raised to 1.
double activeDuration(double duration, double cycles, bool autoreverses)
{
    if (cycles < 0)
        return std::numeric_limits<double>::infinity();
    return std::max(0.0, duration) * (autoreverses ? 2 : 1) * std::max(1.0, cycles);
}

double cycleProgress(double elapsed, double duration, double cycles, bool autoreverses)
{
    // The end is handled first because the wrap below would turn a finished run back to 0. A
    // finished animation rests at 1, or at 0 when it returned to its start. This also keeps a zero
    // duration out of the division.
    if (duration <= 0 || elapsed >= activeDuration(duration, cycles, autoreverses))
        return autoreverses ? 0 : 1;
    double position = std::max(0.0, elapsed) / duration;
    if (!autoreverses)
        return position - std::floor(position);
    // One cycle with autoreverse spans two durations. With a duration of 2, elapsed 1 gives 0.5
    // going out and elapsed 3 gives position 1.5, so 2 - 1.5 = 0.5 coming back.
    double cycle = std::fmod(position, 2.0);
    return cycle <= 1 ? cycle : 2 - cycle;
}

std::optional<AnimatableValue> presentationValue(const UIViewPresentation& shown, std::string_view keyPath)
{
    if (keyPath == "opacity")
        return shown.alpha;
    if (keyPath == "position")
        return shown.center;
    if (keyPath == "position.x")
        return shown.center.x;
    if (keyPath == "position.y")
        return shown.center.y;
    if (keyPath == "bounds")
        return shown.bounds;
    if (keyPath == "bounds.size")
        return shown.bounds.size;
    if (keyPath == "transform")
        return shown.transform;
    if (keyPath == "backgroundColor")
        return shown.backgroundColor;
    // Parts are derived from the matrix, so a rotation set to 270 degrees reads back as -90.
    TransformPart part = transformPart(keyPath);
    if (part == TransformPart::None)
        return std::nullopt;
    return readPart(DecomposedTransform::of(shown.transform), part);
}

// A value of the wrong type, or an unknown key path, leaves the view's state as it was.
void setPresentationValue(UIViewPresentation& shown, std::string_view keyPath, const AnimatableValue& value)
{
    if (keyPath == "backgroundColor") {
        if (auto color = std::get_if<std::optional<UIColor>>(&value))
            shown.backgroundColor = *color;
        return;
    }
    if (keyPath == "transform") {
        if (auto transform = std::get_if<CGAffineTransform>(&value))
            shown.transform = *transform;
        return;
    }
    if (keyPath == "position") {
        if (auto point = std::get_if<CGPoint>(&value))
            shown.center = *point;
        return;
    }
    if (keyPath == "bounds") {
        if (auto rect = std::get_if<CGRect>(&value))
            shown.bounds = *rect;
        return;
    }
    // The origin of the bounds is kept.
    if (keyPath == "bounds.size") {
        if (auto size = std::get_if<CGSize>(&value))
            shown.bounds.size = *size;
        return;
    }
    // The remaining key paths all take a plain number, so the type is checked once for them.
    auto number = std::get_if<CGFloat>(&value);
    if (!number)
        return;
    if (keyPath == "opacity") {
        shown.alpha = *number;
    } else if (keyPath == "position.x") {
        shown.center.x = *number;
    } else if (keyPath == "position.y") {
        shown.center.y = *number;
    } else if (TransformPart part = transformPart(keyPath); part != TransformPart::None) {
        // The matrix is split, one part replaced and the whole rebuilt, so setting the rotation
        // keeps the scale and the translation.
        auto parts = DecomposedTransform::of(shown.transform);
        writePart(parts, part, *number);
        shown.transform = parts.compose();
    }
}
