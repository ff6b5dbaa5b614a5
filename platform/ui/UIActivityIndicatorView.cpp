/*
 * Draws a ring of spokes whose brightest one moves round while the view is animating.
 * startAnimating and stopAnimating set the animating flag and the visibility, the ticker advances
 * m_step and asks for a redraw, and drawRect turns m_step into a fade for each spoke. drawRect
 * also calls ensureTicking, so drawing an animating spinner asks for the ticker again.
 */
#include "platform/ui/UIActivityIndicatorView.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

#include <cmath>
#include <numbers>

static constexpr double kStepInterval = 1.0 / 12;

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : m_style(style)
{
    setOpaque(false);
    setUserInteractionEnabled(false);
    CGSize size = sizeThatFits(CGSizeZero);
    setFrame({ CGPointZero, size });
    setHidden(true);
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style)
{
    m_style = style;
    CGRect rect = frame();
    CGSize size = sizeThatFits(CGSizeZero);
    // The middle stays in place while the size changes: a 20-point spinner at (10, 10) has its
    // middle at (20, 20), so the large style puts its origin at (1.5, 1.5).
    setFrame(CGRectMake(CGRectGetMidX(rect) - size.width / 2, CGRectGetMidY(rect) - size.height / 2, size.width, size.height));
}

void UIActivityIndicatorView::setColor(const std::optional<UIColor>& color)
{
    m_color = color;
    setNeedsDisplay();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, the flag is only stored for stopAnimating to read. When stopped, the
    // visibility follows at once, so turning the flag off shows a still spinner.
    if (!m_animating)
        setHidden(hides);
}

void UIActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    setHidden(false);
    ensureTicking();
}

void UIActivityIndicatorView::stopAnimating()
{
    if (!m_animating)
        return;
    m_animating = false;
    m_ticker.stop();
    if (m_hidesWhenStopped)
        setHidden(true);
}

void UIActivityIndicatorView::ensureTicking()
{
    if (!m_animating)
        return;
    m_ticker.start(*this, kStepInterval, [](UIView& view) {
        auto& self = static_cast<UIActivityIndicatorView&>(view);
        self.m_step = (self.m_step + 1) % kSpokes;
        self.setNeedsDisplay();
    });
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize) const
{
    return m_style == UIActivityIndicatorViewStyle::WhiteLarge ? CGSizeMake(37, 37) : CGSizeMake(20, 20);
}

void UIActivityIndicatorView::drawRect(const CGRect& rect)
{
    ensureTicking();
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    UIColor color = m_color.value_or(m_style == UIActivityIndicatorViewStyle::Gray ? UIColor::grayColor() : UIColor::whiteColor());
    CGFloat radius = std::min(rect.size.width, rect.size.height) / 2;
    CGPoint centre { CGRectGetMidX(rect), CGRectGetMidY(rect) };
    context->saveGState();
    context->setLineWidth(radius * 0.18);
    context->setLineCap(CGLineCap::Round);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The spoke at the current step is brightest; the ones behind it fade.
        int age = (m_step - spoke + kSpokes) % kSpokes;
        // Spoke 0 points straight up; spoke 3 has angle 0 and points right, so the steps run
        // clockwise.
        CGFloat angle = 2 * std::numbers::pi * spoke / kSpokes - std::numbers::pi / 2;
        // With m_step 2, spoke 5 has age (2 - 5 + 12) % 12 = 9 and fade 0.4375. The oldest, age
        // 11, still keeps 0.3125, so no spoke vanishes.
        CGFloat fade = 1 - static_cast<CGFloat>(age) / kSpokes * 0.75;
        context->setStrokeColor(color.colorWithAlphaComponent(color.alpha() * fade));
        context->beginPath();
        context->moveToPoint(centre.x + std::cos(angle) * radius * 0.5, centre.y + std::sin(angle) * radius * 0.5);
        context->addLineToPoint(centre.x + std::cos(angle) * radius * 0.9, centre.y + std::sin(angle) * radius * 0.9);
        context->strokePath();
    }
    context->restoreGState();
}
