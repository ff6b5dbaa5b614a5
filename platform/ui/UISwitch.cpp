/*
 * Draws an on/off switch from plain shapes and flips it when a touch is released on or near it.
 * The setters store a value and ask for a redraw, and drawRect works out the track and thumb from
 * the rect it gets. Both the constructor and setFrame swap the caller's size for kSize, so only
 * the origin of a frame counts.
 */
#include "platform/ui/UISwitch.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

static const UIColor kDefaultOnColor(0.3, 0.85, 0.39, 1);
static const UIColor kTrackBorderColor(0.9, 0.9, 0.9, 1);
static constexpr CGFloat kThumbInset = 2;

UISwitch::UISwitch()
    : UISwitch(CGRectZero)
{
}

UISwitch::UISwitch(const CGRect& frame)
    : UIControl(CGRect { frame.origin, kSize })
{
    setOpaque(false);
}

void UISwitch::setFrame(const CGRect& frame)
{
    UIControl::setFrame({ frame.origin, kSize });
}

void UISwitch::setOn(bool on)
{
    m_on = on;
    setNeedsDisplay();
}

void UISwitch::setOn_animated(bool on, bool)
{
    setOn(on);
}

void UISwitch::setOnTintColor(const std::optional<UIColor>& color)
{
    m_onTintColor = color;
    setNeedsDisplay();
}

void UISwitch::setThumbTintColor(const std::optional<UIColor>& color)
{
    m_thumbTintColor = color;
    setNeedsDisplay();
}

void UISwitch::endTrackingWithTouch_withEvent(const UITouch& touch, const UIEvent*)
{
    // The negative inset widens the bounds by kTouchSlop on each side; a release beyond that
    // changes nothing.
    if (!CGRectContainsPoint(CGRectInset(bounds(), -kTouchSlop, -kTouchSlop), touch.locationInView(this)))
        return;
    // Flipped before the actions go out, so a handler that reads isOn gets the new value.
    setOn(!m_on);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISwitch::drawRect(const CGRect& rect)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGFloat radius = rect.size.height / 2;
    context->beginPath();
    // 0.75 is half the 1.5 border width, which keeps the outer edge of the stroke inside the rect.
    context->addRoundedRect(CGRectInset(rect, 0.75, 0.75), radius - 0.75);
    if (m_on) {
        context->setFillColor(m_onTintColor.value_or(kDefaultOnColor));
        context->fillPath();
    } else {
        context->setFillColor(UIColor::whiteColor());
        context->setStrokeColor(kTrackBorderColor);
        context->setLineWidth(1.5);
        context->drawPath(CGPathDrawingMode::FillStroke);
    }
    CGFloat diameter = rect.size.height - 2 * kThumbInset;
    // For a 51 x 31 rect the diameter is 27, so x is 51 - 2 - 27 = 22 when on and 2 when off.
    CGFloat x = m_on ? CGRectGetMaxX(rect) - kThumbInset - diameter : rect.origin.x + kThumbInset;
    CGRect thumb = CGRectMake(x, rect.origin.y + kThumbInset, diameter, diameter);
    context->setFillColor(UIColor(0, 0, 0, 0.12));
    context->fillEllipseInRect(CGRectOffset(thumb, 0, 1));
    context->setFillColor(m_thumbTintColor.value_or(UIColor::whiteColor()));
    context->fillEllipseInRect(thumb);
    if (!isEnabled()) {
        context->setFillColor(UIColor(1, 1, 1, 0.5));
        context->beginPath();
        context->addRoundedRect(rect, radius);
        context->fillPath();
    }
}
