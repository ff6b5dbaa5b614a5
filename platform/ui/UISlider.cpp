/*
 * Turns a horizontal drag of a thumb into a float value and draws the track and thumb that show
 * it. Every value change goes through setValue, which limits it to the range and asks for a
 * redraw, while value-changed events come only from the tracking methods, so code that sets a
 * value triggers none. Drawing and touch tracking share the same track and thumb geometry, which
 * depends on the images for the current control state. A drag runs begin, continue, end: the first
 * stores the grab offset and clears the changed flag that the later two rely on.
 */
#include "platform/ui/UISlider.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>

static const UIColor kMaximumTrackColor(0.71, 0.71, 0.71, 1);
static constexpr CGFloat kThumbSlop = 10;

UISlider::UISlider()
    : UISlider(CGRectZero)
{
}

UISlider::UISlider(const CGRect& frame)
    : UIControl(frame)
{
    setOpaque(false);
}

// NaN becomes the minimum, since it would pass through std::clamp unchanged. The inner max keeps
// the upper bound from falling below the lower one, which std::clamp requires.
float UISlider::clamped(float value) const
{
    if (std::isnan(value))
        return m_minimum;
    return std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
}

void UISlider::setValue(float value)
{
    m_value = clamped(value);
    setNeedsDisplay();
}

void UISlider::setValue_animated(float value, bool)
{
    setValue(value);
}

// Raising the minimum above the maximum pushes the maximum up with it: with a range of 0 to 1, a
// minimum of 5 gives 5 to 5. Setting the current value again then brings it into the new range.
void UISlider::setMinimumValue(float minimum)
{
    m_minimum = minimum;
    m_maximum = std::max(m_maximum, minimum);
    setValue(m_value);
}

void UISlider::setMaximumValue(float maximum)
{
    m_maximum = maximum;
    m_minimum = std::min(m_minimum, maximum);
    setValue(m_value);
}

void UISlider::setMinimumTrackTintColor(const std::optional<UIColor>& color)
{
    m_minimumTrackTint = color;
    setNeedsDisplay();
}

void UISlider::setMaximumTrackTintColor(const std::optional<UIColor>& color)
{
    m_maximumTrackTint = color;
    setNeedsDisplay();
}

void UISlider::setThumbTintColor(const std::optional<UIColor>& color)
{
    m_thumbTint = color;
    setNeedsDisplay();
}

// Looks for the exact state value first, then the normal state. A combined state does not fall
// back to one of its parts, and a null image stored for a state counts as absent.
std::shared_ptr<UIImage> UISlider::imageFor(const ImagesByState& images, unsigned state)
{
    for (unsigned candidate : { state, static_cast<unsigned>(UIControlStateNormal) }) {
        auto found = images.find(candidate);
        if (found != images.end() && found->second)
            return found->second;
    }
    return nullptr;
}

void UISlider::setThumbImage_forState(const std::shared_ptr<UIImage>& image, unsigned state)
{
    m_thumbImages[state] = image;
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UISlider::thumbImageForState(unsigned state) const
{
    return imageFor(m_thumbImages, state);
}

void UISlider::setMinimumTrackImage_forState(const std::shared_ptr<UIImage>& image, unsigned state)
{
    m_minimumTrackImages[state] = image;
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UISlider::minimumTrackImageForState(unsigned state) const
{
    return imageFor(m_minimumTrackImages, state);
}

void UISlider::setMaximumTrackImage_forState(const std::shared_ptr<UIImage>& image, unsigned state)
{
    m_maximumTrackImages[state] = image;
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UISlider::maximumTrackImageForState(unsigned state) const
{
    return imageFor(m_maximumTrackImages, state);
}

CGSize UISlider::thumbSize() const
{
    auto image = currentThumbImage();
    return image ? image->size() : kDefaultThumbSize;
}

// The minimum track image sets the height for both halves, so a maximum track image is drawn at
// that height too.
CGRect UISlider::trackRectForBounds(const CGRect& bounds) const
{
    auto track = minimumTrackImageForState(state());
    CGFloat height = track ? track->size().height : kTrackHeight;
    return CGRectMake(bounds.origin.x, CGRectGetMidY(bounds) - height / 2, bounds.size.width, height);
}

// The thumb's edges, not its centre, stop at the track's ends. On a 200 point track with a 28
// point thumb, a value of 0.25 in 0 to 1 gives x = 172 x 0.25 = 43. An empty range puts the thumb
// at the left instead of dividing by zero.
CGRect UISlider::thumbRectForBounds_trackRect_value(const CGRect& bounds, const CGRect& track, float value) const
{
    CGSize size = thumbSize();
    float range = m_maximum - m_minimum;
    double fraction = range > 0 ? (clamped(value) - m_minimum) / range : 0;
    CGFloat x = track.origin.x + (track.size.width - size.width) * fraction;
    return CGRectMake(x, CGRectGetMidY(bounds) - size.height / 2, size.width, size.height);
}

CGSize UISlider::sizeThatFits(CGSize size) const
{
    return { size.width, std::max(31.0, thumbSize().height) };
}

bool UISlider::beginTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    CGRect thumb = thumbRectForBounds_trackRect_value(bounds(), trackRectForBounds(bounds()), m_value);
    CGPoint location = touch.locationInView(this);
    if (!CGRectContainsPoint(CGRectInset(thumb, -kThumbSlop, -kThumbSlop), location))
        return false;
    // Keeping this distance stops the thumb from jumping to the finger when it is grabbed off
    // centre.
    m_grabOffset = location.x - CGRectGetMidX(thumb);
    m_changedWhileTracking = false;
    return true;
}

bool UISlider::continueTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    CGRect track = trackRectForBounds(bounds());
    CGFloat travel = track.size.width - thumbSize().width;
    // Without room to move there is no fraction to compute; tracking goes on with the value
    // unchanged.
    if (travel <= 0)
        return true;
    CGFloat centre = touch.locationInView(this).x - m_grabOffset;
    // Inverse of the thumb placement: with a 200 point track at 0, a 28 point thumb and a grab
    // offset of 5, a touch at 105 gives (100 - 14) / 172 = 0.5.
    double fraction = std::clamp((centre - track.origin.x - thumbSize().width / 2) / travel, 0.0, 1.0);
    float value = clamped(static_cast<float>(m_minimum + fraction * (m_maximum - m_minimum)));
    if (value == m_value)
        return true;
    // Stored before the event goes out, so that a handler reading value() sees the new one.
    setValue(value);
    m_changedWhileTracking = true;
    if (m_continuous)
        sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}

void UISlider::endTrackingWithTouch_withEvent(const UITouch&, const UIEvent*)
{
    // The flag records that some move changed the value, so a drag that returns to its starting
    // value still sends the event.
    if (!m_continuous && m_changedWhileTracking)
        sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISlider::drawRect(const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect track = trackRectForBounds(rect);
    CGRect thumb = thumbRectForBounds_trackRect_value(rect, track, m_value);
    // Both track parts meet under the thumb's centre, so the thumb has to be drawn after them to
    // cover the joint.
    CGFloat split = CGRectGetMidX(thumb);
    CGRect minimumPart = CGRectMake(track.origin.x, track.origin.y, split - track.origin.x, track.size.height);
    CGRect maximumPart = CGRectMake(split, track.origin.y, CGRectGetMaxX(track) - split, track.size.height);

    auto drawTrack = [&](const std::shared_ptr<UIImage>& image, const CGRect& part, const UIColor& color) {
        if (image) {
            image->draw(*context, part, 1, CGBlendMode::Normal);
            return;
        }
        context->setFillColor(color);
        context->beginPath();
        context->addRoundedRect(part, track.size.height / 2);
        context->fillPath();
    };
    drawTrack(minimumTrackImageForState(state()), minimumPart, m_minimumTrackTint.value_or(tintColor()));
    drawTrack(maximumTrackImageForState(state()), maximumPart, m_maximumTrackTint.value_or(kMaximumTrackColor));

    if (auto image = currentThumbImage()) {
        image->draw(*context, thumb, 1, CGBlendMode::Normal);
        return;
    }
    // A faint shadow one point lower, painted first so that only its lower rim shows below an
    // opaque thumb.
    context->setFillColor(UIColor(0, 0, 0, 0.15));
    context->fillEllipseInRect(CGRectOffset(thumb, 0, 1));
    context->setFillColor(m_thumbTint.value_or(UIColor::whiteColor()));
    context->fillEllipseInRect(thumb);
}
